/*
 * Lookups over a theme tree and copying of nodes; each search is linear, the first exact match
 * wins and only direct children are searched.
 */
#include "ui/theme/ThemeElement.h"

const TThemeElement* TThemeElementList::GetByName(const std::string& AName) const {
  for (const auto& Element : *this)
    if (Element->Data.Name == AName) return Element.get();
  return nullptr;
}

std::unique_ptr<TThemeElement> TThemeElement::Clone(bool ADeep) const {
  auto Copy = std::make_unique<TThemeElement>(Data);
  // Without ADeep the copy has the data but no children.
  if (ADeep)
    for (const auto& Child : Elements) Copy->Elements.push_back(Child->Clone(true));
  return Copy;
}

const TThemeElement* TThemeElement::FindByType(const std::string& AType) const {
  for (const auto& Child : Elements)
    if (Child->Data.Typ == AType) return Child.get();
  return nullptr;
}

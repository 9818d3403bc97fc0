/*
 * Keeps one table from type name to creator function, built on first use, and builds elements from
 * theme data through it. Every creation path goes through CreateElementType, which falls back to a
 * plain TElement and gives each element the shared OnExit handler. CreateFromThemeElement copies a
 * theme node's data, builds its children recursively and calls Initialize last.
 * CreateElementFromTheme instead reads a section through the installed SectionReader and lets the
 * element build its own children.
 */
#include "ui/element/ElementFactory.h"

#include <map>

#include "ui/theme/ThemeElement.h"

std::function<void()> TElementFactory::OnExit;
TElementFactory::TSectionReader TElementFactory::SectionReader;

namespace {

std::map<std::string, TElementFactory::TCreator>& Creators() {
  static std::map<std::string, TElementFactory::TCreator> Table;
  return Table;
}

}  // namespace

void TElementFactory::RegisterType(const std::string& AType, TCreator ACreator) {
  // Registering a name a second time replaces its earlier creator.
  Creators()[AType] = std::move(ACreator);
}

void TElementFactory::UnregisterAll() { Creators().clear(); }

std::unique_ptr<TElement> TElementFactory::CreateElement() { return std::make_unique<TElement>(); }

std::unique_ptr<TElement> TElementFactory::CreateElementType(const std::string& AType) {
  const auto Found = Creators().find(AType);
  // A missing name, an empty creator or a creator that returns nullptr all lead to a plain
  // TElement, so the result is never null.
  std::unique_ptr<TElement> Element = Found != Creators().end() && Found->second ? Found->second() : nullptr;
  if (!Element) Element = CreateElement();
  Element->OnExit = OnExit;
  return Element;
}

std::unique_ptr<TElement> TElementFactory::CreateFromElementData(const TElementData& AElementData) {
  std::unique_ptr<TElement> Element = CreateElementType(AElementData.Typ);
  Element->CreateFromElementData(AElementData);
  return Element;
}

std::unique_ptr<TElement> TElementFactory::CreateFromThemeElement(const TThemeElement& AThemeElement) {
  std::unique_ptr<TElement> Element = CreateElementType(AThemeElement.Data.Typ);
  Element->ElementData = AThemeElement.Data;
  Element->ElementDataOrig = AThemeElement.Data;
  // The element keeps a pointer to the node, so the theme tree must outlive the element.
  Element->ThemeElement = &AThemeElement;
  Element->Refresh();
  // Children are built and initialised in the node's order, before this element's own Initialize.
  for (const auto& Child : AThemeElement.Elements) Element->AddElement(CreateFromThemeElement(*Child));
  Element->Initialize();
  return Element;
}

std::unique_ptr<TElement> TElementFactory::CreateElementFromTheme(const std::string& ASectionName,
                                                                  const std::string& AParentFullName) {
  (void)AParentFullName;  // children are named by their own section
  // Without an installed reader, the element is made from default data.
  const TElementData Data = SectionReader ? SectionReader(ASectionName) : TElementData();
  std::unique_ptr<TElement> Element = CreateFromElementData(Data);
  Element->CreateChildren();
  return Element;
}

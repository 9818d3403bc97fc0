#pragma once
// The tree view of a theme: one node per section of the "Top" tree, each with its element data.
#include <memory>
#include <string>
#include <vector>

#include "ui/element/ElementData.h"

class TThemeElement;

// An owning list of nodes.
class TThemeElementList : public std::vector<std::unique_ptr<TThemeElement>> {
 public:
  // The first node whose Name equals AName exactly, or nullptr.
  const TThemeElement* GetByName(const std::string& AName) const;
};

class TThemeElement {
 public:
  TThemeElement() : Data(ThemeElementDefaults()) {}
  explicit TThemeElement(const TElementData& AData) : Data(AData) {}

  std::unique_ptr<TThemeElement> Clone(bool ADeep) const;
  // The first direct child whose Typ equals AType exactly, or nullptr.
  const TThemeElement* FindByType(const std::string& AType) const;

  TElementData Data;
  TThemeElementList Elements;
};

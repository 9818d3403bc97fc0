#pragma once
// The tree view of a loaded theme: the "Top" section and its numbered sub-sections as a tree of
// TThemeElement nodes, each with the element data of its section.
#include <memory>
#include <string>
#include <vector>

#include "ui/theme/ThemeElement.h"
#include "ui/theme/ThemeReader.h"

class TTheme {
 public:
  // Sections nest no deeper than this (a theme's screens are a handful of levels deep).
  static constexpr int MaxTreeDepth = 32;
  // Sections may share children by naming the same FullName; a tree never holds more nodes than
  // this, however the names repeat.
  static constexpr int MaxTreeNodes = 10000;

  explicit TTheme(const TThemeReader& AReader) : FReader(AReader) {}

  // Builds the tree from "Top"; always true (a missing "Top" gives an empty tree).
  bool ReadTheme();
  // The data of one section, starting from its origin template or the built-in defaults.
  TElementData ReadElementData(const std::string& ASectionName, const std::string& AParentFullName = {}) const;

  // The tree of any section, as "Top" is read (origins from a previous ReadTheme apply).
  std::unique_ptr<TThemeElement> ReadTree(const std::string& ASectionName);

  const TThemeElement* Top() const { return FThemeTopElement.get(); }
  const TThemeElement* Origins() const { return FThemeOriginsElement; }

 private:
  std::unique_ptr<TThemeElement> ReadElementTree(const std::string& ASectionName, std::vector<std::string>& APath);

  const TThemeReader& FReader;
  std::unique_ptr<TThemeElement> FThemeTopElement;
  const TThemeElement* FThemeOriginsElement = nullptr;
  int FNodesLeft = 0;
};

// The colour of a colour name from the colour table (white without one).
void ThemeColor(const std::string& AName, float& AR, float& AG, float& AB);

#pragma once
// Pieces the screen tests share: a theme node built in code, a recording widget backend and a
// hand-stepped model clock.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "ui/element/ElementData.h"
#include "ui/element/ElementFactory.h"
#include "ui/theme/ThemeElement.h"
#include "ui/widgets/WidgetTypes.h"
#include "../ui/WidgetTestUtil.h"
#include "tests/app/ThemeText.h"

inline std::unique_ptr<TThemeElement> Node(const std::string& AName, const std::string& ATyp) {
  auto N = std::make_unique<TThemeElement>();
  N->Data.Name = AName;
  N->Data.Typ = ATyp;
  return N;
}

inline TThemeElement& AddNode(TThemeElement& AParent, const std::string& AName, const std::string& ATyp) {
  AParent.Elements.push_back(Node(AName, ATyp));
  return *AParent.Elements.back();
}

// Writes the shipped theme to AFile with the given sections ("[ModeButtonNormal]") renamed away, as
// a theme that leaves out those buttons; returns false when a section is not in it.
inline bool WriteThemeWithout(const std::filesystem::path& AFile, std::initializer_list<std::string> ASections) {
  const std::string Theme = ThemeWithout(std::string(CANTOVO_DATA) + "/Themes/Modern.ini", ASections);
  if (Theme.empty()) return false;
  std::ofstream(AFile) << Theme;
  return true;
}

// Registers the widget types for the test's life.
struct TWidgetTypes {
  TWidgetTypes() { RegisterWidgetTypes(); }
  ~TWidgetTypes() { TElementFactory::UnregisterAll(); }
};

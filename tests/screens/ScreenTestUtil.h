#pragma once
// Pieces the screen tests share: a theme node built in code, a recording widget backend and a
// hand-stepped model clock.
#include <memory>
#include <string>

#include "ui/element/ElementData.h"
#include "ui/element/ElementFactory.h"
#include "ui/theme/ThemeElement.h"
#include "ui/widgets/WidgetTypes.h"
#include "../ui/WidgetTestUtil.h"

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

// Registers the widget types for the test's life.
struct TWidgetTypes {
  TWidgetTypes() { RegisterWidgetTypes(); }
  ~TWidgetTypes() { TElementFactory::UnregisterAll(); }
};

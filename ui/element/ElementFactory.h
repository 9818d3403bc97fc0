#pragma once
// Turns a theme's type name ("static", "text", "button", ...) into an element of the right
// class. Widgets and screens register their types here at start-up; this folder knows none of
// them, so an unknown type gives a plain TElement.
#include <functional>
#include <memory>
#include <string>

#include "ui/element/Element.h"

class TThemeElement;

class TElementFactory {
 public:
  using TCreator = std::function<std::unique_ptr<TElement>()>;
  // The reader of theme sections (installed by the themes when a theme is loaded).
  using TSectionReader = std::function<TElementData(const std::string& ASectionName)>;

  static void RegisterType(const std::string& AType, TCreator ACreator);
  static void UnregisterAll();

  static std::unique_ptr<TElement> CreateElement();
  // Exact, case-sensitive type name; sets OnExit to the exit handler.
  static std::unique_ptr<TElement> CreateElementType(const std::string& AType);
  static std::unique_ptr<TElement> CreateFromElementData(const TElementData& AElementData);
  // The whole subtree of the theme node; children are initialised before their parent.
  static std::unique_ptr<TElement> CreateFromThemeElement(const TThemeElement& AThemeElement);
  static std::unique_ptr<TElement> CreateElementFromTheme(const std::string& ASectionName,
                                                          const std::string& AParentFullName);

  // The application's quit request, given to every element made here.
  static std::function<void()> OnExit;
  static TSectionReader SectionReader;
};

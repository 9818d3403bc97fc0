#pragma once
// The record view of a theme: for every screen its basic sections and the sections with fixed
// names it reads, in the order the screens are loaded.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "ui/theme/ThemeLoaders.h"

// What a fixed section is read as.
enum TThemeSectionKind {
  skStatic,
  skText,
  skButton,
  skSelect,
  skCollection,
  skCollections,
  skCover,
  skEqualizer,
  skStaticList,
  skTextList
};

struct TThemeSectionSchema {
  std::string Section;
  TThemeSectionKind Kind;
};

struct TThemeScreenSchema {
  std::string Prefix;
  std::vector<TThemeSectionSchema> Sections;
};

// Every screen in load order, with its fixed sections.
const std::vector<TThemeScreenSchema>& ThemeScreenSchemas();

using TThemeRecord =
    std::variant<TThemeStatic, TThemeText, TThemeButton, TThemeSelect, TThemeCollection, TThemeCollections, TThemeCover,
                 TThemeEqualizer, std::vector<TThemeStatic>, std::vector<TThemeText>, TThemeBackground>;

// The basic part of every screen and its own records by section name.
struct TThemeBasic {
  std::string Prefix;
  TThemeBackground Background;
  TThemeStatic StaticVignette;
  std::string Music;
  std::vector<TThemeText> Text;
  std::vector<TThemeStatic> Static;
  TThemeCollection CollectionLegend;
  // Translated descriptions that the loader sets (main menu, options menu).
  std::vector<std::string> Description, DescriptionLong;
  // The screen's fixed sections, in table order.
  std::vector<std::pair<std::string, TThemeRecord>> Records;

  const TThemeRecord* Find(const std::string& ASection) const;
  template <typename TRecord>
  const TRecord* Get(const std::string& ASection) const {
    const TThemeRecord* Record = Find(ASection);
    return Record ? std::get_if<TRecord>(Record) : nullptr;
  }
};

// Reads one screen's sections. Music must stay inside the theme's folder.
TThemeBasic LoadThemeScreen(const TThemeLoaders& ALoaders, const TThemeReader& AReader,
                            const TThemeScreenSchema& ASchema);

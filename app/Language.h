#pragma once
// Texts shown to the players, looked up by key in the current language. The chosen language is
// loaded on top of Polish and English, so a key missing in it keeps a fallback text.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct TLanguageList {
  std::string Name;  // file name without extension
};

struct TLanguageEntry {
  std::string ID;    // the key
  std::string Text;  // UTF-8
};

class TLanguage {
 public:
  // Lists the languages of Path->LanguagesPath (or of ALanguagesDir when given).
  TLanguage();
  explicit TLanguage(const std::string& ALanguagesDir);

  std::vector<TLanguageList> Languages;
  std::vector<TLanguageEntry> Entry;  // in insertion order
  std::string LanguagesDir;           // ends with '/'

  // Lists Languages/*.ini (sorted by name) and offers them as settings of "Game"/"Language".
  void LoadList();
  // The language name for the user's locale (LC_ALL, LC_MESSAGES, LANG); "English" when unknown.
  static std::string GetSystemLanguage();
  // The language name for a locale text such as "pl_PL.UTF-8".
  static std::string LanguageFromLocale(std::string_view ALocale);
  // Clears all texts and loads Polish, English and then ALanguage.
  void ChangeLanguage(const std::string& ALanguage);
  // The text of the key, or the key itself.
  std::string Translate(const std::string& AText) const;

  // Sets one text (and its alias keys); an empty key does nothing.
  void SetEntry(const std::string& AID, const std::string& AText);
  // Loads one language file over the present texts (a missing file adds only "CV_VERSION").
  void LoadLanguageFile(const std::string& ALanguage);

 private:
  std::unordered_map<std::string, std::size_t> FIndex;  // key -> position in Entry
};

// The version title set before each language file: depends on the "-morvane8"/"-tarlo" switches.
std::string VersionTitle();

// The "Text" section of a language file's bytes (UTF-8 or UTF-16 with a byte-order mark; without
// one each line is UTF-8 or else Windows-1252), as key/text pairs in file order.
std::vector<std::pair<std::string, std::string>> ParseLanguageText(std::string_view ABytes);

extern std::unique_ptr<TLanguage> Language;

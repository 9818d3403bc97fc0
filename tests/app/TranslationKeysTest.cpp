/*
 * Checks the shipped language files: every key the program uses has a non-empty English text, and
 * the Polish and German files hold exactly the English key set, each key once and none empty. Spot
 * checks confirm that the texts are real translations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/FileUtil.h"
#include "app/Language.h"
#include "app/TranslationKeys.h"

namespace {

// CANTOVO_DATA is supplied at build time and points at the data folder.
const std::string LanguagesDir = std::string(CANTOVO_DATA) + "/Languages/";

// Linear search; it tells a missing entry apart from one whose text is empty.
bool HasEntry(const TLanguage& ALanguage, const std::string& AKey) {
  return std::any_of(ALanguage.Entry.begin(), ALanguage.Entry.end(),
                     [&](const TLanguageEntry& AEntry) { return AEntry.ID == AKey; });
}

TEST(ShippedLanguages, EveryUsedKeyHasAnEnglishText) {
  TLanguage Lang(LanguagesDir);
  // English alone: the Polish fallback must not hide a missing English text.
  Lang.LoadLanguageFile("English");
  const std::vector<std::string> Keys = UsedTranslationKeys();
  // A lower bound, so an empty or truncated key list cannot pass.
  EXPECT_GT(Keys.size(), 200u);
  for (const std::string& Key : Keys) {
    EXPECT_TRUE(HasEntry(Lang, Key)) << Key;
    EXPECT_FALSE(Lang.Translate(Key).empty()) << Key;
  }
  // Spot checks that the texts are the intended ones.
  EXPECT_EQ(Lang.Translate("SING_OPTIONS_BASIC_ON"), "On");
  // The two keys must share the same English text.
  EXPECT_EQ(Lang.Translate("SING_LEGEND_CONTINUE"), Lang.Translate("SING_CONTINUE"));
  EXPECT_EQ(Lang.Translate("CV_VERSION"), "Cantovo 1.1.2");  // the files leave the title to the program
}

TEST(ShippedLanguages, PolishAndGermanTranslateEveryEnglishKey) {
  // value_or("") turns a missing file into no entries, so the failure shows up as a key-set
  // mismatch.
  const auto English = ParseLanguageText(ReadWholeFile(LanguagesDir + "English.ini").value_or(""));
  std::set<std::string> EnglishKeys;
  // Each key may appear only once.
  for (const auto& [Key, Text] : English) EXPECT_TRUE(EnglishKeys.insert(Key).second) << "twice: " << Key;
  for (const char* Name : {"Polish", "German"}) {
    const auto Texts = ParseLanguageText(ReadWholeFile(LanguagesDir + Name + ".ini").value_or(""));
    std::set<std::string> Keys;
    for (const auto& [Key, Text] : Texts) {
      EXPECT_TRUE(Keys.insert(Key).second) << Name << " twice: " << Key;
      EXPECT_FALSE(Text.empty()) << Name << ": " << Key;
    }
    // Keys are compared as sets, so the order of lines in the files does not matter.
    EXPECT_EQ(Keys, EnglishKeys) << Name;
  }
  // They are real translations, not copies.
  TLanguage Lang(LanguagesDir);
  Lang.ChangeLanguage("German");
  EXPECT_EQ(Lang.Translate("SING_POPUP_YES"), "Ja");
  // The expected texts are given as UTF-8 byte escapes, so the source file stays ASCII.
  EXPECT_EQ(Lang.Translate("White"), "Wei\xC3\x9F");
  Lang.ChangeLanguage("Polish");
  EXPECT_EQ(Lang.Translate("SING_POPUP_YES"), "Tak");
  EXPECT_EQ(Lang.Translate("SING_OPTIONS_BASIC_MEDIUM"), "\xC5\x9A" "rednia");
}

}  // namespace

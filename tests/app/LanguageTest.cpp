/*
 * Tests TLanguage. It maps locale codes and environment variables to a language name, lists a
 * folder's .ini files as choices of the Game/Language option, and looks up texts in the chosen
 * file with English and then Polish as fallbacks. Other tests cover alias keys that follow a
 * source key, the version title that changes with command-line switches, and decoding of language
 * text in UTF-8, UTF-16 and Windows-1252. The fixture creates the global CommandLine in SetUp and
 * resets it and the global Options in TearDown, so no test sees another's globals.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include "app/CommandLine.h"
#include "app/Language.h"
#include "app/Options.h"
#include "tests/app/EnvSetting.h"
#include "tests/app/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Only the letters before "_" decide, without regard to case, as PL_pl shows. nb, nn and no all
// give Norwegian. Codes not in the table, like el or pol, as well as C, POSIX and empty text, give
// English.
TEST(LanguageLocale, CodesMapToLanguageNames) {
  const std::pair<const char*, const char*> Cases[] = {
      {"ca_ES.UTF-8", "Catalan"}, {"cs_CZ", "Czech"},       {"de_DE.UTF-8", "German"},  {"de_AT@euro", "German"},
      {"en_GB.UTF-8", "English"}, {"es", "Spanish"},        {"fi_FI", "Finnish"},       {"fr_CA", "French"},
      {"it_IT", "Italian"},       {"ja_JP.eucJP", "Japanese"}, {"nl_BE", "Dutch"},     {"nb_NO", "Norwegian"},
      {"nn_NO", "Norwegian"},     {"no_NO", "Norwegian"},   {"pl_PL.UTF-8", "Polish"},  {"PL_pl", "Polish"},
      {"pt_BR", "Portuguese"},    {"ru_RU.KOI8-R", "Russian"}, {"hr_HR", "Croatian"}, {"sk_SK", "Slovak"},
      {"sv_SE", "Swedish"},       {"tr_TR", "Turkish"},     {"sl_SI", "Slovene"},       {"lt_LT", "Lithuanian"},
      {"el_GR", "English"},       {"C", "English"},         {"POSIX", "English"},       {"", "English"},
      {"pol", "English"}};
  for (const auto& [Locale, Name] : Cases) EXPECT_EQ(TLanguage::LanguageFromLocale(Locale), Name) << Locale;
}

// LC_ALL comes before LC_MESSAGES, which comes before LANG. An unset or empty variable passes on
// to the next one, and with none usable the result is English.
TEST(LanguageLocale, SystemLanguageFromEnvironmentInOrder) {
  struct TCase {
    const char* All;
    const char* Messages;
    const char* Lang;
    const char* Expected;
  };
  const TCase Cases[] = {{"pl_PL.UTF-8", "de_DE", "fr_FR", "Polish"},
                         {"", "de_DE", "fr_FR", "German"},
                         {nullptr, nullptr, "fr_FR", "French"},
                         {nullptr, nullptr, nullptr, "English"},
                         {nullptr, "", "", "English"}};
  for (const TCase& Case : Cases) {
    TEnvSetting All("LC_ALL", Case.All), Messages("LC_MESSAGES", Case.Messages), Lang("LANG", Case.Lang);
    EXPECT_EQ(TLanguage::GetSystemLanguage(), Case.Expected);
  }
}

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override { CommandLine = std::make_unique<TCommandLine>(std::vector<std::string>{}); }
  void TearDown() override {
    CommandLine.reset();
    Options.reset();
  }
  void Write(const std::string& AName, const std::string& ABytes) {
    std::ofstream(Dir / AName, std::ios::binary) << ABytes;
  }
  // The two fallback files: ONLY_PL exists only in Polish, BOTH in both, and ALL also appears in
  // any chosen language written later.
  void WriteFallbacks() {
    Write("Polish.ini", "[Text]\nONLY_PL=pl\nBOTH=pl\nALL=pl\n");
    Write("English.ini", "[Text]\nBOTH=en\nALL=en\nSING_MENU=direct\n");
  }

  TTempDir Temp{"language"};
  fs::path Dir = Temp.Path();
};

// Only regular files ending in .ini, in any letter case, count: notes.txt and the folder
// Folder.ini are skipped. The extension is dropped and the names are sorted, so German is index 2.
// The stale setting is replaced by the four names. A folder that does not exist gives no languages
// and empties the setting again.
TEST_F(LanguageTest, ListsIniFilesSortedAndOffersThemAsSettings) {
  Options = std::make_unique<TOptions>();
  Options->AddSetting("Game", "Language", "Stale", "Stale");
  for (const char* Name : {"Polish.ini", "English.ini", "German.INI", "notes.txt", "Czech.ini"}) Write(Name, "[Text]\n");
  fs::create_directories(Dir / "Folder.ini");
  TLanguage Lang(Dir.string());
  std::vector<std::string> Names;
  for (const auto& Entry : Lang.Languages) Names.push_back(Entry.Name);
  EXPECT_EQ(Names, (std::vector<std::string>{"Czech", "English", "German", "Polish"}));
  ASSERT_EQ(Options->GetSettingsCount("Game", "Language"), 4);
  EXPECT_EQ(Options->GetSettingIniName("Game", "Language", 2), "German");
  EXPECT_EQ(Options->Categories()[0].Options[1].Settings[3].TranslateName, "Polish");
  EXPECT_EQ(Lang.LanguagesDir, Dir.string() + "/");

  TLanguage Missing((Dir / "nothing").string());
  EXPECT_TRUE(Missing.Languages.empty());
  EXPECT_EQ(Options->GetSettingsCount("Game", "Language"), 0);
}

TEST_F(LanguageTest, ChosenLanguageOverFallbacks) {
  WriteFallbacks();
  // The [Other] section is not read, only [Text], so BOTH must come from English.
  Write("German.ini", "[Text]\nALL=de\n[Other]\nBOTH=not read\n");
  TLanguage Lang(Dir.string());
  Lang.ChangeLanguage("German");
  EXPECT_EQ(Lang.Translate("ALL"), "de");
  EXPECT_EQ(Lang.Translate("BOTH"), "en");    // missing in German: English
  EXPECT_EQ(Lang.Translate("ONLY_PL"), "pl"); // missing in English too: Polish
  EXPECT_EQ(Lang.Translate("NOWHERE"), "NOWHERE");
  EXPECT_EQ(Lang.Translate(""), "");

  Lang.ChangeLanguage("Klingon");  // no such file: the fallbacks
  EXPECT_EQ(Lang.Translate("ALL"), "en");
  Lang.ChangeLanguage("../German");  // never outside the folder
  EXPECT_EQ(Lang.Translate("ALL"), "en");
  // With Polish.ini gone, loading German again finds ONLY_PL nowhere, so the files are read afresh
  // on each ChangeLanguage. A key with no match returns the key itself.
  fs::remove(Dir / "Polish.ini");
  Lang.ChangeLanguage("German");
  EXPECT_EQ(Lang.Translate("ONLY_PL"), "ONLY_PL");
  EXPECT_EQ(Lang.Translate("ALL"), "de");
}

TEST_F(LanguageTest, KeysAreCaseSensitive) {
  WriteFallbacks();
  TLanguage Lang(Dir.string());
  Lang.ChangeLanguage("English");
  EXPECT_EQ(Lang.Translate("SING_MENU"), "direct");
  EXPECT_EQ(Lang.Translate("sing_menu"), "sing_menu");
}

// German defines only the source keys, and each alias returns its source's text. SING_MENU's
// source is in no file, so it keeps the direct text from English.
TEST_F(LanguageTest, AliasesFollowTheirSourceKey) {
  WriteFallbacks();
  Write("German.ini", "[Text]\nSING_CONTINUE=Weiter\nSING_SCORE=Punkte\n");
  TLanguage Lang(Dir.string());
  Lang.ChangeLanguage("German");
  EXPECT_EQ(Lang.Translate("SING_LEGEND_CONTINUE"), "Weiter");
  EXPECT_EQ(Lang.Translate("SING_TOP_5_CHARTS_CONTINUE"), "Weiter");
  EXPECT_EQ(Lang.Translate("SONG_SCORE_WHEREAMI"), "Punkte");
  EXPECT_EQ(Lang.Translate("SING_MENU"), "direct");  // no source key loaded: the direct text

  // An alias set directly lasts only until its source key is loaded again.
  Lang.SetEntry("SING_CHOOSE_MODE", "Menu");
  EXPECT_EQ(Lang.Translate("SING_MENU"), "Menu");
  Lang.SetEntry("SING_MENU", "Own");
  EXPECT_EQ(Lang.Translate("SING_MENU"), "Own");
  Lang.SetEntry("SING_CHOOSE_MODE", "Again");
  EXPECT_EQ(Lang.Translate("SING_MENU"), "Again");

  // An empty key is ignored and adds no entry.
  const std::size_t Count = Lang.Entry.size();
  Lang.SetEntry("", "ignored");
  EXPECT_EQ(Lang.Entry.size(), Count);
}

// Each switch case must set the Tarlo flag before the title is checked. A file that defines
// CV_VERSION overrides the title. With no command line at all, VersionTitle gives the plain form.
TEST_F(LanguageTest, VersionTitleFollowsSwitchesUnlessAFileSetsIt) {
  struct TCase {
    std::vector<std::string> Switches;
    const char* Expected;
  };
  const TCase Cases[] = {{{}, "Cantovo 1.1.2"},
                         {{"-tarlo"}, "Cantovo 1.1.2 TARLO mode"},
                         {{"-morvane8", "-tarlo"}, "Cantovo Oxvale Edition"}};
  TLanguage Lang(Dir.string());
  for (const TCase& Case : Cases) {
    // The global command line is replaced before ChangeLanguage so the next load picks up the new
    // switches.
    CommandLine = std::make_unique<TCommandLine>(Case.Switches);
    if (!Case.Switches.empty()) {
      ASSERT_TRUE(CommandLine->Settings.Tarlo);
    }
    Lang.ChangeLanguage("English");
    EXPECT_EQ(Lang.Translate("CV_VERSION"), Case.Expected);
  }
  Write("Custom.ini", "[Text]\nCV_VERSION=My Karaoke\n");
  Lang.ChangeLanguage("Custom");
  EXPECT_EQ(Lang.Translate("CV_VERSION"), "My Karaoke");
  CommandLine.reset();
  EXPECT_EQ(VersionTitle(), "Cantovo 1.1.2");
}

// Every encoding must yield the same two entries. The UTF-16 inputs are built by hand from Text16.
TEST(LanguageText, ByteOrderMarksAndEncodings) {
  const std::string Utf8Word = "Zako\xC5\x84" "cz";  // Zakończ
  // Writes the mark FE FF for big-endian or FF FE for little-endian, then splits each 16-bit unit
  // into high and low bytes in that order.
  auto Utf16 = [](const std::u16string& AText, bool ABigEndian) {
    std::string Bytes = ABigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t C : AText) {
      const char Hi = static_cast<char>(C >> 8), Lo = static_cast<char>(C & 0xFF);
      Bytes += ABigEndian ? Hi : Lo;
      Bytes += ABigEndian ? Lo : Hi;
    }
    return Bytes;
  };
  // NOTE's character is above the 16-bit range, so UTF-16 stores it as a surrogate pair of two
  // units. It must come back as the same four UTF-8 bytes as in the UTF-8 cases.
  const std::u16string Text16 = u"[Text]\r\nEXIT=Zako\u0144cz\r\nNOTE=\U0001F3B5\r\n";
  struct TCase {
    const char* Name;
    std::string Bytes;
  };
  const TCase Cases[] = {
      {"utf8", "[Text]\nEXIT=" + Utf8Word + "\nNOTE=\xF0\x9F\x8E\xB5\n"},
      {"utf8 bom", "\xEF\xBB\xBF[Text]\nEXIT=" + Utf8Word + "\nNOTE=\xF0\x9F\x8E\xB5\n"},
      {"utf16le", Utf16(Text16, false)},
      {"utf16be", Utf16(Text16, true)},
  };
  for (const TCase& Case : Cases) {
    const auto Values = ParseLanguageText(Case.Bytes);
    ASSERT_EQ(Values.size(), 2u) << Case.Name;
    EXPECT_EQ(Values[0], (std::pair<std::string, std::string>{"EXIT", Utf8Word})) << Case.Name;
    EXPECT_EQ(Values[1].second, "\xF0\x9F\x8E\xB5") << Case.Name;
  }
  // Without a mark, a line that is not UTF-8 is Windows-1252.
  const auto Legacy = ParseLanguageText("[Text]\nA=Gr\xFC\xDF" "e\nB=\xC5\x84\n");
  // A's bytes are not valid UTF-8 and are decoded as Windows-1252, while B's are valid UTF-8 and
  // kept as is, so the choice is made line by line.
  ASSERT_EQ(Legacy.size(), 2u);
  EXPECT_EQ(Legacy[0].second, "Gr\xC3\xBC\xC3\x9F" "e");
  EXPECT_EQ(Legacy[1].second, "\xC5\x84");
  // Broken UTF-16: a lone surrogate and an odd last byte become replacement characters.
  const auto Broken = ParseLanguageText(std::string("\xFF\xFE[\0T\0e\0x\0t\0]\0\n\0A\0=\0\x00\xD8x", 23));
  ASSERT_EQ(Broken.size(), 1u);
  EXPECT_EQ(Broken[0].second, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace

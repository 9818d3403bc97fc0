/*
 * Tests TOptions, a registry of categories, options and settings that turns setting names into
 * indexes and loads and saves them through config.ini. The fixture points each TOptions at its own
 * temporary folder, so every test starts with no file, and Write, Read and Load work on that file
 * directly. Loading runs in stages. LoadAll reads the settings whose lists are fixed. Theme, skin,
 * language, resolution and sound cards are read by later calls once their lists have been filled,
 * and those later calls share one open file. CloseIni must close that file before LoadAll or
 * SaveAll will run again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/FileUtil.h"
#include "app/Language.h"
#include "app/Log.h"
#include "app/MessageBox.h"
#include "app/Options.h"
#include "tests/app/TempDir.h"

namespace {

namespace fs = std::filesystem;

class OptionsTest : public ::testing::Test {
 protected:
  // Every load and save in a test goes to the temporary folder's config.ini.
  void SetUp() override { Opt.SetPath(Dir.string()); }
  // Binary mode writes "\n" unchanged, so tests can compare Read() against exact text.
  void Write(const std::string& AText) { std::ofstream(Dir / "config.ini", std::ios::binary) << AText; }
  // A missing file reads as a marker text, so it cannot be mistaken for an empty file.
  std::string Read() { return ReadWholeFile(Dir / "config.ini").value_or("<missing>"); }
  // ASSERT_TRUE in a void helper only returns from the helper on failure; the test goes on and
  // reports the failure.
  void Load(const std::string& AText) {
    Write(AText);
    ASSERT_TRUE(Opt.LoadAll());
  }

  // Members are initialised in declaration order, so Temp must stay above Dir, which takes its
  // path.
  TTempDir Temp{"options"};
  fs::path Dir = Temp.Path();
  TOptions Opt;
};

TEST_F(OptionsTest, RegistryInOrder) {
  // Categories and options appear in registration order; each position is the index the lookups
  // must return.
  const std::vector<std::pair<std::string, std::vector<std::string>>> Expected = {
      {"Game", {"SongDisplay", "Language", "Tabs", "Sorting", "Debug"}},
      {"Graphics", {"Screens", "Resolution", "FullScreen", "Quality", "Oscilloscope", "MovieSize"}},
      {"Sound",
       {"MicBoost", "ClickAssist", "BeatClick", "Threshold", "Echo", "PreviewVolume", "Buffer", "MicDelay",
        "PitchDetector", "BackingTrack"}},
      {"Lyrics", {"LyricsFont", "LyricsEffect", "Solmization"}},
      {"Themes", {"Theme", "Skin", "Color"}},
      {"Record", {"SoundCard", "Input", "ChannelL", "ChannelR"}},
      {"Net", {"VersionCheck", "NetworkSongs", "AutoSongUpdates"}}};
  // Asserted so the loop below cannot index past Expected.
  ASSERT_EQ(Opt.GetCategoryCount(), static_cast<int>(Expected.size()));
  for (int C = 0; C < Opt.GetCategoryCount(); ++C) {
    EXPECT_EQ(Opt.GetCategoryNumber(Expected[C].first), C);
    ASSERT_EQ(Opt.GetOptionsCount(C), static_cast<int>(Expected[C].second.size()));
    for (int O = 0; O < Opt.GetOptionsCount(C); ++O) EXPECT_EQ(Opt.GetOptionNumber(C, Expected[C].second[O]), O);
  }
  struct TCount {
    const char* Category;
    const char* Option;
    int Count;
  };
  // Language and Resolution have 0 settings because their lists are filled at run time with
  // AddSetting. MicDelay's 51 is 0 to 500 ms in steps of 10 (500 / 10 + 1). Buffer's 11 is "Auto"
  // plus ten sizes.
  for (const TCount& Count : std::initializer_list<TCount>{{"Game", "SongDisplay", 2},
                                                           {"Game", "Language", 0},
                                                           {"Game", "Sorting", 6},
                                                           {"Game", "Debug", 4},
                                                           {"Graphics", "Resolution", 0},
                                                           {"Graphics", "Quality", 5},
                                                           {"Sound", "MicBoost", 4},
                                                           {"Sound", "Threshold", 5},
                                                           {"Sound", "PreviewVolume", 11},
                                                           {"Sound", "Buffer", 11},
                                                           {"Sound", "MicDelay", 51},
                                                           {"Sound", "BackingTrack", 2},
                                                           {"Lyrics", "LyricsEffect", 4},
                                                           {"Lyrics", "Solmization", 4},
                                                           {"Themes", "Color", 26},
                                                           {"Record", "ChannelR", 7},
                                                           {"Net", "AutoSongUpdates", 2}})
    EXPECT_EQ(Opt.GetSettingsCount(Count.Category, Count.Option), Count.Count) << Count.Option;

  // Translate names: keys, or the ini name itself.
  const int Game = Opt.GetCategoryNumber("Game");
  // Category 0 is Game and option 4 is Debug; "FPS" has no key, so its ini name serves as the
  // translate name. Option 3 setting 4 is Sorting's "Title", the index that Sorting=Title loads
  // as.
  EXPECT_EQ(Opt.Categories()[0].Options[4].Settings[1].TranslateName, "FPS");
  EXPECT_EQ(Opt.Categories()[0].Options[3].Settings[4].TranslateName, "SING_OPTIONS_GAME_SORTING_TITLE");
  EXPECT_EQ(Opt.GetSettingIniName(Game, 0, 1), "Chessboard");
  EXPECT_EQ(Opt.GetSettingIniName("Sound", "PreviewVolume", 0), "Off");
  // Category 2 option 5 is PreviewVolume. "Off" has a key, while the percentage steps keep their
  // ini text, so index 6 is "60%".
  EXPECT_EQ(Opt.Categories()[2].Options[5].Settings[0].TranslateName, "SING_OPTIONS_BASIC_OFF");
  EXPECT_EQ(Opt.Categories()[2].Options[5].Settings[6].TranslateName, "60%");
  // Index 17 is also the default Color checked in Defaults.
  EXPECT_EQ(Opt.GetSettingIniName("Themes", "Color", 17), "Cornflower Blue");
  EXPECT_EQ(Opt.GetSettingIniName("Graphics", "Quality", 4), "Very High");
  EXPECT_EQ(Opt.GetSettingNumber("Sound", "Buffer", "Auto"), 0);
  EXPECT_EQ(Opt.GetSettingNumber("Sound", "Buffer", "120"), 10);
}

TEST_F(OptionsTest, LookupsThatFindNothing) {
  EXPECT_EQ(Opt.GetCategoryNumber("game"), -1);  // names compare case-sensitively
  EXPECT_EQ(Opt.GetOptionNumber(0, "sorting"), -1);
  EXPECT_EQ(Opt.GetSettingNumber("Game", "Sorting", "title"), -1);
  // 7 is one past the seven categories; the same values are also tried as option and setting
  // indexes.
  for (const int Bad : {-1, 7, 1000}) {
    EXPECT_EQ(Opt.GetOptionsCount(Bad), 0);
    EXPECT_EQ(Opt.GetSettingsCount(Bad, 0), 0);
    EXPECT_EQ(Opt.GetOptionNumber(Bad, "Tabs"), -1);
    EXPECT_EQ(Opt.GetSettingNumber(Bad, 0, "Off"), -1);
    EXPECT_EQ(Opt.GetSettingIniName(Bad, 0, 0), "");
    EXPECT_EQ(Opt.GetSettingTranslatedName(Bad, 0, 0), "asd");
    EXPECT_EQ(Opt.GetSettingsCount(0, Bad), 0);
    EXPECT_EQ(Opt.GetSettingIniName(0, 0, Bad), "");
    EXPECT_EQ(Opt.GetSettingTranslatedName(0, 2, Bad), "asd");
  }
  // Each lookup uses the last valid setting of a two-setting option, so an off-by-one range check
  // would fail here.
  EXPECT_EQ(Opt.GetSettingIniName(0, 0, 1), "Chessboard");  // the last valid indexes work
  EXPECT_EQ(Opt.GetSettingIniName(6, 2, 1), "On");
  EXPECT_EQ(Opt.GetOptionsCount("Nope"), 0);
  EXPECT_EQ(Opt.GetSettingsCount("Game", "Nope"), 0);
  // AddSetting and ClearSettings with an unknown category or option change nothing, as the
  // unchanged count of 26 shows.
  Opt.AddSetting("Nope", "Theme", "x", "x");
  Opt.AddSetting("Themes", "Nope", "x", "x");
  Opt.ClearSettings("Nope", "Color");
  EXPECT_EQ(Opt.GetSettingsCount("Themes", "Color"), 26);
  // AddSetting appends, so the second theme gets index 1.
  Opt.AddSetting("Themes", "Theme", "Modern", "Modern");
  Opt.AddSetting("Themes", "Theme", "Classic", "Classic");
  EXPECT_EQ(Opt.GetSettingNumber("Themes", "Theme", "Classic"), 1);
  Opt.ClearSettings("Themes", "Theme");
  EXPECT_EQ(Opt.GetSettingsCount("Themes", "Theme"), 0);
}

TEST_F(OptionsTest, Defaults) {
  const TOptionsSettings& S = Opt.Settings;
  // -1 for Resolution and SkinNo means nothing is chosen until their lists exist. MicDelay is an
  // index, so it is compared in milliseconds.
  const std::pair<const char*, int> Cases[] = {{"SongDisplay", S.SongDisplay},
                                               {"Language", S.Language},
                                               {"Sorting", S.Sorting},
                                               {"Resolution", S.Resolution},
                                               {"FullScreen", S.FullScreen},
                                               {"MovieSize", S.MovieSize},
                                               {"MicBoost", S.MicBoost},
                                               {"Threshold", S.Threshold},
                                               {"PreviewVolume", S.PreviewVolume},
                                               {"LyricsFont", S.LyricsFont},
                                               {"LyricsEffect", S.LyricsEffect},
                                               {"SkinNo", S.SkinNo},
                                               {"Color", S.Color},
                                               {"VersionCheck", S.VersionCheck},
                                               {"NetworkSongs", S.NetworkSongs},
                                               {"AutoSongUpdates", S.AutoSongUpdates},
                                               {"QuitConfirmation", S.QuitConfirmation},
                                               {"KeySortPrev", S.KeySortPrev},
                                               {"KeySortNext", S.KeySortNext},
                                               {"Tabs", S.Tabs},
                                               {"Buffer", S.Buffer},
                                               {"MicDelay", MicDelayMs(S.MicDelay)}};
  // Must match Cases in order and length; each value is checked by position.
  const int Expected[] = {1, 0, 3, -1, 1, 1, 1, 1, 7, 2, 1, -1, 17, 1, 1, 1, 1, 273, 274, 0, 0, 60};
  for (std::size_t I = 0; I < std::size(Cases); ++I) EXPECT_EQ(Cases[I].second, Expected[I]) << Cases[I].first;
  EXPECT_TRUE(S.CardList.empty());
  // Name holds six player names; index 5 is the last.
  EXPECT_EQ(S.Name[5], "");
  EXPECT_EQ(S.SoundCard[7][1], 0);
}

TEST_F(OptionsTest, MissingFileKeepsDefaults) {
  // A missing file is not an error.
  ASSERT_TRUE(Opt.LoadAll());
  TOptionsSettings Expected;
  // Only PitchDetector differs from a default-built TOptionsSettings after loading no file.
  Expected.PitchDetector = NewConfigPitchDetector;  // a new configuration's detector
  EXPECT_EQ(Opt.Settings, Expected);
}

TEST_F(OptionsTest, PitchDetectorOfNewAndOlderConfigurations) {
  struct TCase {
    const char* Text;
    int Expected;
  };
  // A file with a [Sound] section but no recognised PitchDetector gets Standard. An empty file, or
  // one without [Sound], gets the new-configuration value. The lowercase "precise" does not match,
  // so it counts as unrecognised.
  for (const TCase& C : std::initializer_list<TCase>{
           {"", NewConfigPitchDetector},
           {"[Net]\nVersionCheck=Off\n", NewConfigPitchDetector},
           // Sound settings written before the choice existed keep the standard analysis.
           {"[Sound]\nThreshold=5%\n", PitchDetectorStandard},
           {"[Sound]\nPitchDetector=Precise\n", PitchDetectorPrecise},
           {"[Sound]\nPitchDetector=Standard\n", PitchDetectorStandard},
           {"[Sound]\nPitchDetector=precise\n", PitchDetectorStandard}}) {
    // A fresh object per case, because LoadAll keeps earlier values when a text is unknown.
    TOptions Fresh;
    Fresh.SetPath(Dir.string());
    Write(C.Text);
    ASSERT_TRUE(Fresh.LoadAll());
    EXPECT_EQ(Fresh.Settings.PitchDetector, C.Expected) << C.Text;
  }
  // The choice is written by its name.
  TOptions Saved;
  Saved.SetPath(Dir.string());
  // An empty file, so the saved text holds only what SaveAll writes.
  Write("");
  Saved.Settings.PitchDetector = PitchDetectorPrecise;
  ASSERT_TRUE(Saved.SaveAll());
  EXPECT_NE(Read().find("PitchDetector=Precise"), std::string::npos) << Read();
}

TEST_F(OptionsTest, LoadAllReadsByIniNameCaseSensitively) {
  Load(
      "[Game]\nSorting=Title\nSongDisplay=Roulette\nDebug=FPS\nTabs=on\nLanguage=Polish\n"
      "[Graphics]\nScreens=2\nFullScreen=Off\nQuality=Very High\nResolution=800x600\n"
      "[Sound]\nMicBoost=+18dB\nThreshold=20%\nPreviewVolume=Off\nBuffer=120\nEcho=On\n"
      "[Lyrics]\nLyricsFont=Bold\nLyricsEffect=Ball\nSolmization=Jap\n"
      "[Themes]\nColor=White\nTheme=Modern\n"
      "[Net]\nVersionCheck=Off\nProfile=singer42\nVersionURL=http://127.0.0.1:9/\n"
      "[Path]\nSongs=/music/karaoke\n");
  const TOptionsSettings& S = Opt.Settings;
  // Worked values: Sorting "Title" is 4, Quality "Very High" is 4, Buffer "120" is 10, and Color
  // "White" is 25, the last of 26.
  EXPECT_EQ(S.Sorting, 4);
  EXPECT_EQ(S.SongDisplay, 0);
  EXPECT_EQ(S.Debug, 1);
  EXPECT_EQ(S.Tabs, 0);      // "on" is no setting: the default stays
  EXPECT_EQ(S.Language, 0);  // read later, once the languages are listed
  EXPECT_EQ(S.Screens, 1);
  EXPECT_EQ(S.FullScreen, 0);
  EXPECT_EQ(S.Quality, 4);
  EXPECT_EQ(S.Resolution, -1);  // read later, once the resolutions are listed
  EXPECT_EQ(S.MicBoost, 3);
  EXPECT_EQ(S.Threshold, 4);
  EXPECT_EQ(S.PreviewVolume, 0);
  EXPECT_EQ(S.Buffer, 10);
  EXPECT_EQ(S.Echo, 1);
  EXPECT_EQ(S.LyricsFont, 1);
  EXPECT_EQ(S.LyricsEffect, 3);
  EXPECT_EQ(S.Solmization, 2);
  EXPECT_EQ(S.Color, 25);
  EXPECT_EQ(S.VersionCheck, 0);
  EXPECT_EQ(S.NetworkSongs, 1);
  // Profile, VersionURL and Songs are free text and are stored as written.
  EXPECT_EQ(S.Profile, "singer42");
  EXPECT_EQ(S.VersionURL, "http://127.0.0.1:9/");
  EXPECT_EQ(S.Songs, "/music/karaoke");

  // Reusing Opt: lowercase "title" matches nothing, so the 4 from the previous load stays. A fresh
  // object shows the default of 3.
  Load("[Game]\nSorting=title\n");
  EXPECT_EQ(Opt.Settings.Sorting, 4);  // a fresh load keeps what an unknown text does not change
  TOptions Fresh;
  Fresh.SetPath(Dir.string());
  ASSERT_TRUE(Fresh.LoadAll());
  EXPECT_EQ(Fresh.Settings.Sorting, 3);
}

TEST_F(OptionsTest, LoadAllFailsWhileOpen) {
  Write("[Game]\nSorting=Title\n");
  Opt.LoadNames();  // leaves the file open
  // While LoadNames holds the file, LoadAll returns false and changes no setting.
  EXPECT_FALSE(Opt.LoadAll());
  EXPECT_EQ(Opt.Settings.Sorting, 3);
  Opt.CloseIni();
  EXPECT_TRUE(Opt.LoadAll());
  EXPECT_EQ(Opt.Settings.Sorting, 4);
}

TEST_F(OptionsTest, SortKeys) {
  struct TCase {
    const char* Text;
    std::uint16_t Prev;
    std::uint16_t Next;
  };
  // The Keys cases reload the same Opt. In the third case, the 280 left by the second case goes
  // back to 273, so key settings are not carried over from a previous load the way option settings
  // are.
  const TCase Cases[] = {{"", 273, 274},
                         {"[Keys]\nSortPrev=Key_PageUp\nSortNext=Key_PageDown\n", 280, 281},
                         {"[Keys]\nSortPrev=key_pageup\nSortNext=Key_PageUp\n", 273, 274},
                         {"[Keys]\nSortPrev=Key_Up\nSortNext=Key_PageDown\n", 273, 281}};
  for (const TCase& Case : Cases) {
    Load(Case.Text);
    EXPECT_EQ(Opt.Settings.KeySortPrev, Case.Prev) << Case.Text;
    EXPECT_EQ(Opt.Settings.KeySortNext, Case.Next) << Case.Text;
  }
}

TEST_F(OptionsTest, SoundCardPairs) {
  // SoundCardNL and SoundCardNR fill the left and right entries of SoundCard[N-1]. "x" is no
  // number, so pair 2 stays {0, 0}. SoundCard8R alone leaves pair 7's left at 0.
  Load("[SoundCards]\nSoundCard1L=1\nSoundCard1R=2\nSoundCard8R=6\nSoundCard3L=x\nSoundCard9L=5\n");
  EXPECT_EQ(Opt.Settings.SoundCard[0], (std::array<int, 2>{1, 2}));
  EXPECT_EQ(Opt.Settings.SoundCard[7], (std::array<int, 2>{0, 6}));
  EXPECT_EQ(Opt.Settings.SoundCard[2], (std::array<int, 2>{0, 0}));
}

// The start-up sequence of loads that share one open file.
void LoadLikeStartUp(TOptions& AOptions, const std::vector<std::string>& ADevices) {
  // LoadAll must run while the file is closed, so it comes first. FillSoundCards lists the devices
  // before LoadSoundCards matches configured entries against them. LoadCustomResolution comes
  // before LoadResolution, so a stored size not yet listed is added first. CloseIni lets later
  // LoadAll and SaveAll calls run.
  AOptions.LoadAll();
  AOptions.LoadNames();
  AOptions.LoadTheme();
  AOptions.LoadSkin();
  AOptions.LoadCustomResolution();
  AOptions.LoadResolution();
  AOptions.LoadLanguage();
  AOptions.FillSoundCards(ADevices);
  AOptions.LoadSoundCards();
  AOptions.CloseIni();
}

TEST_F(OptionsTest, CustomResolutionIsRegisteredAndSelected) {
  struct TCase {
    const char* Stored;
    int Expected;
    int Count;
  };
  // "1366x768" is not listed, so it is added as a third entry and selected at index 2. "1920x1080"
  // is already at index 1. "1366" has no height and "" is empty, so neither is added and both
  // leave -1.
  const TCase Cases[] = {{"1366x768", 2, 3}, {"1920x1080", 1, 2}, {"1366", -1, 2}, {"", -1, 2}};
  for (const TCase& Case : Cases) {
    TOptions Fresh;
    Fresh.SetPath(Dir.string());
    Fresh.AddSetting("Graphics", "Resolution", "1280x720", "1280x720");
    Fresh.AddSetting("Graphics", "Resolution", "1920x1080", "1920x1080");
    Write(std::string("[Graphics]\nResolution=") + Case.Stored + "\n");
    LoadLikeStartUp(Fresh, {});
    EXPECT_EQ(Fresh.Settings.Resolution, Case.Expected) << Case.Stored;
    EXPECT_EQ(Fresh.GetSettingsCount("Graphics", "Resolution"), Case.Count) << Case.Stored;
  }
}

TEST_F(OptionsTest, ThemeSkinAndLanguageNeedTheirLists) {
  Write("[Themes]\nTheme=Classic\nSkin=Night\n[Game]\nLanguage=German\n");
  LoadLikeStartUp(Opt, {});
  // With no lists, nothing resolves: ThemeI and SkinNo stay -1 and Language keeps 0.
  EXPECT_EQ(Opt.Settings.ThemeI, -1);
  EXPECT_EQ(Opt.Settings.SkinNo, -1);
  EXPECT_EQ(Opt.Settings.Language, 0);

  TOptions Listed;
  Listed.SetPath(Dir.string());
  for (const char* Theme : {"Modern", "Classic"}) Listed.AddSetting("Themes", "Theme", Theme, Theme);
  for (const char* Skin : {"Day", "Night"}) Listed.AddSetting("Themes", "Skin", Skin, Skin);
  for (const char* Language : {"English", "German", "Polish"})
    Listed.AddSetting("Game", "Language", Language, Language);
  LoadLikeStartUp(Listed, {});
  EXPECT_EQ(Listed.Settings.ThemeI, 1);
  EXPECT_EQ(Listed.Settings.SkinNo, 1);
  EXPECT_EQ(Listed.Settings.Language, 1);

  // Listed is reused. Stored names that are no longer listed fall back to "Modern" at index 0 and
  // to the first skin.
  Write("[Themes]\nTheme=Removed\nSkin=Gone\n");  // no longer installed: the shipped theme, the first skin
  LoadLikeStartUp(Listed, {});
  EXPECT_EQ(Listed.Settings.ThemeI, 0);
  EXPECT_EQ(Listed.Settings.SkinNo, 0);
}

TEST_F(OptionsTest, ShippedThemeIsTheDefaultWhereverItSorts) {
  struct TCase {
    std::vector<const char*> Installed;
    const char* Stored;
    int Expected;
  };
  // "Modern" is taken as the shipped theme. It is chosen by name, not by position, unless a listed
  // stored choice overrides it.
  const TCase Cases[] = {
      {{"Alpine", "Modern"}, "", 1},         // another theme sorts first
      {{"Alpine", "Modern"}, "Alpine", 0},   // a stored choice wins
      {{"Alpine", "Zebra"}, "", 0},          // no shipped theme: the first one
      {{"Alpine", "Modern"}, "Removed", 1},  // a stored theme that is gone
  };
  for (const TCase& Case : Cases) {
    TOptions Fresh;
    Fresh.SetPath(Dir.string());
    for (const char* Theme : Case.Installed) Fresh.AddSetting("Themes", "Theme", Theme, Theme);
    Write(std::string("[Themes]\nTheme=") + Case.Stored + "\n");
    LoadLikeStartUp(Fresh, {});
    EXPECT_EQ(Fresh.Settings.ThemeI, Case.Expected) << Case.Stored;
  }
}

TEST_F(OptionsTest, SoundCardsMatchDevices) {
  // Nothing configured: the first device records player 1 on its left channel.
  LoadLikeStartUp(Opt, {"Built-in", "USB Mic"});
  ASSERT_EQ(Opt.Settings.CardList.size(), 2u);
  // TSoundCardEntry holds the name, Input, ChannelL, ChannelR and whether the device is present.
  // With nothing configured, only the first device gets ChannelL 1.
  EXPECT_EQ(Opt.Settings.CardList[0], (TSoundCardEntry{"Built-in", 0, 1, 0, true}));
  EXPECT_EQ(Opt.Settings.CardList[1], (TSoundCardEntry{"USB Mic", 0, 0, 0, true}));

  TOptions NoDevices;
  NoDevices.SetPath(Dir.string());
  LoadLikeStartUp(NoDevices, {});
  EXPECT_TRUE(NoDevices.Settings.CardList.empty());

  // A configured device that is not present keeps its entry and is written back.
  Write(
      "[Record]\nDeviceName1=USB Mic\nInput1=1\nChannelL1=2\nChannelR1=3\n"
      "DeviceName2=Old Headset\nChannelL2=4\nChannelR2=bad\n"
      "DeviceName4=Never read\n");
  TOptions Configured;
  Configured.SetPath(Dir.string());
  LoadLikeStartUp(Configured, {"Built-in", "USB Mic"});
  const auto& Cards = Configured.Settings.CardList;
  // Present devices come first, in device order, followed by configured devices that are absent.
  ASSERT_EQ(Cards.size(), 3u);
  EXPECT_EQ(Cards[0], (TSoundCardEntry{"Built-in", 0, 0, 0, true}));
  EXPECT_EQ(Cards[1], (TSoundCardEntry{"USB Mic", 1, 2, 3, true}));
  EXPECT_EQ(Cards[2], (TSoundCardEntry{"Old Headset", 0, 4, 0, false}));
  // SaveAll writes the three entries as 1 to 3 and leaves the DeviceName4 line. The numbers 1 to 4
  // are then contiguous, so the reload finds four entries. Built-in now comes after the only
  // present device and is marked absent.
  ASSERT_TRUE(Configured.SaveAll());
  EXPECT_NE(Read().find("DeviceName4=Never read\n"), std::string::npos);  // other lines stay
  TOptions Reloaded;
  Reloaded.SetPath(Dir.string());
  LoadLikeStartUp(Reloaded, {"USB Mic"});
  ASSERT_EQ(Reloaded.Settings.CardList.size(), 4u);
  EXPECT_EQ(Reloaded.Settings.CardList[0], (TSoundCardEntry{"USB Mic", 1, 2, 3, true}));
  EXPECT_EQ(Reloaded.Settings.CardList[1], (TSoundCardEntry{"Built-in", 0, 0, 0, false}));
  EXPECT_EQ(Reloaded.Settings.CardList[2], (TSoundCardEntry{"Old Headset", 0, 4, 0, false}));
  EXPECT_EQ(Reloaded.Settings.CardList[3], (TSoundCardEntry{"Never read", 0, 0, 0, false}));
}

TEST_F(OptionsTest, SaveAllWritesIniNamesAndKeepsEverythingElse) {
  const std::string Foreign =
      "; written by hand\n"
      "[SoundCards]\nSoundCard1L=1\n"
      "[Keys]\nSortPrev=Key_PageUp\n"
      "[Path]\nSongs=/music\n"
      "[Net]\nUpdateChannel=2\nVersionCheck=Off\n"
      "[Custom]\nAnything=at all\n";
  Load(Foreign);
  EXPECT_EQ(Opt.Settings.VersionCheck, 0);
  ASSERT_TRUE(Opt.SaveAll());
  const std::string Saved = Read();
  // rfind with position 0 is a starts-with test: every line before [Net] must lead the saved text
  // unchanged.
  EXPECT_EQ(Saved.rfind(Foreign.substr(0, Foreign.find("[Net]")), 0), 0u) << Saved;  // untouched lines first
  // Keys already present in a section keep their place and value; registry options missing from
  // the section are appended after them.
  EXPECT_NE(Saved.find("[Net]\nUpdateChannel=2\nVersionCheck=Off\nProfile=\nNetworkSongs=On\nAutoSongUpdates=On\n"),
            std::string::npos)
      << Saved;
  EXPECT_NE(Saved.find("[Custom]\nAnything=at all\n"), std::string::npos);
  // The order follows the registry, without Language.
  EXPECT_NE(Saved.find("[Game]\nSongDisplay=Chessboard\nTabs=Off\nSorting=Folder\nDebug=Off\n"), std::string::npos)
      << Saved;  // Language has no settings listed: nothing written for it
  EXPECT_NE(Saved.find("[Graphics]\nScreens=1\nFullScreen=On\nQuality=Very Low\nOscilloscope=Off\nMovieSize=Full\n"),
            std::string::npos)
      << Saved;
  EXPECT_NE(Saved.find("[Sound]\nMicBoost=+6dB\nClickAssist=Off\nBeatClick=Off\nThreshold=5%\nEcho=Off\n"
                       "PreviewVolume=70%\nBuffer=Auto\nMicDelay=60\n"),
            std::string::npos)
      << Saved;
  EXPECT_NE(Saved.find("[Lyrics]\nLyricsFont=Outline\nLyricsEffect=Zoom\nSolmization=Off\n"), std::string::npos);
  EXPECT_NE(Saved.find("[Themes]\nColor=Cornflower Blue\n"), std::string::npos);
  // What is saved loads back to the same values.
  Opt.Settings.Sorting = 5;
  Opt.Settings.Color = 0;
  Opt.Settings.Profile = "me";
  ASSERT_TRUE(Opt.SaveAll());
  TOptions Again;
  Again.SetPath(Dir.string());
  ASSERT_TRUE(Again.LoadAll());
  EXPECT_EQ(Again.Settings, Opt.Settings);
  // Read-only sections are never written, so they are never created either.
  fs::remove(Dir / "config.ini");
  ASSERT_TRUE(Opt.SaveAll());
  const std::string Fresh = Read();
  for (const char* Section : {"[SoundCards]", "[Keys]", "[Path]", "[Name]", "[Record]"})
    EXPECT_EQ(Fresh.find(Section), std::string::npos) << Section;
}

TEST_F(OptionsTest, MicDelayIsStoredInMillisecondsInStepsOfTen) {
  // Setting index i is i × 10 ms: index 50 is "500", index 6 is "60".
  EXPECT_EQ(Opt.GetSettingIniName("Sound", "MicDelay", 0), "0");
  EXPECT_EQ(Opt.GetSettingIniName("Sound", "MicDelay", 50), "500");
  EXPECT_EQ(Opt.Categories()[2].Options[7].Settings[6].TranslateName, "60");
  struct TCase {
    const char* Text;
    int Ms;
  } Cases[] = {{"0", 0}, {"160", 160}, {"500", 500}, {"165", 60}, {"510", 60}, {"-10", 60}, {"abc", 60}};
  for (const TCase& C : Cases) {
    Load(std::string("[Sound]\nMicDelay=") + C.Text + "\n");
    EXPECT_EQ(MicDelayMs(Opt.Settings.MicDelay), C.Ms) << C.Text;
    // Resets to 60, so each case's "keeps" result is checked against a known value.
    Opt.Settings.MicDelay = MicDelayIndex(60);  // an unknown text keeps what was there
  }
  Load("[Sound]\nMicDelay=250\n");
  ASSERT_TRUE(Opt.SaveAll());
  EXPECT_NE(Read().find("MicDelay=250\n"), std::string::npos) << Read();
  TOptions Again;
  Again.SetPath(Dir.string());
  ASSERT_TRUE(Again.LoadAll());
  EXPECT_EQ(MicDelayMs(Again.Settings.MicDelay), 250);
  // Measured delays go to the nearest step inside the range.
  const std::pair<double, int> Rounded[] = {{-3, 0},    {0, 0},     {4.9, 0},   {5.1, 10},        {154.6, 150},
                                            {156, 160}, {499, 500}, {900, 500}, {std::nan(""), 0}};
  // MicDelayIndex rounds to the nearest 10 ms and clamps to 0–500, so 154.6 gives 150, 156 gives
  // 160 and 900 gives 500. NaN gives 0.
  for (const auto& [Measured, Ms] : Rounded) EXPECT_EQ(MicDelayMs(MicDelayIndex(Measured)), Ms) << Measured;
}

TEST_F(OptionsTest, SaveAllRefusesWhileOpen) {
  Write("[Game]\nSorting=Title\n");
  Opt.LoadNames();
  Opt.Settings.Sorting = 0;
  // While LoadNames holds the file, all three saves refuse. After CloseIni the file still has its
  // old text, not Sorting=0.
  EXPECT_FALSE(Opt.SaveAll());
  EXPECT_FALSE(Opt.SaveNames());
  EXPECT_FALSE(Opt.SaveProfile());
  Opt.CloseIni();
  EXPECT_EQ(Read(), "[Game]\nSorting=Title\n");
}

TEST_F(OptionsTest, NamesAndProfile) {
  Write("[Name]\nP1=Ann\nP3=Caro\n[Net]\nProfile=old\n");
  Opt.Settings.Name[1] = "kept";
  Opt.LoadNames();
  Opt.CloseIni();
  // P1 to P6 map to Name[0] to Name[5]. A key absent from the file, here P2, leaves the name
  // already held.
  EXPECT_EQ(Opt.Settings.Name, (std::array<std::string, 6>{"Ann", "kept", "Caro", "", "", ""}));
  Opt.Settings.Name[5] = "Zo\xC3\xAB";
  ASSERT_TRUE(Opt.SaveNames());
  // Existing keys are rewritten in place. Missing ones are appended in index order (P2, P4, P5,
  // P6), and other sections stay as they were.
  EXPECT_EQ(Read(), "[Name]\nP1=Ann\nP3=Caro\nP2=kept\nP4=\nP5=\nP6=Zo\xC3\xAB\n[Net]\nProfile=old\n");

  Opt.Settings.Profile = "new";
  ASSERT_TRUE(Opt.SaveProfile());
  EXPECT_NE(Read().find("[Net]\nProfile=new\n"), std::string::npos);
  Opt.Settings.Profile.clear();
  ASSERT_TRUE(Opt.SaveProfile());
  // An empty profile removes the key instead of writing "Profile=".
  EXPECT_EQ(Read().find("Profile"), std::string::npos);
}

TEST_F(OptionsTest, LoadNamesInWriteModeShowsMessage) {
  std::vector<std::pair<std::string, std::string>> Shown;
  const TMessageSink Old =
      SetMessageSink([&](const std::string& AText, const std::string& ATitle) { Shown.emplace_back(AText, ATitle); });
  ASSERT_TRUE(Opt.Ini().OpenIniFileWrite());
  Opt.LoadNames();
  Opt.CloseIni();
  // The old sink is restored before any assertion, so the lambda that refers to the local Shown is
  // never left installed.
  SetMessageSink(Old);
  ASSERT_EQ(Shown.size(), 1u);
  // Opening for writing first makes LoadNames fail and report exactly one message, with an empty
  // title.
  EXPECT_EQ(Shown[0], (std::pair<std::string, std::string>{"Error loading names", ""}));
}

TEST_F(OptionsTest, FailedSaveKeepsFileAndIsReported) {
  Write("[Game]\nSorting=Title\n");
  fs::create_directories(Dir / "sub");
  Opt.SetPath((Dir / "missing").string());
  // SaveAll returns false when the target folder does not exist.
  EXPECT_FALSE(Opt.SaveAll());  // the folder does not exist
  Opt.SetPath(Dir.string());
  fs::remove(Dir / "config.ini");
  // A config.ini that is a folder cannot be read, so SaveAll fails and leaves it as it is.
  fs::create_directories(Dir / "config.ini");  // cannot be read: never replaced
  EXPECT_FALSE(Opt.SaveAll());
  EXPECT_TRUE(fs::is_directory(Dir / "config.ini"));
}

TEST_F(OptionsTest, TranslateAllAndDump) {
  EXPECT_EQ(Opt.GetSettingTranslatedName(0, 2, 1), "SING_OPTIONS_BASIC_ON");
  // TranslateAll uses the global Language, so with none set the names stay as keys.
  Opt.TranslateAll();  // no language yet: nothing changes
  EXPECT_EQ(Opt.GetSettingTranslatedName(0, 2, 1), "SING_OPTIONS_BASIC_ON");
  Language = std::make_unique<TLanguage>((Dir / "NoLanguages").string());
  Language->SetEntry("SING_OPTIONS_BASIC_ON", "Enabled");
  // Entries are matched by translate name, whether that is a key or an ini name such as "Red"
  // (Themes/Color setting 0).
  Language->SetEntry("Red", "Rouge");
  Opt.TranslateAll();
  // Reset before the checks: the translations stay stored in the options after the language is
  // gone.
  Language.reset();
  EXPECT_EQ(Opt.GetSettingTranslatedName(0, 2, 1), "Enabled");
  EXPECT_EQ(Opt.GetSettingTranslatedName(4, 2, 0), "Rouge");
  EXPECT_EQ(Opt.GetSettingTranslatedName(0, 2, 0), "SING_OPTIONS_BASIC_OFF");  // no text: the key

  std::vector<std::string> Lines;
  // Dump writes one error-level log line per setting, shaped "Category -> Option -> Setting"; the
  // listener collects them and is removed before asserting.
  Log.SetListener([&](TLogLevel ALevel, const std::string& AText) {
    if (ALevel == llError) Lines.push_back(AText);
  });
  Opt.Dump();
  Log.SetListener(nullptr);
  int Expected = 0;
  // The expected count is the sum of all settings in the registry, so it follows any change to the
  // lists.
  for (int C = 0; C < Opt.GetCategoryCount(); ++C)
    for (int O = 0; O < Opt.GetOptionsCount(C); ++O) Expected += Opt.GetSettingsCount(C, O);
  ASSERT_EQ(static_cast<int>(Lines.size()), Expected);
  EXPECT_EQ(Lines.front(), "Game -> SongDisplay -> Roulette");
  EXPECT_EQ(Lines.back(), "Net -> AutoSongUpdates -> On");
}

}  // namespace

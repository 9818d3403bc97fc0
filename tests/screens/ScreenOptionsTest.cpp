// The options screens against stand-in hooks and a config.ini in a temporary folder: the shared
// keys, saving on leaving, the restart question and its revert, the quality, the audio buffer,
// themes and colours, the recording devices and the options menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ScreenTestUtil.h"
#include "app/FileUtil.h"
#include "app/Options.h"
#include "app/platform/KeyCodes.h"
#include "screens/options/OptionsHooks.h"
#include "screens/options/ScreenOptions.h"
#include "screens/options/ScreenOptionsGame.h"
#include "screens/options/ScreenOptionsGraphics.h"
#include "screens/options/ScreenOptionsPlain.h"
#include "screens/options/ScreenOptionsRecord.h"
#include "screens/options/ScreenOptionsSound.h"
#include "screens/options/ScreenOptionsThemes.h"
#include "screens/options/SongSelectionRebuild.h"
#include "tests/app/TempDir.h"

namespace {

namespace fs = std::filesystem;

class ScreenOptionsTest : public testing::Test {
 protected:
  ScreenOptionsTest() {
    Options = std::make_unique<TOptions>();
    Options->SetPath(Temp.Path().string());
    for (const char* Name : {"English", "German", "Polish"}) Options->AddSetting("Game", "Language", Name, Name);
    for (const char* Name : {"Modern", "Plain"}) Options->AddSetting("Themes", "Theme", Name, Name);
    Options->AddSetting("Themes", "Skin", "Modern", "Modern");
    Options->Settings.ThemeI = 0;
    Options->Settings.SkinNo = 0;
    TOptionsHooks& H = OptionsHooks();
    H = TOptionsHooks{};
    H.PlayBack = [this] { ++BackSounds; };
    H.PlayStart = [this] { ++StartSounds; };
    H.ScreenByType = [this](TScreenId AId) -> TScreen* {
      Asked.push_back(ScreenThemeType(AId));
      return nullptr;
    };
    H.ShowRestartPopup = [this] { ++RestartQuestions; };
    H.ShowSaveFailed = [this] { ++SaveFailures; };
    TakeSongSelectionRebuild();
  }
  ~ScreenOptionsTest() override {
    OptionsHooks() = TOptionsHooks{};
    Options.reset();
  }

  static bool Key(TScreen& AScreen, int AKey, std::uint16_t AModifiers = 0) {
    return AScreen.ParseKeyboard(AKey, 0, true, AModifiers);
  }
  fs::path ConfigFile() const { return Temp.Path() / "config.ini"; }
  std::string Config() const { return ReadWholeFile(ConfigFile()).value_or("<missing>"); }
  // Shown again, as after a fade away and back.
  static void Reshow(TScreen& AScreen) {
    AScreen.Hide(true);
    AScreen.Show(true);
  }
  static nlohmann::json Dump(const TScreen& AScreen) {
    nlohmann::json State;
    AScreen.DumpState(State);
    return State;
  }

  TWidgetTypes Types;
  TRecordingBackend Backend;
  TTempDir Temp{"options-screens"};
  int BackSounds = 0, StartSounds = 0, RestartQuestions = 0, SaveFailures = 0;
  std::vector<std::string> Asked;
};

// A theme node with the restart hint under "samples", as the screens of the theme have it.
std::unique_ptr<TThemeElement> ScreenWithHint(const std::string& AType) {
  auto Screen = Node(AType, AType);
  TThemeElement& Samples = AddNode(*Screen, "samples", "samples");
  Samples.Data.Visible = false;
  AddNode(Samples, "restart", "text").Data.Text = "SING_OPTIONS_RESTART";
  return Screen;
}

TEST_F(ScreenOptionsTest, SharedKeysMoveChangeLeaveAndSwallowTheRest) {
  TScreenOptionsLyrics Lyrics(nullptr);
  Lyrics.Show(true);
  ASSERT_EQ(Lyrics.Interactions.size(), 4u);  // three selects and the exit button
  // The rows stop at their ends: the last font goes no further right.
  const int Font = Options->Settings.LyricsFont;
  EXPECT_TRUE(Key(Lyrics, Keys::Right));
  EXPECT_EQ(Options->Settings.LyricsFont, Font);
  EXPECT_TRUE(Key(Lyrics, Keys::Left));
  EXPECT_EQ(Options->Settings.LyricsFont, Font - 1);
  EXPECT_TRUE(Key(Lyrics, Keys::Down));
  EXPECT_EQ(Lyrics.Interaction(), 1);
  Key(Lyrics, Keys::Up);
  Key(Lyrics, Keys::Up);  // wraps round to the exit button
  EXPECT_EQ(Lyrics.Interaction(), 3);
  // Left and Right on the button, Return on a select, other keys and releases: nothing.
  const TOptionsSettings Before = Options->Settings;
  Key(Lyrics, Keys::Left);
  EXPECT_TRUE(Key(Lyrics, 'x'));
  EXPECT_TRUE(Lyrics.ParseKeyboard(Keys::Escape, 0, false, 0));
  EXPECT_TRUE(Key(Lyrics, Keys::F1 + 3));
  EXPECT_FALSE(Key(Lyrics, Keys::F1 + 3, 0x0100));  // Alt+F4 closes the program
  Key(Lyrics, Keys::Down);
  Key(Lyrics, Keys::Return);
  EXPECT_TRUE(Options->Settings == Before);
  EXPECT_FALSE(fs::exists(ConfigFile()));
  EXPECT_EQ(BackSounds, 0);

  // Return on the exit button, Escape and Backspace each save and go back to the menu.
  for (int Leave : {Keys::Return, Keys::Escape, Keys::Backspace}) {
    if (Leave == Keys::Return) Lyrics.SetInteraction(3);
    Key(Lyrics, Leave);
  }
  EXPECT_EQ(BackSounds, 3);
  EXPECT_EQ(Asked, (std::vector<std::string>(3, "screenoptions")));
  EXPECT_NE(Config().find("LyricsFont="), std::string::npos) << Config();
  EXPECT_EQ(Dump(Lyrics)["restart_pending"], false);
}

TEST_F(ScreenOptionsTest, SavingKeepsCommentsAndUnknownKeysAndAFailedWriteIsShown) {
  std::ofstream(ConfigFile()) << "; mine\n[Lyrics]\nLyricsFont=Bold\nMine=1\n";
  TScreenOptionsNetwork Network(nullptr);
  Network.Show(true);
  Key(Network, Keys::Left);
  Key(Network, Keys::Escape);
  const std::string Saved = Config();
  EXPECT_EQ(Saved.rfind("; mine\n[Lyrics]\n", 0), 0u) << Saved;
  EXPECT_NE(Saved.find("Mine=1\n"), std::string::npos) << Saved;
  EXPECT_NE(Saved.find("VersionCheck=Off"), std::string::npos) << Saved;
  EXPECT_EQ(SaveFailures, 0);

  // A folder that does not exist cannot take the file: the player is told.
  Options->SetPath((Temp.Path() / "missing").string());
  Key(Network, Keys::Escape);
  EXPECT_EQ(SaveFailures, 1);
}

TEST_F(ScreenOptionsTest, LanguageWaitsForTheRestartQuestionAndADeclineRevertsIt) {
  auto Theme = ScreenWithHint("screenoptionsgame");
  TScreenOptionsGame Game(Theme.get());
  Game.Show(true);
  Game.SetInteraction(Game.FSelectLanguage);
  Key(Game, Keys::Right);
  EXPECT_TRUE(Game.RestartHintShown());
  EXPECT_EQ(Dump(Game)["restart_pending"], true);
  // Back to the old language: no restart needed any more.
  Key(Game, Keys::Left);
  EXPECT_FALSE(Game.RestartHintShown());
  EXPECT_EQ(Dump(Game)["restart_pending"], false);

  Key(Game, Keys::Right);
  Key(Game, Keys::Escape);
  EXPECT_EQ(RestartQuestions, 1);
  EXPECT_TRUE(Asked.empty());  // it waits for the answer
  Game.ActionRevertChanges();
  EXPECT_EQ(Options->Settings.Language, 0);
  EXPECT_EQ(Game.Selects[static_cast<std::size_t>(Game.FSelectLanguage)]->SelectedOption(), 0);
  EXPECT_FALSE(Game.RestartHintShown());
  EXPECT_EQ(Asked, std::vector<std::string>{"screenoptions"});
  // The game screen saves nothing itself: the options menu does when it is left.
  EXPECT_FALSE(fs::exists(ConfigFile()));
  EXPECT_FALSE(TakeSongSelectionRebuild());
}

TEST_F(ScreenOptionsTest, SongDisplaySortingAndTabsFlagTheSongSelectionOnce) {
  Options->Settings.SongDisplay = 0;
  TScreenOptionsGame Game(nullptr);
  for (int Select : {Game.FSelectSongDisplay, Game.FSelectTabs, Game.FSelectSorting}) {
    Reshow(Game);
    Game.SetInteraction(Select);
    Key(Game, Keys::Right);
    Key(Game, Keys::Escape);
    EXPECT_TRUE(TakeSongSelectionRebuild()) << Select;
    EXPECT_FALSE(TakeSongSelectionRebuild()) << Select;
  }
  Reshow(Game);
  Game.SetInteraction(Game.FSelectDebug);
  Key(Game, Keys::Right);
  Key(Game, Keys::Escape);
  EXPECT_FALSE(TakeSongSelectionRebuild());
  EXPECT_EQ(RestartQuestions, 0);
}

TEST_F(ScreenOptionsTest, QualityIsCheckedLoweredAndNeverAsksForARestart) {
  struct TCase {
    const char* Name;
    bool Shaders;
    int Start, Key, Reachable, Expected, NoShaderPopups, ReducedTo;
  };
  const TCase Cases[] = {
      {"no shaders, up: stays", false, 2, Keys::Right, 4, 2, 1, -1},
      {"no shaders, down: changes", false, 2, Keys::Left, 4, 1, 0, -1},
      {"shaders, up within reach", true, 1, Keys::Right, 4, 2, 0, -1},
      {"shaders, up beyond reach: lowered", true, 1, Keys::Right, 1, 1, 0, 1},
  };
  for (const TCase& C : Cases) {
    int NoShader = 0, Reduced = -1;
    TOptionsHooks& H = OptionsHooks();
    H.PixelShaderAvailable = [&] { return C.Shaders; };
    H.ShowNoPixelShader = [&] { ++NoShader; };
    H.ShowQualityReduced = [&](int AQuality) { Reduced = AQuality; };
    H.SetQualityAutoLow = [&](int AQuality) { return std::min(AQuality, C.Reachable); };
    Options->Settings.Quality = C.Start;
    TScreenOptionsGraphics Graphics(nullptr);
    Graphics.Show(true);
    Graphics.SetInteraction(Graphics.FSelectQuality);
    Key(Graphics, C.Key);
    EXPECT_EQ(Options->Settings.Quality, C.Expected) << C.Name;
    EXPECT_EQ(Graphics.Selects[static_cast<std::size_t>(Graphics.FSelectQuality)]->SelectedOption(), C.Expected)
        << C.Name;
    EXPECT_EQ(NoShader, C.NoShaderPopups) << C.Name;
    EXPECT_EQ(Reduced, C.ReducedTo) << C.Name;
    EXPECT_FALSE(Graphics.RestartPending()) << C.Name;
  }
}

TEST_F(ScreenOptionsTest, ResolutionAndFullScreenAskAndRevert) {
  for (const char* Size : {"800x600", "1024x768"}) Options->AddSetting("Graphics", "Resolution", Size, Size);
  Options->Settings.Resolution = 0;
  Options->Settings.FullScreen = 1;
  const auto Theme = ScreenWithHint("screenoptionsgraphics");
  TScreenOptionsGraphics Graphics(Theme.get());
  Graphics.Show(true);
  Key(Graphics, Keys::Right);  // resolution
  Key(Graphics, Keys::Down);
  Key(Graphics, Keys::Left);  // full screen off
  EXPECT_TRUE(Graphics.RestartHintShown());
  Key(Graphics, Keys::Escape);
  EXPECT_EQ(RestartQuestions, 1);
  EXPECT_FALSE(fs::exists(ConfigFile()));
  Graphics.ActionRevertChanges();
  EXPECT_EQ(Options->Settings.Resolution, 0);
  EXPECT_EQ(Options->Settings.FullScreen, 1);
  // Without a restart condition, leaving saves.
  Key(Graphics, Keys::Escape);
  EXPECT_EQ(RestartQuestions, 1);
  EXPECT_NE(Config().find("Resolution=800x600"), std::string::npos) << Config();
}

TEST_F(ScreenOptionsTest, TheBufferReachesTheAudioEngineAtOnce) {
  std::vector<int> Sizes;
  OptionsHooks().SetBufferSize = [&](int AMs) { Sizes.push_back(AMs); };
  TScreenOptionsSound Sound(nullptr);
  Sound.Show(true);
  Key(Sound, Keys::Right);  // the microphone boost: not the buffer
  Sound.SetInteraction(Sound.FSelectBuffer);
  Key(Sound, Keys::Right);
  Key(Sound, Keys::Right);
  Key(Sound, Keys::Left);
  Key(Sound, Keys::Left);
  EXPECT_EQ(Sizes, (std::vector<int>{30, 40, 30, -1}));
}

// The calibrate button opens the overlay, which takes every key until it is closed; a measurement
// that cannot start keeps the old delay.
TEST_F(ScreenOptionsTest, CalibrationOverlayTakesTheKeysAndKeepsTheDelayWhenItFails) {
  int Started = 0;
  OptionsHooks().StartCalibration = [&](std::string& AError) -> std::unique_ptr<TCalibrationRun> {
    ++Started;
    AError = "no microphone";
    return nullptr;
  };
  auto Screen = Node("screenoptionssound", "screenoptionssound");
  TThemeElement& Samples = AddNode(*Screen, "samples", "samples");
  Samples.Data.Visible = false;
  TThemeElement& Overlay = AddNode(Samples, "calibration", "");
  AddNode(Overlay, "textstatus", "text");
  TScreenOptionsSound Sound(Screen.get());
  Sound.Show(true);
  ASSERT_EQ(Sound.Interactions.size(), 12u);  // ten selects, calibrate, exit
  EXPECT_EQ(Dump(Sound)["calibration"]["state"], "idle");
  Sound.SetInteraction(Sound.FSelectMicDelay);
  Key(Sound, Keys::Right);
  EXPECT_EQ(MicDelayMs(Options->Settings.MicDelay), 70);
  // Past the pitch detector's and the backing track's rows to the calibrate button.
  for (int Row = Sound.FSelectMicDelay; Row <= Sound.FSelectBackingTrack; ++Row) Key(Sound, Keys::Down);
  Key(Sound, Keys::Return);
  EXPECT_EQ(Started, 1);
  EXPECT_EQ(StartSounds, 1);
  const nlohmann::json Failed = Dump(Sound)["calibration"];
  EXPECT_EQ(Failed["state"], "failed") << Failed;
  EXPECT_EQ(Failed["reason"], "no microphone");
  EXPECT_EQ(Failed["setting_ms"], 0);
  const TElement* Shown = Sound.GetElement("calibration");
  ASSERT_NE(Shown, nullptr);
  EXPECT_EQ(Shown->GetElement("textstatus")->ElementData.Text, "SING_OPTIONS_SOUND_CALIBRATION_NO_DEVICE");
  // Up, Left and Return on a failure change nothing; Return and Escape close the overlay only.
  Key(Sound, Keys::Up);
  Key(Sound, Keys::Left);
  EXPECT_EQ(Sound.Interaction(), Sound.FSelectBackingTrack + 1);  // still the calibrate button
  Key(Sound, Keys::Return);
  EXPECT_EQ(Dump(Sound)["calibration"]["state"], "idle");
  EXPECT_EQ(Sound.GetElement("calibration"), nullptr);
  EXPECT_EQ(MicDelayMs(Options->Settings.MicDelay), 70);
  EXPECT_TRUE(Asked.empty());  // the screen was not left
  Key(Sound, Keys::Return);
  EXPECT_EQ(Started, 2);
  Key(Sound, Keys::Escape);
  EXPECT_TRUE(Asked.empty());
  EXPECT_EQ(Dump(Sound)["calibration"]["state"], "idle");
  // Without a theme node the measurement runs unseen.
  TScreenOptionsSound Plain(nullptr);
  Plain.Show(true);
  Plain.SetInteraction(Plain.FSelectBackingTrack + 1);  // the calibrate button, after ten selects
  Key(Plain, Keys::Return);
  EXPECT_EQ(Dump(Plain)["calibration"]["state"], "failed");
  EXPECT_EQ(Plain.GetElement("calibration"), nullptr);
}

TEST_F(ScreenOptionsTest, ThemesListTheirSkinsPreviewTheColourAndApplyItOnLeaving) {
  std::vector<std::string> SkinsAsked;
  int Previews = 0, Applied = 0;
  TOptionsHooks& H = OptionsHooks();
  H.SkinsOfTheme = [&](const std::string& ATheme) {
    SkinsAsked.push_back(ATheme);
    return ATheme == "Plain" ? std::vector<std::string>{"Plain Dark", "Plain Light"}
                             : std::vector<std::string>{"Modern"};
  };
  H.PreviewColor = [&](TScreen&) { ++Previews; };
  H.ApplyColor = [&] { ++Applied; };
  const auto Theme = ScreenWithHint("screenoptionsthemes");
  TScreenOptionsThemes Themes(Theme.get());
  Themes.Show(true);

  // Only the colour: previewed, applied on leaving and saved without a question.
  Themes.SetInteraction(Themes.FSelectColor);
  Key(Themes, Keys::Right);
  EXPECT_EQ(Previews, 1);
  EXPECT_FALSE(Themes.RestartHintShown());
  Key(Themes, Keys::Escape);
  EXPECT_EQ(Applied, 1);
  EXPECT_EQ(RestartQuestions, 0);
  EXPECT_NE(Config().find("Color=Blue"), std::string::npos) << Config();

  // A new theme lists its skins and starts at the first one; the skin then changes as usual.
  Reshow(Themes);
  Options->Settings.SkinNo = 0;
  Key(Themes, Keys::Right);
  Key(Themes, Keys::Down);
  Key(Themes, Keys::Right);
  EXPECT_EQ(SkinsAsked, std::vector<std::string>{"Plain"});
  EXPECT_EQ(Themes.Selects[static_cast<std::size_t>(Themes.FSelectSkin)]->OptionCount(), 2);
  EXPECT_EQ(Options->Settings.SkinNo, 1);
  EXPECT_TRUE(Themes.RestartHintShown());
  Key(Themes, Keys::Escape);
  EXPECT_EQ(RestartQuestions, 1);
  EXPECT_EQ(Applied, 1);

  // Declined: the old theme with its own skin list and skin.
  Themes.ActionRevertChanges();
  EXPECT_EQ(Options->Settings.ThemeI, 0);
  EXPECT_EQ(Options->Settings.SkinNo, 0);
  EXPECT_EQ(SkinsAsked.back(), "Modern");
  EXPECT_EQ(Themes.Selects[static_cast<std::size_t>(Themes.FSelectSkin)]->OptionCount(), 1);
  EXPECT_FALSE(Themes.RestartHintShown());
}

TEST_F(ScreenOptionsTest, RecordingWithoutDevicesChangesNothingThatIsSaved) {
  Options->Settings.CardList.clear();
  TScreenOptionsRecord Record(nullptr);
  Record.Show(true);
  EXPECT_EQ(Record.Selects[static_cast<std::size_t>(Record.FSelectCard)]->OptionCount(), 0);
  EXPECT_EQ(Record.Selects[static_cast<std::size_t>(Record.FSelectInput)]->OptionCount(), 0);
  // Every select, both ways: nothing breaks and no device appears.
  for (int I = 0; I < 4; ++I) {
    Record.SetInteraction(I);
    Key(Record, Keys::Right);
    Key(Record, Keys::Left);
    Key(Record, Keys::Right);
  }
  EXPECT_EQ(Options->Settings.Card, 0);
  EXPECT_TRUE(Options->Settings.CardList.empty());
  Key(Record, Keys::Escape);
  EXPECT_EQ(Asked, std::vector<std::string>{"screenoptions"});
  EXPECT_EQ(Config().find("DeviceName"), std::string::npos) << Config();
  EXPECT_EQ(Config().find("ChannelL"), std::string::npos) << Config();
}

TEST_F(ScreenOptionsTest, RecordingDevicesBindTheirChannelsAndConflictsKeepTheScreen) {
  Options->FillSoundCards({"Mic A", "Mic B"});
  TOptionsHooks& H = OptionsHooks();
  H.SoundCards = [] { return std::vector<std::string>{"Mic A", "Mic B"}; };
  H.SoundCardInputs = [](int ACard) {
    return ACard == 0 ? std::vector<std::string>{"Default"} : std::vector<std::string>{"Line", "Front"};
  };
  int Code = 0;
  H.TestRecordConfiguration = [&](int& ACard1, int& ACard2, int& APlayer) {
    ACard1 = 0;
    ACard2 = 1;
    APlayer = 2;
    return Code;
  };
  TScreenOptionsRecord Record(nullptr);
  Record.Show(true);
  Key(Record, Keys::Right);  // the second device
  EXPECT_EQ(Options->Settings.Card, 1);
  EXPECT_EQ(Record.Selects[static_cast<std::size_t>(Record.FSelectInput)]->OptionCount(), 2);
  Key(Record, Keys::Down);
  Key(Record, Keys::Right);  // its second input
  Key(Record, Keys::Down);
  Key(Record, Keys::Right);
  Key(Record, Keys::Right);  // player 2 on its left channel
  EXPECT_EQ(Options->Settings.CardList[1].Input, 1);
  EXPECT_EQ(Options->Settings.CardList[1].ChannelL, 2);
  EXPECT_EQ(Options->Settings.CardList[0].ChannelL, 0);

  Code = 1;
  Key(Record, Keys::Escape);
  EXPECT_EQ(Record.Console(),
            "SING_DEBUG_RECORD_CONFIGURATION_ERROR: SING_DEBUG_RECORD_CONFIGURATION_ERROR_SAME_CHANNELS_1 \"Mic A\" "
            "SING_DEBUG_RECORD_CONFIGURATION_ERROR_SAME_CHANNELS_2 2");
  Code = 2;
  Key(Record, Keys::Escape);
  EXPECT_EQ(Record.Console(),
            "SING_DEBUG_RECORD_CONFIGURATION_ERROR: SING_DEBUG_RECORD_CONFIGURATION_ERROR_MULTI_SAME_CHANNELS_1 "
            "\"Mic A\" SING_DEBUG_RECORD_CONFIGURATION_ERROR_MULTI_SAME_CHANNELS_2 \"Mic B\" "
            "SING_DEBUG_RECORD_CONFIGURATION_ERROR_MULTI_SAME_CHANNELS_3 2");
  EXPECT_TRUE(Asked.empty());
  EXPECT_FALSE(fs::exists(ConfigFile()));

  Code = 0;
  Key(Record, Keys::Escape);
  EXPECT_EQ(Asked, std::vector<std::string>{"screenoptions"});
  EXPECT_NE(Config().find("DeviceName2=Mic B\nInput2=1\nChannelL2=2\n"), std::string::npos) << Config();
  // Shown again: the console is cleared.
  Reshow(Record);
  EXPECT_EQ(Record.Console(), "");
}

TEST_F(ScreenOptionsTest, TheMenuLeadsToEachScreenAndSavesWhenLeft) {
  TScreenOptions Menu(nullptr);
  Menu.Show(true);
  ASSERT_EQ(Menu.Interactions.size(), 8u);
  const char* Screens[] = {"screenoptionsgame",   "screenoptionsgraphics", "screenoptionssound",  "screenoptionslyrics",
                           "screenoptionsthemes", "screenoptionsrecord",   "screenoptionsnetwork"};
  for (int I = 0; I < 7; ++I) {
    Menu.SetInteraction(I);
    Key(Menu, Keys::Return);
    EXPECT_EQ(Asked.back(), Screens[I]);
  }
  // The arrows step through the buttons (the theme names no targets).
  Menu.SetInteraction(0);
  Key(Menu, Keys::Right);
  Key(Menu, Keys::Down);
  EXPECT_EQ(Menu.Interaction(), 2);
  Key(Menu, Keys::Left);
  EXPECT_EQ(Menu.Interaction(), 1);
  EXPECT_FALSE(fs::exists(ConfigFile()));
  Key(Menu, Keys::Escape);
  EXPECT_EQ(Asked.back(), "screenmain");
  EXPECT_TRUE(fs::exists(ConfigFile()));
  EXPECT_EQ(BackSounds, 1);
  EXPECT_FALSE(Key(Menu, Keys::F1 + 3, 0x0100));
}

}  // namespace

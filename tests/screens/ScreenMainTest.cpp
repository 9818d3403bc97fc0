#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ScreenTestUtil.h"
#include "app/platform/KeyCodes.h"
#include "screens/main/ScreenMain.h"
#include "tests/app/TempDir.h"
#include "ui/theme/Themes.h"

namespace {

// The menu's keys and actions against stand-in hooks (no theme: the keys still act).
class ScreenMainTest : public testing::Test {
 protected:
  ScreenMainTest() {
    TMainMenuHooks& H = MainMenuHooks();
    H = TMainMenuHooks{};
    // Confirm decides whether quitting first asks.
    H.QuitConfirmation = [this] { return Confirm; };
    H.ShowQuitPopup = [this] { ++QuitQuestions; };
    H.ShowRestartPopup = [this] { ++RestartQuestions; };
    H.ShowHelp = [this](int APage) { HelpPage = APage; };
    H.SongCount = [this] { return Songs; };
    H.ScreenByType = [this](TScreenId AId) -> TScreen* {
      Asked.push_back(ScreenThemeType(AId));
      return nullptr;
    };
    H.PlayStart = [this] { ++StartSounds; };
    H.NewVersion = [this] { return Version; };
  }
  ~ScreenMainTest() override { MainMenuHooks() = TMainMenuHooks{}; }
  // Sends a key press; releases go through ParseKeyboard directly.
  bool Key(int AKey, std::uint16_t AModifiers = 0) { return Menu.ParseKeyboard(AKey, 0, true, AModifiers); }

  TRecordingBackend Backend;
  TScreenMain Menu{nullptr};
  bool Confirm = true;
  int QuitQuestions = 0, RestartQuestions = 0, HelpPage = -1, Songs = 0, StartSounds = 0;
  std::string Version;
  std::vector<std::string> Asked;
};

TEST_F(ScreenMainTest, EscapeAsksFirstOnlyWhileConfirmationIsOn) {
  // With confirmation on, Escape shows the quit popup and keeps the program running.
  EXPECT_TRUE(Key(Keys::Escape));
  EXPECT_EQ(QuitQuestions, 1);
  Confirm = false;
  EXPECT_FALSE(Key(Keys::Backspace));  // false: the game quits at once
  EXPECT_EQ(QuitQuestions, 1);
}

TEST_F(ScreenMainTest, AltF4QuitsF4AloneDoesNothingAndReleasesAreIgnored) {
  // 0x0100 marks Alt: Alt+F4 returns false to quit, F4 alone is swallowed.
  EXPECT_FALSE(Key(Keys::F1 + 3, 0x0100));
  EXPECT_TRUE(Key(Keys::F1 + 3));
  EXPECT_TRUE(Menu.ParseKeyboard(Keys::Escape, 0, false, 0));
  EXPECT_EQ(QuitQuestions, 0);
}

TEST_F(ScreenMainTest, HelpRestartAndActionsWithoutTheirScreens) {
  Key(Keys::F1);
  EXPECT_EQ(HelpPage, 1);
  // 'r' with modifier 0x0040 asks about a restart; plain 'r' does not.
  Key('r', 0x0040);
  EXPECT_EQ(RestartQuestions, 1);
  Key('r');
  EXPECT_EQ(RestartQuestions, 1);

  // Without songs sing does not even look for its screen; options does, finds none and stays.
  Menu.ActionSing();
  EXPECT_TRUE(Asked.empty());
  Songs = 3;
  Menu.ActionSing();
  Menu.ActionOptions();
  // Sing goes through the set-up screens when they exist, else to the song selection.
  EXPECT_EQ(Asked, (std::vector<std::string>{"screenmode", "screensong", "screenoptions"}));
  EXPECT_EQ(StartSounds, 0);
}

TEST_F(ScreenMainTest, TheNoticePicksUpTheVersionCheckWhenItArrives) {
  nlohmann::json State;
  Menu.Show(true);
  Menu.DumpState(State);
  EXPECT_EQ(State["main_notice"], "");
  Version = "9.9.9";
  // The version arrives after Show; the next Model picks it up into the notice.
  Menu.Model(0.05f);
  Menu.DumpState(State);
  EXPECT_EQ(State["main_notice"], "SING_MAIN_UPDATE_1 9.9.9 SING_MAIN_UPDATE_2");
}

TEST_F(ScreenMainTest, AThemeWithoutTheSingButtonKeepsEveryOtherButtonsAction) {
  TTempDir Temp("main-theme");
  ASSERT_TRUE(WriteThemeWithout(Temp.Path() / "Modern.ini", {"[MainButtonSolo]"}));
  Themes = std::make_unique<TThemes>();
  ASSERT_TRUE(Themes->LoadThemeFile((Temp.Path() / "Modern.ini").string(), 0));
  TScreenMain Themed(nullptr);
  // Themes is reset after construction, so the buttons read then must stay usable.
  Themes.reset();
  ASSERT_EQ(Themed.Button.size(), 3u);
  Songs = 3;
  // With the sing button gone, the first button is the jukebox.
  EXPECT_EQ(Themed.Text[static_cast<std::size_t>(Themed.FTextDescription)]->TextFull(), "SING_MAIN_JUKEBOX");
  Themed.ParseKeyboard(Keys::Return, 0, true, 0);
  Themed.ParseKeyboard(Keys::Down, 0, true, 0);
  EXPECT_EQ(Themed.Text[static_cast<std::size_t>(Themed.FTextDescription)]->TextFull(), "SING_GAME_OPTIONS");
  Themed.ParseKeyboard(Keys::Return, 0, true, 0);
  EXPECT_EQ(Asked, (std::vector<std::string>{"screenjukebox", "screenoptions"}));
  Themed.ParseKeyboard(Keys::Down, 0, true, 0);
  Confirm = false;
  // Confirm is off, so the quit button's Return returns false.
  EXPECT_FALSE(Themed.ParseKeyboard(Keys::Return, 0, true, 0)) << "the last button quits";
}

}  // namespace

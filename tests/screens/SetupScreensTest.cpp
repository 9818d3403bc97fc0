/*
 * Drives the set-up screens (mode, microphone count, player count, names, level and now playing)
 * on the shipped Modern theme by feeding keys and mouse events, then checks the global GameMode,
 * Options and Profile. The fixture sets up the global theme, options, four profiles and game mode,
 * and replaces the set-up hooks with counters and a recorder. Sounds, notices and song-list resets
 * are therefore seen as counts, and screen changes as theme type names in Asked. Screens are built
 * with no theme node and read their layout from the loaded theme; Reshow stands in for leaving a
 * screen and coming back, which is how these tests make a screen pick up a changed game mode.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ScreenTestUtil.h"
#include "app/Options.h"
#include "app/platform/KeyCodes.h"
#include "app/profiles/Profile.h"
#include "screens/setup/ScreenCount.h"
#include "screens/setup/ScreenLevel.h"
#include "screens/setup/ScreenMode.h"
#include "screens/setup/ScreenName.h"
#include "screens/setup/NameRules.h"
#include "screens/setup/ScreenNowPlaying.h"
#include "sing/GameMode.h"
#include "tests/app/TempDir.h"
#include "ui/theme/Themes.h"

namespace {

// The set-up screens on the shipped theme, with profiles in a temporary folder and stand-in hooks
// that record the sounds and the screens asked for.
class SetupScreensTest : public testing::Test {
 protected:
  // Themes, Options, Profile and GameMode are program-wide objects, not fixture members; the
  // fixture creates them here and releases them in the destructor.
  SetupScreensTest() {
    Themes = std::make_unique<TThemes>();
    EXPECT_TRUE(Themes->LoadThemeFile(std::string(CANTOVO_DATA) + "/Themes/Modern.ini", 0));
    Options = std::make_unique<TOptions>();
    Options->SetPath(Temp.Path().string());
    // Every slot starts at -1, so the names screen has to hand out profiles from scratch: Anna and
    // Ben for two players.
    Options->Settings.ProfileNum.fill(-1);
    Profile = std::make_unique<TProfile>((Temp.Path() / "Profiles").string());
    Profile->SetPlayerSlots(Options->Settings.ProfileNum);
    for (const char* Name : {"Anna", "Ben", "Cleo", "Dan"}) EXPECT_TRUE(Profile->CreateProfile(Name));
    Profile->LoadProfiles();
    GameMode = std::make_unique<TGameMode>();
    TSetupHooks& H = SetupHooks();
    H = TSetupHooks{};
    H.PlayStart = [this] { ++StartSounds; };
    H.PlayBack = [this] { ++BackSounds; };
    H.Beep = [this] { ++Beeps; };
    H.ShowOptionNotAvailable = [this] { ++NotAvailable; };
    // Songs starts at 1 so the now-playing screen can continue, unless a test sets it to 0.
    H.SongCount = [this] { return Songs; };
    H.ResetSongSelection = [this] { ++Resets; };
    H.ScreenByType = [this](TScreenId AId) -> TScreen* {
      Asked.push_back(ScreenThemeType(AId));
      return nullptr;
    };
  }
  // The hooks are cleared before the objects they reach, and then those objects are released in
  // the reverse order of their creation.
  ~SetupScreensTest() override {
    SetupHooks() = TSetupHooks{};
    GameMode.reset();
    Profile.reset();
    Options.reset();
    Themes.reset();
  }
  static bool Key(TScreen& AScreen, int AKey, std::uint32_t AChar = 0, std::uint16_t AModifiers = 0) {
    return AScreen.ParseKeyboard(AKey, AChar, true, AModifiers);
  }
  static void Type(TScreen& AScreen, const std::string& AText) {
    // The lower-cased character serves as the key code and the original as the typed character, so
    // "A" arrives as key 'a' with character 'A'.
    for (char C : AText) Key(AScreen, std::tolower(static_cast<unsigned char>(C)), static_cast<unsigned char>(C));
  }
  // Shown again, as after a fade away and back.
  static void Reshow(TScreen& AScreen) {
    AScreen.Hide(true);
    AScreen.Show(true);
  }
  // Returns an empty string when nothing was requested, so a check on Last never reads from an
  // empty list.
  std::string Last() const { return Asked.empty() ? std::string() : Asked.back(); }
  static nlohmann::json Dump(const TScreen& AScreen) {
    nlohmann::json State;
    AScreen.DumpState(State);
    return State["setup"];
  }
  std::vector<std::string> ProfileNames() const {
    std::vector<std::string> Names;
    for (const TProfileEntry& E : Profile->Profile) Names.push_back(E.Name);
    return Names;
  }
  // The names screen shown for APlayers players of a normal game.
  void ShowNames(TScreenName& AScreen, int APlayers) {
    // Microphones, singers and players get the same count, so the names screen shows one name per
    // player of a normal game.
    GameMode->SetMode(gmModeNormal);
    GameMode->SetMicrophones(APlayers);
    GameMode->SetSingers(APlayers);
    GameMode->SetPlayers(APlayers);
    Reshow(AScreen);
  }

  TWidgetTypes Types;
  TRecordingBackend Backend;
  TTempDir Temp{"setup-screens"};
  int StartSounds = 0, BackSounds = 0, Beeps = 0, NotAvailable = 0, Songs = 1, Resets = 0;
  std::vector<std::string> Asked;
};

TEST_F(SetupScreensTest, ModeScreenChoosesTheModeOrShowsTheNotice) {
  TScreenMode Mode(nullptr);
  ASSERT_EQ(Mode.Button.size(), 3u);
  // The first button is the normal mode, which goes on to the microphone count.
  Key(Mode, Keys::Return);
  EXPECT_EQ(GameMode->Mode(), gmModeNormal);
  EXPECT_EQ(Last(), "screenmicrophonecount");
  Key(Mode, Keys::Down);
  Key(Mode, Keys::Return);
  EXPECT_EQ(GameMode->Mode(), gmModeParty);
  Key(Mode, Keys::Right);
  Asked.clear();
  // Right from Party reaches Tournament, which only shows the not-available notice.
  Key(Mode, Keys::KPEnter);
  EXPECT_EQ(NotAvailable, 1);
  EXPECT_TRUE(Asked.empty()) << "tournaments have no chain";
  // The start sound played for normal and for party, not for the tournament.
  EXPECT_EQ(StartSounds, 2);
  Key(Mode, Keys::Escape);
  EXPECT_EQ(Last(), "screenmain");
  EXPECT_EQ(BackSounds, 1);
  // ParseKeyboard gives false for F4 with modifier bits 0x0100 and true for F4 alone.
  EXPECT_FALSE(Key(Mode, Keys::F1 + 3, 0, 0x0100));
  EXPECT_TRUE(Key(Mode, Keys::F1 + 3));
}

TEST_F(SetupScreensTest, MicrophoneCountSetsSingersAndPlayers) {
  TScreenMicrophoneCount Mics(nullptr);
  Reshow(Mics);
  // Normal mode uses layout "1To6No5": five buttons, 1, 2, 3, 4 and 6.
  ASSERT_EQ(Mics.Button.size(), 5u);
  EXPECT_EQ(Mics.ButtonText(4), "6");
  // 1, 2, 3, 4: the fourth button.
  for (int I = 0; I < 3; ++I) Key(Mics, Keys::Right);
  EXPECT_EQ(Dump(Mics)["selected"], "4");
  Key(Mics, Keys::Return);
  // One choice sets microphones, singers and players alike.
  EXPECT_EQ(GameMode->Microphones(), 4);
  EXPECT_EQ(GameMode->Singers(), 4);
  EXPECT_EQ(GameMode->Players(), 4);
  EXPECT_EQ(Last(), "screenname");
  // Unlike the mode screen, this one plays no start sound.
  EXPECT_EQ(StartSounds, 0);

  GameMode->SetMode(gmModeParty);
  Reshow(Mics);
  // Party uses "1To3", so there are three buttons.
  ASSERT_EQ(Mics.Button.size(), 3u);
  EXPECT_EQ(Dump(Mics)["selected"], "1") << "the focus starts on the first button again";
  Key(Mics, Keys::Left);  // wraps to 3
  Key(Mics, Keys::Return);
  EXPECT_EQ(GameMode->Singers(), 3);
  EXPECT_EQ(Last(), "screenplayercount");
  Key(Mics, Keys::Escape);
  EXPECT_EQ(Last(), "screenmode");
}

TEST_F(SetupScreensTest, PlayerCountOffersMorePlayersThanSingers) {
  TScreenPlayerCount Count(nullptr);
  GameMode->SetMode(gmModeParty);
  GameMode->SetMicrophones(2);
  GameMode->SetSingers(2);
  Reshow(Count);
  // Two singers give layout "3To6": four buttons, from 3 to 6.
  ASSERT_EQ(Count.Button.size(), 4u);
  EXPECT_EQ(Count.ButtonText(0), "3");
  EXPECT_EQ(Count.ButtonText(3), "6");
  Key(Count, Keys::Right);
  Key(Count, Keys::Return);
  EXPECT_EQ(GameMode->Players(), 4);
  EXPECT_EQ(Last(), "screenname");
  GameMode->SetSingers(6);
  Reshow(Count);
  // Six singers leave no larger player count and so no buttons, yet Backspace still goes back.
  EXPECT_TRUE(Count.Button.empty());
  Key(Count, Keys::Backspace);
  EXPECT_EQ(Last(), "screenmicrophonecount");
}

TEST_F(SetupScreensTest, NamesScreenShowsProfilesAndTypesIntoThem) {
  TScreenName Names(nullptr);
  ShowNames(Names, 2);
  // With all slots at -1 the players get the first free profiles, Anna and Ben.
  EXPECT_EQ(Dump(Names)["players"], (nlohmann::json{"Anna", "Ben"}));
  Type(Names, "A/\"?*");  // the forbidden characters are refused as typed
  EXPECT_EQ(Names.ButtonText(0), "AnnaA");
  // The edit shows up in the profile's NewName; Return then also sets its Name, the names in
  // Options and the game's player entries.
  Key(Names, Keys::Backspace);
  Key(Names, Keys::Backspace);
  EXPECT_EQ(Names.ButtonText(0), "Ann");
  EXPECT_EQ(Profile->Profile[0].NewName, "Ann");
  // Ctrl with a character is consumed: nothing typed, and the game goes on.
  EXPECT_TRUE(Key(Names, 'x', 'x', 0x40));
  EXPECT_EQ(Names.ButtonText(0), "Ann");
  Key(Names, Keys::Return);
  EXPECT_EQ(Last(), "screenlevel");
  EXPECT_EQ(Options->Settings.Name[0], "Ann");
  EXPECT_EQ(Options->Settings.Name[1], "Ben");
  EXPECT_EQ(Profile->Profile[0].Name, "Ann");
  EXPECT_EQ(GameMode->PlayersAll().at(1).Name, "Ben");
  EXPECT_EQ(GameMode->PlayersAll().at(1).ID, 1);
}

TEST_F(SetupScreensTest, LockedProfilesIgnoreTypingAndDeletion) {
  Profile->Profile[0].Locked = true;
  TScreenName Names(nullptr);
  ShowNames(Names, 1);
  // On a locked profile, typed letters, Backspace and F8 all leave the name and the delete state
  // as they were.
  Type(Names, "x");
  Key(Names, Keys::Backspace);
  Key(Names, Keys::F1 + 7);
  EXPECT_FALSE(Names.DeletingProfile());
  EXPECT_EQ(Names.ButtonText(0), "Anna");
}

TEST_F(SetupScreensTest, DuplicateNamesCannotContinue) {
  TScreenName Names(nullptr);
  ShowNames(Names, 2);
  // Player 0 renames "Anna" to "ben": the letter case counts, so it still passes the check.
  for (int I = 0; I < 4; ++I) Key(Names, Keys::Backspace);
  Type(Names, "ben");
  EXPECT_EQ(Names.ButtonText(0), "ben");
  Key(Names, Keys::Backspace);
  Key(Names, Keys::Backspace);
  Key(Names, Keys::Backspace);
  // The second rename, "Ben", matches player 1 exactly.
  Type(Names, "Ben");
  Asked.clear();
  Key(Names, Keys::Return);
  EXPECT_EQ(Beeps, 1);
  EXPECT_EQ(Names.ConsoleText(), "SING_PROFILE_SELECT_DUPLICATED");
  EXPECT_TRUE(Asked.empty()) << "the screen stays";
  // The theme's right key moves to the next player, whose name then changes.
  Key(Names, Keys::Right);
  // Interaction 1 is player 1's button.
  EXPECT_EQ(Names.Interaction(), 1);
  Type(Names, "x");
  // "Benx" no longer matches, so Return continues.
  Key(Names, Keys::Return);
  EXPECT_EQ(Last(), "screenlevel");
}

TEST_F(SetupScreensTest, DeleteNeedsF8ThenReturnAndKeepsTheLastProfile) {
  TScreenName Names(nullptr);
  ShowNames(Names, 1);
  // Slot 0 now points at index 2, Cleo, which the reshow picks up.
  Options->Settings.ProfileNum[0] = 2;  // Cleo
  Reshow(Names);
  EXPECT_EQ(Names.ButtonText(0), "Cleo");
  Key(Names, Keys::F1 + 7);
  EXPECT_EQ(Names.ConsoleText(), "SING_PROFILE_REMOVE_CONFIRM");
  Key(Names, Keys::Down);  // any other key cancels
  Key(Names, Keys::Return);
  EXPECT_EQ(Profile->GetProfilesCount(), 4);
  // Asked is cleared so the later check sees only what the deletion requests.
  Asked.clear();
  Names.InteractKey(-1);  // no meaning: nothing happens
  Options->Settings.ProfileNum[0] = 2;
  Reshow(Names);
  Key(Names, Keys::F1 + 7);
  Key(Names, Keys::Return);
  EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"Anna", "Ben", "Dan"}));
  EXPECT_EQ(Names.ButtonText(0), "Ben") << "the profile before the deleted one";
  EXPECT_TRUE(Asked.empty()) << "a deletion does not continue";
  Options->Settings.ProfileNum[0] = 0;
  Reshow(Names);
  Key(Names, Keys::F1 + 7);
  Key(Names, Keys::Return);
  EXPECT_EQ(Names.ButtonText(0), "Dan") << "the first deleted: the last one";
  // From Ben and Dan, deleting Dan leaves one profile; the next F8 and Return are then refused.
  Key(Names, Keys::F1 + 7);
  Key(Names, Keys::Return);
  Key(Names, Keys::F1 + 7);
  Key(Names, Keys::Return);
  EXPECT_EQ(Profile->GetProfilesCount(), 1) << "the last profile cannot be deleted";
  EXPECT_EQ(Names.ButtonText(0), ProfileNames()[0]);
}

TEST_F(SetupScreensTest, NewProfileAndProfileSteppingWrap) {
  TScreenName Names(nullptr);
  ShowNames(Names, 1);
  // F5 creates a fifth profile at index 4, shows it on the focused button and stores 4 in the
  // player's slot.
  Key(Names, Keys::F1 + 4);
  EXPECT_EQ(Profile->GetProfilesCount(), 5);
  EXPECT_EQ(Names.ButtonText(0), Profile->Profile[4].Name);
  EXPECT_EQ(Options->Settings.ProfileNum[0], 4);
  Names.ParseMouseScroll(-1, false);  // down: the next profile, wrapping to the first
  EXPECT_EQ(Names.ButtonText(0), "Anna");
  // The second argument reverses the step, wrapping from Anna back to index 4.
  Names.ParseMouseScroll(-1, true);
  EXPECT_EQ(Names.ButtonText(0), Profile->Profile[4].Name);
}

TEST_F(SetupScreensTest, MorePlayersThanProfilesGetNewOnes) {
  TScreenName Names(nullptr);
  // Six players with four profiles: two profiles are created so every player has one, each with a
  // different name.
  ShowNames(Names, 6);
  ASSERT_EQ(Names.Button.size(), 6u);
  EXPECT_EQ(Profile->GetProfilesCount(), 6);
  const nlohmann::json Players = Dump(Names)["players"];
  EXPECT_EQ(Players[3], "Dan");
  EXPECT_EQ(Players[4], Profile->Profile[4].Name);
  EXPECT_NE(Players[4], Players[5]);
  // Five players: three above, two below.
  ShowNames(Names, 5);
  EXPECT_FLOAT_EQ(Names.Button[3]->FThemeButton.Y, 470);
  EXPECT_FLOAT_EQ(Names.Button[3]->FThemeButton.XS, -110);
  EXPECT_FLOAT_EQ(Names.Button[0]->FThemeButton.Y, 400);
}

TEST_F(SetupScreensTest, LevelScreenRemembersAndSetsTheDifficulty) {
  TScreenLevel Level(nullptr);
  Options->Settings.Difficulty = 2;
  GameMode->SetMode(gmModeNormal);
  Reshow(Level);
  // The remembered difficulty 2 puts the focus on the third button.
  EXPECT_EQ(Level.Interaction(), 2);
  Key(Level, Keys::Right);
  Key(Level, Keys::Return);
  EXPECT_EQ(Options->Settings.Difficulty, 3);
  // Option value 3 comes out as the dynamic difficulty in the game mode.
  EXPECT_EQ(GameMode->Difficulty, gmDifficultyDynamic);
  EXPECT_EQ(Resets, 1);
  EXPECT_EQ(Last(), "screensong");
  GameMode->SetMode(gmModeParty);
  // Party goes to now playing without resetting the song selection again.
  Key(Level, Keys::Return);
  EXPECT_EQ(Last(), "screennowplaying");
  EXPECT_EQ(Resets, 1);
  Key(Level, Keys::Escape);
  EXPECT_EQ(Last(), "screenname");
}

// Typing into a made-up name replaces it; typing on adds; an empty name cannot continue.
TEST_F(SetupScreensTest, TypingReplacesAMadeUpNameAndAnEmptyNameIsRefused) {
  TScreenName Names(nullptr);
  ShowNames(Names, 5);
  // Five players with four profiles give player 4 a generated name.
  ASSERT_TRUE(IsGeneratedName(Names.ButtonText(4))) << Names.ButtonText(4);
  Names.SetInteraction(4);
  // The first key on a generated name replaces it, and later keys append.
  Type(Names, "Al");
  EXPECT_EQ(Names.ButtonText(4), "Al");
  Type(Names, "ice");
  EXPECT_EQ(Names.ButtonText(4), "Alice");
  // Five Backspaces empty "Alice".
  for (int I = 0; I < 5; ++I) Key(Names, Keys::Backspace);
  EXPECT_EQ(Names.ButtonText(4), "");
  Asked.clear();
  Key(Names, Keys::Return);
  EXPECT_EQ(Names.ConsoleText(), "SING_PROFILE_NAME_EMPTY");
  EXPECT_EQ(Beeps, 1);
  EXPECT_TRUE(Asked.empty()) << "the screen stays";
  // A real name is added to, as before.
  Names.SetInteraction(0);
  Type(Names, "x");
  EXPECT_EQ(Names.ButtonText(0), "Annax");

  // Only the exact "New Plr " prefix followed by exactly three digits counts as generated.
  const struct {
    const char* Name;
    bool Generated;
  } Cases[] = {{"New Plr 001", true}, {"New Plr 12", false}, {"New Plr 0012", false}, {"new plr 001", false},
               {"New Plr 00a", false}, {"Anna", false}};
  for (const auto& C : Cases) EXPECT_EQ(IsGeneratedName(C.Name), C.Generated) << C.Name;
}

TEST_F(SetupScreensTest, F5WithoutAFocusedNameMakesNoProfile) {
  TScreenName Names(nullptr);
  ShowNames(Names, 2);
  const auto Before = Options->Settings.ProfileNum;
  // With no button focused, F5 is still consumed but creates nothing and leaves the slots as they
  // were.
  Names.SelInteraction = -1;
  EXPECT_TRUE(Key(Names, Keys::F1 + 4));
  EXPECT_EQ(Profile->GetProfilesCount(), 4);
  EXPECT_EQ(Options->Settings.ProfileNum, Before);
}

// A theme that leaves out the first button of the mode and level screens: every other button
// keeps its own action (the first button shown is "Party", and "Medium" records Medium).
TEST_F(SetupScreensTest, AThemeWithoutAButtonShiftsNoOtherButtonsAction) {
  const auto File = Temp.Path() / "Modern.ini";
  ASSERT_TRUE(WriteThemeWithout(File, {"[ModeButtonNormal]", "[LevelButtonEasy]"}));
  // The global themes are replaced by the cut-down file; screens built after this read it.
  Themes = std::make_unique<TThemes>();
  ASSERT_TRUE(Themes->LoadThemeFile(File.string(), 0));

  TScreenMode Mode(nullptr);
  ASSERT_EQ(Mode.Button.size(), 2u);
  // The first remaining button is Party.
  Key(Mode, Keys::Return);
  EXPECT_EQ(GameMode->Mode(), gmModeParty);
  // Down reaches Tournament, the next in line.
  Key(Mode, Keys::Down);
  Key(Mode, Keys::Return);
  EXPECT_EQ(NotAvailable, 1);

  TScreenLevel Level(nullptr);
  // Without Easy, three level buttons remain.
  ASSERT_EQ(Level.Button.size(), 3u);
  Options->Settings.Difficulty = 0;  // the last choice has no button: the focus starts on the first
  GameMode->SetMode(gmModeNormal);
  Reshow(Level);
  EXPECT_EQ(Level.Interaction(), 0);
  Key(Level, Keys::Return);
  EXPECT_EQ(Options->Settings.Difficulty, gmDifficultyMedium);
  EXPECT_EQ(GameMode->Difficulty, gmDifficultyMedium);
  // Dynamic is the third remaining button, index 2.
  Options->Settings.Difficulty = gmDifficultyDynamic;
  Reshow(Level);
  EXPECT_EQ(Level.Interaction(), 2);
}

TEST_F(SetupScreensTest, NowPlayingShowsTheRoundAndItsSingers) {
  GameMode->SetMode(gmModeParty);
  GameMode->SetMicrophones(3);
  GameMode->SetSingers(3);
  GameMode->SetPlayers(3);
  for (int I = 0; I < 3; ++I) GameMode->SetPlayerData(I, I, Profile->Profile[static_cast<std::size_t>(I)].Name);
  GameMode->ModeReady();
  TScreenNowPlaying Now(nullptr);
  Reshow(Now);
  // The round label comes out as the untranslated key, followed by round 1 over the game's round
  // count.
  EXPECT_EQ(Now.RoundText(), "SING_NOW_PLAYING_ROUND 1/" + std::to_string(GameMode->Rounds()));
  EXPECT_EQ(Dump(Now)["players"].size(), 3u);
  for (int I = 0; I < 3; ++I) {
    // FCollectionPlayer maps a player to its collection; the three players stand at the
    // NowPlayingPosition places for a count of three.
    const TThemeCollection& C = Now.Collection[static_cast<std::size_t>(Now.FCollectionPlayer[I])]->FThemeCollection;
    EXPECT_FLOAT_EQ(C.X, 150 + 250 * I);
    EXPECT_FLOAT_EQ(C.Y, 380);
  }
  // The fourth player's collection is hidden.
  EXPECT_FALSE(Now.Collection[static_cast<std::size_t>(Now.FCollectionPlayer[3])]->FThemeCollection.Visible);
  Songs = 0;
  // With no songs, Return requests no screen.
  Key(Now, Keys::Return);
  EXPECT_TRUE(Asked.empty()) << "no songs, no song selection";
  Songs = 2;
  // Escape also goes to the song selection, not back.
  Key(Now, Keys::Escape);
  EXPECT_EQ(Last(), "screensong");
  // A left click asks again, which makes two requests.
  Now.ParseMouse(maLeftDown, 5, 5);
  EXPECT_EQ(Asked.size(), 2u);
}

}  // namespace

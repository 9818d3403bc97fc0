/*
 * Checks the song selection screen, the jukebox and the song menu without a theme. The library
 * holds three songs with music files in the fixture's folder. SongsHooks are replaced so sing
 * requests collect in Sung, returns to the main menu and profile changes are counted, and the
 * microphone count is read from a field; audio goes to a recording backend. Tests press keys with
 * modifier masks and read results from the "songs" part of the dump and from the screens' text
 * elements. While the song menu is open, keys sent to the selection screen reach the menu.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../ui/WidgetTestUtil.h"
#include "SongsScreenTestUtil.h"
#include "app/platform/KeyCodes.h"
#include "screens/songs/ScreenJukebox.h"
#include "screens/songs/ScreenSong.h"
#include "screens/songs/ScreenSongMenu.h"
#include "screens/songs/SongsHooks.h"
#include "songs/library/CatSongs.h"
#include "tests/songs/SongsTestLibrary.h"

namespace {

// Modifier masks passed as ParseKeyboard's last argument.
constexpr std::uint16_t Ctrl = 0x0040, Alt = 0x0100;

// Both selection screens without a theme, on three songs, with stand-in hooks.
class ScreenSongTest : public TSongFolderTest {
 protected:
  void SetUp() override {
    TSongFolderTest::SetUp();
    ::Songs = std::make_unique<TSongs>();
    CatSongs = std::make_unique<TCatSongs>();
    FillSongs(*::Songs, {{"ABBA", "Waterloo"}, {"Beatles", "Help"}, {"Cher", "Believe"}});
    GiveMusicFiles(*::Songs, Root);
    SongsDisplay = std::make_unique<TSongsDisplay>(*CatSongs, *::Songs);
    SongsDisplay->Audio = &Audio;
    TSongsHooks& H = SongsHooks();
    H = TSongsHooks{};
    // Keeps every request so tests can check its flags and singer count.
    H.Sing = [this](TScreen&, const TSingRequest& R) { Sung.push_back(R); };
    H.BackToMain = [this](TScreen&) { ++BackToMain; };
    // Read at call time, so a test that changes Microphones affects the next call.
    H.Microphones = [this] { return Microphones; };
    H.ProfileCount = [] { return 0; };
    H.PlayerProfile = [](int) { return 0; };
    H.SetPlayerProfile = [this](int, int) { ++ProfileChanges; };
    Song = std::make_unique<TScreenSong>(nullptr);
    Jukebox = std::make_unique<TScreenJukebox>(nullptr);
    Menu = std::make_unique<TScreenSongMenu>(nullptr);
    // Only the selection screen is shown for every test; the jukebox and menu are shown by the
    // tests that use them.
    Song->Show(true);
  }
  void TearDown() override {
    Menu.reset();
    Song.reset();
    Jukebox.reset();
    SongsDisplay.reset();
    CatSongs.reset();
    ::Songs.reset();
    SongsHooks() = TSongsHooks{};
    TSongFolderTest::TearDown();
  }
  bool Key(TScreen& AScreen, int AKey, std::uint16_t AModifiers = 0, std::uint32_t AChar = 0) {
    // Key code and typed character are separate, so a test can send one without the other.
    return AScreen.ParseKeyboard(AKey, AChar, true, AModifiers);
  }
  nlohmann::json Dump(const TScreen& AScreen) {
    nlohmann::json J;
    AScreen.DumpState(J);
    return J["songs"];
  }
  std::string TextOf(const TScreenCustomSongs& AScreen, int AIndex) {
    return AScreen.Text[static_cast<std::size_t>(AIndex)]->TextFull();
  }

  TRecordingBackend Backend;
  TRecordingAudio Audio;
  std::unique_ptr<TScreenSong> Song;
  std::unique_ptr<TScreenJukebox> Jukebox;
  std::unique_ptr<TScreenSongMenu> Menu;
  std::vector<TSingRequest> Sung;
  int BackToMain = 0, Microphones = 2, ProfileChanges = 0;
};

TEST_F(ScreenSongTest, TypingFiltersBackspaceRemovesEscapeClearsBeforeLeaving) {
  Key(*Song, 'a', 0, 'a');
  Key(*Song, 'b', 0, 'b');
  Song->Model(0.05f);
  EXPECT_EQ(TextOf(*Song, Song->TextFilter), "SING_SONG_SELECTION_FILTER: ab");
  EXPECT_EQ(Dump(*Song)["filter"], "ab");
  // "ab" matches only ABBA; removing the b leaves two matches.
  EXPECT_EQ(CatSongs->GetVisibleSongsCount(), 1);
  EXPECT_EQ(Dump(*Song)["artist"], "ABBA");
  Key(*Song, Keys::Backspace);
  EXPECT_EQ(SongsDisplay->Filter().Text(), "a");
  EXPECT_EQ(CatSongs->GetVisibleSongsCount(), 2);  // "cher|believe" has no a
  // The first Escape only clears the filter; the second goes back to the main menu and counts one
  // back sound.
  Key(*Song, Keys::Escape);
  EXPECT_TRUE(SongsDisplay->Filter().Empty());
  EXPECT_EQ(BackToMain, 0);
  Key(*Song, Keys::Escape);
  EXPECT_EQ(BackToMain, 1);
  EXPECT_EQ(Audio.Backs, 1);
  // A character no key types (a Polish letter) arrives as text alone and is taken whole.
  Key(*Song, 0, 0, U'ł');
  EXPECT_EQ(SongsDisplay->Filter().Text(), "ł");
}

TEST_F(ScreenSongTest, CtrlRChoosesARandomSongWhileRAloneTypes) {
  // With Ctrl, r chooses a random song and adds nothing to the filter.
  Key(*Song, 'r', Ctrl, 'r');
  EXPECT_TRUE(SongsDisplay->Filter().Empty());
  Key(*Song, 'r', 0, 'r');
  EXPECT_EQ(SongsDisplay->Filter().Text(), "r");
}

TEST_F(ScreenSongTest, AltF4EndsTheGameOnBothScreensAndInTheMenuF4AloneDoesNot) {
  EXPECT_FALSE(Key(*Song, Keys::F1 + 3, Alt));
  EXPECT_TRUE(Key(*Song, Keys::F1 + 3));
  EXPECT_FALSE(Key(*Jukebox, Keys::F1 + 3, Alt));
  Key(*Song, Keys::Return);
  ASSERT_TRUE(Menu->Visible());
  // Alt+F4 is refused while the menu is open, and on the jukebox too.
  EXPECT_FALSE(Key(*Song, Keys::F1 + 3, Alt));
}

// A party's song menu has only "Sing", focused on opening: Return sings at once.
TEST_F(ScreenSongTest, APartysSongMenuSingsOnTheFirstReturn) {
  SongsHooks().PartyMode = [] { return true; };
  Key(*Song, Keys::Right);
  Key(*Song, Keys::Return);
  ASSERT_TRUE(Menu->Visible());
  // In party mode the menu holds only the Sing entry, and it is selected on opening.
  EXPECT_EQ(Dump(*Song)["menu"], nlohmann::json({"SING_SONG_MENU_SING"}));
  EXPECT_EQ(Menu->Selected(), 0);
  Key(*Song, Keys::Return);
  EXPECT_EQ(Sung.size(), 1u);
}

// Ctrl+Q over the song menu asks first while the quit question is on, else quits at once.
TEST_F(ScreenSongTest, CtrlQInTheSongMenuAsksBeforeItQuits) {
  int Questions = 0, Quits = 0;
  bool Confirm = true;
  SongsHooks().QuitConfirmation = [&] { return Confirm; };
  SongsHooks().ShowQuitPopup = [&] { ++Questions; };
  SongsHooks().QuitGame = [&] { ++Quits; };
  Key(*Song, Keys::Right);
  Key(*Song, Keys::Return);
  ASSERT_TRUE(Menu->Visible());
  // Returns true when the question is shown and false once it quits at once, with no second
  // question.
  EXPECT_TRUE(Key(*Song, 'q', Ctrl, 'q'));
  EXPECT_EQ(Questions, 1);
  EXPECT_EQ(Quits, 0);
  Confirm = false;
  EXPECT_FALSE(Key(*Song, 'q', Ctrl, 'q'));
  EXPECT_EQ(Questions, 1);
  EXPECT_EQ(Quits, 1);
}

TEST_F(ScreenSongTest, ConfirmOpensTheSongMenuWhoseSingChoiceStartsTheSongWithItsMusicOpen) {
  Song->Model(0.05f);
  EXPECT_TRUE(Dump(*Song)["menu"].is_null());
  Key(*Song, Keys::Right);
  // Right selects the second song (index 1) and Return opens its menu.
  Key(*Song, Keys::Return);
  EXPECT_EQ(Dump(*Song)["menu"], nlohmann::json({"SING_SONG_MENU_SING", "SING_SONG_MENU_FREEPLAY", "SING_TOP_5_CHARTS"}));
  Key(*Song, Keys::Down);
  Key(*Song, Keys::Down);
  // Three Downs stop on the last entry, 2, and two Ups come back to Sing.
  Key(*Song, Keys::Down);  // no wrap
  EXPECT_EQ(Menu->Selected(), 2);
  Key(*Song, Keys::Up);
  Key(*Song, Keys::Up);
  Key(*Song, Keys::Return);
  EXPECT_FALSE(Menu->Visible());
  ASSERT_EQ(Sung.size(), 1u);
  EXPECT_FALSE(Sung[0].ModFreeplay);
  EXPECT_TRUE(Sung[0].ModLyrics);
  // Two singers, from the Microphones field; the preview file comes from song folder 1, and audio
  // stopped at least once.
  EXPECT_EQ(Sung[0].Singers, 2);
  EXPECT_EQ(CatSongs->Selected, 1);
  EXPECT_EQ(SongsDisplay->Preview().File, (Root / "1" / "song.mp3").string());
  EXPECT_GE(Audio.Stops, 1);
}

TEST_F(ScreenSongTest, FreePlayWorksOnALoadedSongAndNotOnADisabledOne) {
  // F1 + 2 starts free play with no singers; once the entry is disabled, it starts nothing.
  Key(*Song, Keys::F1 + 2);
  ASSERT_EQ(Sung.size(), 1u);
  EXPECT_TRUE(Sung[0].ModFreeplay);
  EXPECT_EQ(Sung[0].Singers, 0);
  SongsDisplay->SelectedEntry(0)->Enabled = false;
  Key(*Song, Keys::F1 + 2);
  EXPECT_EQ(Sung.size(), 1u);
}

TEST_F(ScreenSongTest, TheJukeboxMenuPlaysTheSongWithoutScoring) {
  Jukebox->Show(true);
  Key(*Jukebox, Keys::Return);
  EXPECT_EQ(Dump(*Jukebox)["menu"], nlohmann::json({"SING_JUKEBOX_MENU_PLAY"}));
  Key(*Jukebox, Keys::Return);
  ASSERT_EQ(Sung.size(), 1u);
  EXPECT_TRUE(Sung[0].ModJukebox);
  EXPECT_FALSE(Sung[0].ModLyrics);
  // A jukebox request has no lyrics scoring and sets ScreenAfterQuit to 1.
  EXPECT_EQ(Sung[0].ScreenAfterQuit, 1);
  // The jukebox types whatever the modifiers.
  Key(*Jukebox, 'c', Ctrl, 'c');
  EXPECT_EQ(SongsDisplay->Filter().Text(), "c");
}

TEST_F(ScreenSongTest, ProfileModeWithoutProfilesStepsNothing) {
  // F1 + 1 enters profile mode; with ProfileCount at 0, Up and Down change no player's profile.
  Key(*Song, Keys::F1 + 1);
  EXPECT_TRUE(Song->ProfileMode);
  Key(*Song, Keys::Up);
  Key(*Song, Keys::Down);
  EXPECT_EQ(ProfileChanges, 0);
  Key(*Song, Keys::Return);  // both players on profile 0: duplicates keep the mode open
  EXPECT_TRUE(Song->ProfileMode);
  EXPECT_EQ(TextOf(*Song, Song->TextConsole), "SING_PROFILE_SELECT_DUPLICATED");
  // With one microphone, Escape leaves profile mode and empties the console.
  Microphones = 1;
  Key(*Song, Keys::Escape);
  EXPECT_FALSE(Song->ProfileMode);
  EXPECT_EQ(TextOf(*Song, Song->TextConsole), "");
}

// Songs copied into a song folder while the selection shows: the list is built again, the
// selected song stays selected and the notice shows in the console. Changes that came while
// another screen was current are taken when a selection screen is shown.
TEST_F(ScreenSongTest, ChangedSongsRebuildTheListKeepTheSelectionAndShowTheNotice) {
  // Selects index 1 and remembers its title to check that it stays selected after the rebuild.
  SongsDisplay->SelectSong(Song->ScreenNum(), 1, true);
  const std::string Selected = CatSongs->Entry(Song->Inter())->Header.Title;
  auto Added = MakeSong({"Aaron", "Aaa"}, 9);
  Added->Header2.Dir = (Root / "new").string();
  Added->Enabled = true;
  ::Songs->Songs.push_back(std::move(Added));
  Song->SongsChanged("1 song added");
  EXPECT_EQ(CatSongs->Entries().size(), 4u);
  EXPECT_EQ(CatSongs->Entry(Song->Inter())->Header.Title, Selected);
  EXPECT_EQ(TextOf(*Song, Song->TextConsole), "1 song added");

  // Showing the jukebox calls UpdateSongs, which drops the added song and returns the notice shown
  // in its console.
  SongsHooks().UpdateSongs = [] {
    ::Songs->Songs.pop_back();
    return std::string("1 song removed");
  };
  Jukebox->Show(true);
  EXPECT_EQ(CatSongs->Entries().size(), 3u);
  EXPECT_EQ(TextOf(*Jukebox, Jukebox->TextConsole), "1 song removed");
  // Nothing changed: no notice, and the list stays as it is.
  SongsHooks().UpdateSongs = [] { return std::string(); };
  Song->Show(true);
  EXPECT_EQ(CatSongs->Entries().size(), 3u);
}

TEST_F(ScreenSongTest, TheDumpNamesModeSelectionCoversAndPreview) {
  // A preview volume of 5 is dumped as 0.5.
  SongsDisplay->Settings.PreviewVolume = 5;
  Key(*Song, Keys::Right);
  // Right selects the second song, shown as "2/3", then eight 0.05 s ticks run the screen for 0.4
  // s before it is drawn.
  for (int I = 0; I < 8; ++I) Song->Model(0.05f);
  Song->View(0, 0);
  const nlohmann::json J = Dump(*Song);
  EXPECT_EQ(J["mode"], "roulette");
  EXPECT_EQ(J["selected"], 1);
  EXPECT_EQ(J["number"], "2/3");
  EXPECT_EQ(J["title"], "Help");
  EXPECT_EQ(J["covers"].size(), 3u);
  EXPECT_EQ(J["covers"].back()["index"], 1);
  EXPECT_EQ(J["preview"]["file"], (Root / "1" / "song.mp3").string());
  EXPECT_EQ(J["preview"]["position"], 1.5);
  EXPECT_EQ(J["preview"]["volume"], 0.5);
}

}  // namespace

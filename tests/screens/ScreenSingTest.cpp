// The sing screen without a window: a recording backend, no theme, no audio engine, a song file
// written by the test and the music clock stepped by the screen's fixed step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScreenTestUtil.h"
#include "screens/sing/ScreenSing.h"
#include "sing/GameMode.h"
#include "sing/Players.h"
#include "sing/Sing.h"
#include "songs/library/CatSongs.h"
#include "ui/display/Display.h"

namespace {

namespace fs = std::filesystem;

class ScreenSingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Display = std::make_unique<TDisplay>();
    CatSongs = std::make_unique<TCatSongs>();
    GameMode = std::make_unique<TGameMode>();
    GameMode->SetSingers(1);
    Players = std::make_unique<TPlayers>();
    TSingHooks& H = SingHooks();
    H.ScreenByType = [this](TScreenId AId) { return AId == TScreenId::Main ? &Menu : nullptr; };
    H.Notice = [this](const std::string& ANotice) { Notice = ANotice; };
    H.FixedStep = [] { return 0.1; };
    H.ShowPauseMenu = [this] { ++PauseMenus; };
    Dir = fs::temp_directory_path() / ("cantovo-screensing-" + std::to_string(::getpid()));
    fs::create_directories(Dir);
  }
  void TearDown() override {
    Sing.reset();
    SingHooks() = TSingHooks{};
    CatSongs.reset();
    GameMode.reset();
    Players.reset();
    Display.reset();
    fs::remove_all(Dir);
  }
  // Selects a song file of that text (or a missing file when empty) and shows the screen as the
  // display does at the end of its fade.
  void ShowSong(const std::string& AText) {
    Song.Header2.Dir = Dir.string();
    Song.Header2.FileName = "song.txt";
    if (!AText.empty()) std::ofstream(Dir / "song.txt") << AText;
    CatSongs->AddSong(&Song);
    CatSongs->Selected = 0;
    Sing = std::make_unique<TScreenSing>(nullptr);
    Display->ActualScreen = Sing.get();
    Sing->Show(true);
    Sing->ShowFinish();
    Sing->FShowFinish = true;
  }
  double Time() const { return Sing->Sing()->SongTime().Teraz; }

  TRecordingBackend Backend;
  TScreen Menu;
  TSong Song;
  std::unique_ptr<TScreenSing> Sing;
  std::string Notice;
  int PauseMenus = 0;
  fs::path Dir;
};

TEST_F(ScreenSingTest, ASongThatCannotBeLoadedLeavesWithANotice) {
  ShowSong("");
  EXPECT_FALSE(Sing->Loaded());
  Sing->Model(0.1f);
  EXPECT_EQ(Display->NextScreen, &Menu);  // no song selection yet: the main menu
  EXPECT_EQ(Notice, "SING_ERROR_LOADING_SONG");
  EXPECT_TRUE(Sing->FadeOut);
  // Keys and the pause do nothing without a song.
  EXPECT_TRUE(Sing->ParseKeyboard(' ', ' ', true, 0));
  EXPECT_EQ(PauseMenus, 0);
  Sing->Hide(true);
}

TEST_F(ScreenSingTest, PauseRewindsThreeSecondsButNotBeforeTheStart) {
  // Two lines at 0.2 s a beat; without music the song ends a second after its last note (4.2 s).
  ShowSong("#TITLE:T\n#ARTIST:A\n#BPM:75\n#GAP:0\n: 0 4 0 la\n- 6\n: 8 8 2 la\nE\n");
  ASSERT_TRUE(Sing->Loaded());
  EXPECT_EQ(Sing->TimeText(), "-00:04");
  for (int I = 0; I < 20; ++I) Sing->Model(0.1f);
  EXPECT_NEAR(Time(), 2.0, 1e-4);
  Sing->HandlePause();
  EXPECT_TRUE(Sing->Paused());
  EXPECT_EQ(PauseMenus, 1);
  Sing->Model(0.1f);
  EXPECT_NEAR(Time(), 2.0, 1e-4);  // nothing moves while paused
  // A second pause key while paused opens no second popup.
  Sing->ParseKeyboard('p', 'p', true, 0);
  EXPECT_EQ(PauseMenus, 1);
  Sing->HandleUnpause();
  EXPECT_FALSE(Sing->Paused());
  Sing->Model(0.1f);
  EXPECT_NEAR(Time(), 0.1, 1e-4);  // from 0, not from -1
  EXPECT_FALSE(Sing->Sing()->IsAnalyzing());
  // The song runs to its end and leaves once (with a singer: the score screen, else the menu).
  for (int I = 0; I < 60 && !Sing->FadeOut; ++I) Sing->Model(0.1f);
  EXPECT_TRUE(Sing->FadeOut);
  EXPECT_EQ(Display->NextScreen, &Menu);
  EXPECT_EQ(Sing->TimeText(), "-00:00");
  Sing->Hide(true);
}

TEST_F(ScreenSingTest, ASongOfOneLineShowsNoNextLine) {
  ShowSong("#TITLE:T\n#ARTIST:A\n#BPM:75\n#GAP:0\n: 0 4 0 la\n: 4 4 2 lu\nE\n");
  ASSERT_TRUE(Sing->Loaded());
  EXPECT_EQ(Sing->LyricsMain.Word.size(), 2u);
  EXPECT_TRUE(Sing->LyricsSub.Word.empty());
  for (int I = 0; I < 15; ++I) Sing->Model(0.1f);
  EXPECT_TRUE(Sing->LyricsSub.Word.empty());
  Sing->Hide(true);
}

}  // namespace

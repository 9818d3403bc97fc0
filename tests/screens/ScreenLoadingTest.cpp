#include <gtest/gtest.h>

#include <vector>

#include "ScreenTestUtil.h"
#include "app/platform/KeyCodes.h"
#include "screens/loading/ScreenLoading.h"

namespace {

// The loading steps against counted stand-ins for the screen registry and the songs folder.
class ScreenLoadingTest : public testing::Test {
 protected:
  ScreenLoadingTest() {
    TLoadingHooks& H = LoadingHooks();
    H = TLoadingHooks{};
    // Returns true for 43 calls, then false, which ends the screen stage.
    H.LoadNextScreen = [this] { return Steps < 43 ? (++Steps, true) : false; };
    H.ScreenLoadingProgress = [this] { return Steps / 43.0f; };
    // Reports a count and a fraction; -1 must clamp to the segment's start.
    H.LoadSongs = [this](const std::function<void(int, double)>& AProgress) {
      AProgress(1, -1.0);
      SongsStart = Loading.Progress();
      AProgress(3, 0.5);
      SongsHalf = Loading.Progress();
      SongText = Loading.ProgressText();
    };
    // Each redraw records the bar, giving the trace the first test checks.
    H.Redraw = [this] { Bars.push_back(Loading.Progress()); };
    H.Delay = [this](int AMs) { DelayMs += AMs; };
    H.MainScreen = [this] { return &MainScreen; };
    H.PlayMenuMusic = [this] { ++MusicStarts; };
  }
  ~ScreenLoadingTest() override { LoadingHooks() = TLoadingHooks{}; }

  TRecordingBackend Backend;
  TScreenLoading Loading{nullptr};
  TScreen MainScreen;
  int Steps = 0, DelayMs = 0, MusicStarts = 0;
  float SongsStart = -1, SongsHalf = -1;
  std::string SongText;
  std::vector<float> Bars;
};

TEST_F(ScreenLoadingTest, StepsMoveTheBarThroughItsSegments) {
  Loading.ShowFinish();
  // The second call loads nothing (Steps stays 43) but starts the menu music again.
  Loading.ShowFinish();  // loads once
  EXPECT_EQ(MusicStarts, 2);
  EXPECT_EQ(Steps, 43);
  ASSERT_GE(Bars.size(), 43u);
  // After the 43 screen steps the bar stands at 0.2, having risen at each.
  EXPECT_FLOAT_EQ(Bars[42], 0.2f);
  EXPECT_LT(Bars[0], Bars[1]);
  // The delays for the 43 screen steps add up to 430 ms.
  EXPECT_EQ(DelayMs, 430);
  EXPECT_FLOAT_EQ(SongsStart, 0.2f);  // -1 clamps to the segment's start
  EXPECT_FLOAT_EQ(SongsHalf, 0.4f);
  EXPECT_EQ(SongText, "SING_LOADING_LOADED 3 SING_LOADING_SONGS");
  EXPECT_FLOAT_EQ(Loading.Progress(), 1.0f);
  EXPECT_EQ(Loading.ProgressText(), "SING_LOADING_LOADING_COVERS");
}

TEST_F(ScreenLoadingTest, TheCoverStepsReportThroughTheirOwnSegments) {
  float CacheHalf = -1, CoversHalf = -1;
  LoadingHooks().RefreshCoversCache = [&](const std::function<void(float)>& AProgress) {
    AProgress(0.5f);
    CacheHalf = Loading.Progress();
  };
  LoadingHooks().LoadCovers = [&](const std::function<void(float)>& AProgress) {
    AProgress(0.5f);
    CoversHalf = Loading.Progress();
  };
  Loading.ShowFinish();
  EXPECT_FLOAT_EQ(CacheHalf, 0.7f);
  EXPECT_FLOAT_EQ(CoversHalf, 0.9f);
  EXPECT_FLOAT_EQ(Loading.Progress(), 1.0f);
}

TEST_F(ScreenLoadingTest, ProgressEntryPointsClamp) {
  // 1.5 clamps to the end of the cover segment, 1.0.
  Loading.SetLoadingCoverProgress(1.5f);
  EXPECT_FLOAT_EQ(Loading.Progress(), 1.0f);
  Loading.SetLoadingSongsProgress(-1);
  EXPECT_FLOAT_EQ(Loading.Progress(), 0.2f);
  Loading.SetRefreshCoversCacheProgress(0.5f);
  EXPECT_FLOAT_EQ(Loading.Progress(), 0.7f);
}

TEST_F(ScreenLoadingTest, KeysAndClicksDoNothing) {
  // Unlike the main menu, even Alt+F4 is swallowed here; no key starts any loading.
  for (int Key : {Keys::Escape, Keys::Return, Keys::F1 + 3})
    EXPECT_TRUE(Loading.ParseKeyboard(Key, 0, true, 0x0100)) << Key;
  EXPECT_TRUE(Loading.ParseMouse(maRightDown, 1, 1));
  EXPECT_EQ(Steps, 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "video/VideoGeometry.h"
#include "video/VideoTiming.h"

namespace {

TEST(VideoTiming, SeekLandsThreeSecondsEarlyNeverBeforeTheStart) {
  struct TCase {
    double Seconds, Rate;
    std::int64_t Position;
  };
  const TCase Cases[] = {
      {2, 25, 0},  {10, 25, 175},       {3, 25, 0}, {3.5, 1000, 500},
      {-4, 25, 0}, {10, 90000, 630000}, {0, 25, 0}, {std::numeric_limits<double>::quiet_NaN(), 25, 0},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(SeekPosition(C.Seconds, C.Rate), C.Position) << C.Seconds << " s at " << C.Rate;
}

TEST(VideoTiming, UpdateTargetRoundsDownWithATinyLead) {
  EXPECT_EQ(UpdateTarget(2.0, 25), 50);
  EXPECT_EQ(UpdateTarget(1.998, 25), 50);  // 49.95 + 0.05
  EXPECT_EQ(UpdateTarget(1.99, 25), 49);
  EXPECT_EQ(UpdateTarget(0.5, 1000), 500);
  EXPECT_EQ(UpdateTarget(-1.0, 25), -25);
  EXPECT_EQ(UpdateTarget(std::numeric_limits<double>::infinity(), 25), 0);
}

TEST(VideoTiming, VideoGapShiftsTheVideoBothWays) {
  EXPECT_DOUBLE_EQ(VideoTime(10, 2.5), 12.5);
  EXPECT_DOUBLE_EQ(VideoTime(10, -2.5), 7.5);
  // Before a negative gap is used up the video has not started: the time stays negative.
  EXPECT_DOUBLE_EQ(VideoTime(1, -2.5), -1.5);
}

TEST(VideoTiming, CatchUpSeeksOnlyBeyondTwoSecondsAndAfterThePreroll) {
  struct TCase {
    std::int64_t Reached, Target, SeekTarget;
    bool Seeks;
  };
  const TCase Cases[] = {
      {100, 150, 0, false},    // exactly 2 s ahead at 25/s: decode
      {100, 151, 0, true},     // beyond: seek
      {151, 100, 0, true},     // far behind the position reached (the clock went back)
      {125, 100, 0, false},    // one second back: the picture waits
      {175, 250, 250, false},  // still in the preroll of a seek to 250
      {250, 400, 250, true},   // the preroll is done
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(NeedsCatchUpSeek(C.Reached, C.Target, C.SeekTarget, 25), C.Seeks) << C.Reached << " -> " << C.Target;
}

TEST(VideoTiming, PicturesPerUpdateCoverThePrerollAndTheDistanceLimit) {
  EXPECT_EQ(MaxPicturesPerUpdate(25), 126);
  EXPECT_EQ(MaxPicturesPerUpdate(30), 151);
  EXPECT_EQ(MaxPicturesPerUpdate(0), 126);  // unknown rate: as 25
  EXPECT_EQ(MaxPicturesPerUpdate(std::numeric_limits<double>::quiet_NaN()), 126);
}

TEST(VideoTiming, PicturesArePlacedFromTheStreamStart) {
  EXPECT_EQ(PicturePosition(45000 + 3600, 45000, -1, 3600), 3600);  // a clock starting at 0.5 s
  EXPECT_EQ(PicturePosition(-80, -80, -1, 40), 0);                  // one starting early
  // Without a timestamp: one picture after the last, or the first picture's place.
  EXPECT_EQ(PicturePosition(std::nullopt, 45000, 7200, 3600), 10800);
  EXPECT_EQ(PicturePosition(std::nullopt, 0, -1, 40), 40);
}

TEST(VideoGeometry, LargePicturesAreScaledDownKeepingTheirAspect) {
  struct TCase {
    int W, H, FitW, FitH;
  };
  const TCase Cases[] = {
      {1920, 1080, 1920, 1080}, {2048, 2048, 2048, 2048}, {4096, 2160, 2048, 1080}, {3000, 1000, 2048, 683},
      {1000, 3000, 683, 2048},  {100000, 10, 2048, 1},    {0, 100, 0, 0},           {-5, 100, 0, 0},
  };
  for (const TCase& C : Cases) {
    const TPictureSize S = FitToTexture(C.W, C.H);
    EXPECT_EQ(S.Width, C.FitW) << C.W << "x" << C.H;
    EXPECT_EQ(S.Height, C.FitH) << C.W << "x" << C.H;
  }
}

TEST(VideoGeometry, CropCutsWhatDoesNotFitTheScreenStretchShowsAll) {
  struct TCase {
    TVideoDrawType Type;
    int W, H;
    float ScreenAspect;
    TTexRect Rect;
  };
  const float W1080 = 1920.0f / 2048, H1080 = 1080.0f / 2048;
  const float Wide = 16.0f / 9;
  const TCase Cases[] = {
      // 16:9 on 4:3: the sides go, 0.5 -+ 0.375 of the used width stays.
      {vdtCrop, 1920, 1080, 4.0f / 3, {0.125f * W1080, 0.875f * W1080, 0, H1080}},
      // 4:3 on 16:9: top and bottom go.
      {vdtCrop, 640, 480, Wide, {0, 640.0f / 2048, (0.5f - 0.375f) * 480 / 2048, (0.5f + 0.375f) * 480 / 2048}},
      {vdtCrop, 1920, 1080, Wide, {0, W1080, 0, H1080}},
      {vdtStretch, 1920, 1080, 4.0f / 3, {0, W1080, 0, H1080}},
  };
  for (const TCase& C : Cases) {
    const TTexRect R = VideoTexRect(C.Type, C.W, C.H, static_cast<float>(C.W) / C.H, C.ScreenAspect);
    EXPECT_NEAR(R.S1, C.Rect.S1, 1e-5) << C.W << "x" << C.H;
    EXPECT_NEAR(R.S2, C.Rect.S2, 1e-5) << C.W << "x" << C.H;
    EXPECT_NEAR(R.T1, C.Rect.T1, 1e-5) << C.W << "x" << C.H;
    EXPECT_NEAR(R.T2, C.Rect.T2, 1e-5) << C.W << "x" << C.H;
  }
  // No picture yet (aspect 0 / 0): nothing is cut by a nonsense ratio.
  const TTexRect None = VideoTexRect(vdtCrop, 0, 0, std::nanf(""), 4.0f / 3);
  EXPECT_EQ(None.S1, 0);
  EXPECT_EQ(None.S2, 0);
  EXPECT_EQ(None.T2, 0);
}

}  // namespace

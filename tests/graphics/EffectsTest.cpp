// Sparkles: life and frames, movement towards targets, emission counts, the per-note and total
// caps, and the values that must never make a sparkle live for ever.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics/effects/Effects.h"

namespace {

// A repeatable source: always the same number.
TEffects Fixed(double AValue) {
  // Replacing Random makes every draw return the same value, so sizes, positions and counts can be
  // predicted exactly.
  TEffects E;
  E.Random = [AValue] { return AValue; };
  return E;
}

TEST(Effects, NewSparkleGetsItsSizeAndLifeFromTheFade) {
  TEffects E = Fixed(0.5);
  // AddEffect returns true when it accepts the sparkle. The refusal cases are tested further down.
  ASSERT_TRUE(E.AddEffect(etMenu, 3, 1, 10, 2, -1, 20, 3, -1, 0.8f, -0.8f, TRGB{1, 0, 0}));
  const TEffect& S = *E.EffectList().front();
  EXPECT_FLOAT_EQ(S.WS, 22);  // 60 / 10 + 16
  EXPECT_FLOAT_EQ(S.H, 22);
  EXPECT_FLOAT_EQ(S.dW, -0.5f);
  EXPECT_FLOAT_EQ(S.dFrame, 1);
  EXPECT_EQ(S.Screen, 1);
}

TEST(Effects, OneSecondLifeShowsFrameEightAtHalfTime) {
  TEffects E = Fixed(0);
  E.AddEffect(etNone, 0, -1, 0, 0, -1, 0, 0, -1, 0.8f, -0.8f, TRGB{1, 1, 1});
  E.UpdateAnimation(0.5f);
  const TEffect& S = *E.EffectList().front();
  EXPECT_NEAR(S.A, 0.4f, 1e-6);
  EXPECT_EQ(EffectStripFrame(S.Frame), 8);  // round(7.5) to even
  // The strip index runs backwards with life: life 1 shows frame 0 and life 0 shows frame 15. So
  // at life 0.5 it is 15 * 0.5 = 7.5, rounded to 8.
  EXPECT_EQ(EffectStripFrame(0), 15);
  EXPECT_EQ(EffectStripFrame(1), 0);
  E.UpdateAnimation(0.5f);
  E.UpdateAnimation(0.01f);
  // After 1.01 s the alpha has passed zero. Optimize then drops the dead sparkle, leaving none.
  E.Optimize();
  EXPECT_EQ(E.Count(), 0);
}

TEST(Effects, FrameIndexStaysInsideTheStrip) {
  // Negative values, values above 1, NaN and infinity must all map into the strip's indices 0..15.
  for (float Life : {-3.0f, 2.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    const int K = EffectStripFrame(Life);
    EXPECT_GE(K, 0);
    EXPECT_LE(K, 15);
  }
}

TEST(Effects, MovesTowardsItsTargetAndNeverPastIt) {
  TEffects E = Fixed(0);
  E.AddEffect(etNone, 0, -1, 0, 0, 100, 0, 5, -1, 1, -0.1f, TRGB{1, 1, 1});
  E.UpdateAnimation(0.1f);
  // Each update covers a share of the remaining distance in proportion to the time step. 0.1 s
  // moves 10% of 100, so X becomes 10 and Y reaches 0.5 of 5. The next step adds 10% of the
  // remaining 90, giving 19.
  EXPECT_NEAR(E.EffectList().front()->X, 10, 1e-4);
  EXPECT_NEAR(E.EffectList().front()->Y, 0.5, 1e-4);
  E.UpdateAnimation(0.1f);
  EXPECT_NEAR(E.EffectList().front()->X, 19, 1e-4);
  // A long frame moves it onto the target, not beyond.
  E.AddEffect(etNone, 0, -1, 0, 0, 100, 0, 0, -1, 1, -0.1f, TRGB{1, 1, 1});
  E.UpdateAnimation(3);
  EXPECT_NEAR(E.EffectList().back()->X, 100, 1e-4);
}

TEST(Effects, SparklesThatWouldNeverEndAreRefused) {
  TEffects E = Fixed(0);
  const float NaN = std::numeric_limits<float>::quiet_NaN();
  // Alpha already at zero, a fade of zero or upwards, or NaN in either value would never reach the
  // end of life, so all of them are refused and nothing is added.
  for (auto [A, dA] : {std::pair{0.0f, -1.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}, {NaN, -1.0f}, {1.0f, NaN}})
    EXPECT_FALSE(E.AddEffect(etNone, 0, -1, 0, 0, -1, 0, 0, -1, A, dA, TRGB{})) << A << " " << dA;
  EXPECT_EQ(E.Count(), 0);
}

TEST(Effects, GetRandomCountsEventsAndRefusesBadChances) {
  TEffects E = Fixed(0.5);          // every gap is 1 / chance
  EXPECT_EQ(E.GetRandom(1, 4), 3);  // gaps of 0.25 s: the fourth reaches the end
  // 0.2 s is shorter than the first 0.25 s gap, so no event fits.
  EXPECT_EQ(E.GetRandom(0.2f, 4), 0);
  for (float Chance : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    EXPECT_EQ(E.GetRandom(1, Chance), 0) << Chance;
  // A negative time span counts no events.
  EXPECT_EQ(E.GetRandom(-1, 10), 0);
  // A zero gap from the source would loop for ever; the count stops at the cap.
  TEffects Zero = Fixed(0);
  EXPECT_EQ(Zero.GetRandom(1, 10), TEffects::MaxEffects);
}

TEST(Effects, NoteStarsAreCappedPerNoteAndInAll) {
  TEffects E = Fixed(0.25);
  for (int I = 0; I < 1001; ++I) E.AddNoteEffect(7, I % 2 == 0, 0, 10, 0, 10, 1, -0.6f);
  // Of 1001 calls for note 7, only 1000 sparkles are kept. Other note ids are counted separately.
  EXPECT_EQ(E.CountEffects(etNote, 7), 1000);
  EXPECT_EQ(E.CountEffects(etNote, 8), 0);
  const TEffect& S = *E.EffectList().front();
  EXPECT_FLOAT_EQ(S.X, 2.75f);      // 0 + 0.25 * 11
  EXPECT_FLOAT_EQ(S.RGB.B, 0.35f);  // golden
  EXPECT_EQ(S.Screen, -1);
  // Filling the list to MaxEffects with menu sparkles leaves no room, so a further note star is
  // not added.
  for (int I = 0; I < TEffects::MaxEffects; ++I) E.AddEffect(etMenu, 0, -1, 0, 0, -1, 0, 0, -1, 1, -1, TRGB{});
  EXPECT_EQ(E.Count(), TEffects::MaxEffects);
  E.AddNoteEffect(9, false, 0, 10, 0, 10, 1, -0.6f);
  EXPECT_EQ(E.CountEffects(etNote, 9), 0);
}

TEST(Effects, ScoreBarBurstFliesOutwards) {
  TEffects E;
  const double Values[] = {1, 0, 0.75};
  int I = 0;
  // Random cycles through 1, 0 and 0.75, so each of the burst's draws is known.
  E.Random = [&] { return Values[I++ % 3]; };
  E.AddScoreBarEffect(1, 100, 50, 200, 60, TRGB{0, 0, 1});
  const TEffect& S = *E.EffectList().front();
  EXPECT_FLOAT_EQ(S.X, 200);
  EXPECT_FLOAT_EQ(S.X2, 350);  // 200 + 3 * (200 - 150)
  EXPECT_FLOAT_EQ(S.Y, 50);
  EXPECT_FLOAT_EQ(S.Y2, 150);
  EXPECT_FLOAT_EQ(S.A, 0.8f);
  EXPECT_EQ(S.Screen, 1);
  EXPECT_FLOAT_EQ(S.RGB.B, 1);
}

TEST(Effects, QuadShowsTheFrameWindowWithTheAspect) {
  TEffect S;
  S.X = 100, S.Y = 50, S.WS = 20, S.W = 1, S.H = 10, S.Frame = 0;
  const TEffectQuad Q = EffectQuad(S, 2);
  EXPECT_FLOAT_EQ(Q.X1, 89);
  EXPECT_FLOAT_EQ(Q.X2, 111);
  EXPECT_FLOAT_EQ(Q.Y1, 40);
  // With 16 frames in the strip, each window is 1/16 wide. Frame 0 shows the last window, from
  // 15/16 to 1.
  EXPECT_FLOAT_EQ(Q.U0, 15 * 0.0625f);
  EXPECT_FLOAT_EQ(Q.U1, 1);
}

TEST(Effects, RemoveAndClear) {
  TEffects E = Fixed(0);
  for (int I = 0; I < 3; ++I) E.AddEffect(etMenu, I, -1, 0, 0, -1, 0, 0, -1, 1, -1, TRGB{});
  E.RemoveEffect(1);
  // RemoveEffect takes a list index. Removing 1 drops the second sparkle, and index 5 is beyond
  // the end and removes nothing.
  E.RemoveEffect(5);
  ASSERT_EQ(E.Count(), 2);
  // The remaining sparkles keep their order, so the one now at index 1 is the third one added.
  EXPECT_EQ(E.EffectList()[1]->ParamI1, 2);
  E.Clear();
  EXPECT_EQ(E.Count(), 0);
}

}  // namespace

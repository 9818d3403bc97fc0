/*
 * Checks the score screen's pure math: the bar's target ratio, the bar animation and its drawn
 * geometry, the card templates and places for a number of singers, the score texts, and the rating
 * and difficulty keys. Most tests run a table of cases through one function and compare each
 * field.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "screens/score/ScoreMath.h"

TEST(ScoreMath, BarTargetDividesAsFloatsAndClamps) {
  // 7500 of 10000 gives 0.75; out-of-range totals are clamped into 0..1.
  EXPECT_FLOAT_EQ(ScoreBarTarget(7500, 10000), 0.75f);
  EXPECT_FLOAT_EQ(ScoreBarTarget(10000, 10000), 1.0f);
  EXPECT_FLOAT_EQ(ScoreBarTarget(9815000, 10000000), 0.9815f);
  EXPECT_FLOAT_EQ(ScoreBarTarget(20000, 10000), 1.0f);
  EXPECT_FLOAT_EQ(ScoreBarTarget(-5, 10000), 0.0f);
  // A zero maximum yields 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(ScoreBarTarget(500, 0), 0.0f);
}

TEST(ScoreMath, BarGrowsToTargetInAboutThreeSeconds) {
  TScoreBar Bar;
  Bar.SetTarget(1.0f);
  // Right after SetTarget the position lies below zero, so the bar grows up from beneath the empty
  // mark.
  EXPECT_LT(Bar.Position, 0.0f);
  EXPECT_TRUE(Bar.Growing());
  int Steps = 0;
  // The 1000-step cap makes a bar that never stops growing fail the test instead of hanging it.
  while (Bar.Growing() && Steps < 1000) {
    Bar.Model(0.01f);
    ++Steps;
  }
  EXPECT_FLOAT_EQ(Bar.Position, 1.0f);
  // About 333 steps of 0.01 s, so roughly 3.33 s from below empty to full.
  EXPECT_NEAR(Steps * 0.01f, 3.33f, 0.02f);
  Bar.SetTarget(0.75f);
  for (int I = 0; I < 400; ++I) Bar.Model(0.01f);
  EXPECT_FLOAT_EQ(Bar.Position, 0.75f) << "never beyond the target";
  // PositionLast may not run ahead of Position; the 1e-6 absorbs float rounding.
  EXPECT_LT(Bar.PositionLast, Bar.Position + 1e-6f);
}

TEST(ScoreMath, BarGeometry) {
  // Frame at Y 100, 200 high; cap 20 high with texture up to 1.
  const float Y2 = 100, H2 = 200, H3 = 20;
  struct TCase {
    float Position;
    bool BodyVisible;
    float BodyH, CapH, CapY, CapTexY2;
  };
  // The cases fit BodyH = Position × (H2 + H3) − H3, e.g. 0.5 × 220 − 20 = 90. While the body is
  // hidden the cap sits on the frame's bottom (300 − 10 = 290). Once the body shows, the cap rests
  // on it (300 − 90 − 20 = 190).
  const std::vector<TCase> Cases{
      {0.0f, false, -20, 0, 300, 0},
      {10.0f / 220.0f, false, -10, 10, 290, 0.5f},
      {0.5f, true, 90, 20, 190, 1},
      {1.0f, true, 200, 20, 80, 1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Position);
    const TBarGeometry G = ScoreBarGeometry(C.Position, Y2, H2, H3, 0.1f, 1.0f);
    EXPECT_EQ(G.BodyVisible, C.BodyVisible);
    EXPECT_NEAR(G.BodyH, C.BodyH, 1e-3);
    if (C.BodyVisible) {
      EXPECT_NEAR(G.BodyY, Y2 + H2 - C.BodyH, 1e-3);
    }
    EXPECT_NEAR(G.CapH, C.CapH, 1e-3);
    EXPECT_NEAR(G.CapY, C.CapY, 1e-3);
    EXPECT_NEAR(G.CapTexY2, C.CapTexY2, 1e-4);
  }
  // At full score the body fills the frame and the cap stands on top of it.
  const TBarGeometry Full = ScoreBarGeometry(1.0f, Y2, H2, H3, 0, 1);
  EXPECT_NEAR(Full.BodyY, Y2, 1e-3);
  // A cap without height gives no NaN.
  const TBarGeometry NoCap = ScoreBarGeometry(-1e-10f, Y2, H2, 0, 0, 1);
  EXPECT_FALSE(std::isnan(NoCap.CapTexY2));
  EXPECT_FALSE(std::isnan(NoCap.CapY));
}

TEST(ScoreMath, CardTemplatesAndPlaces) {
  // One singer uses template 0, two use 1 and 2, and three or more share one template (3 for
  // three, 4 for five).
  EXPECT_EQ(CardTemplates(1), (std::vector<int>{0}));
  EXPECT_EQ(CardTemplates(2), (std::vector<int>{1, 2}));
  EXPECT_EQ(CardTemplates(3), (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(CardTemplates(5), (std::vector<int>(5, 4)));
  EXPECT_TRUE(CardTemplates(0).empty());
  struct TCase {
    int Cards, Index;
    float X, Y;
  };
  // Seven cards, or an index past the count (2 of 2), give the point (0, 0).
  const std::vector<TCase> Cases{{1, 0, 173, 130}, {2, 0, 18, 130},  {2, 1, 387, 130},
                                 {3, 2, 540, 160}, {4, 3, 450, 340}, {5, 1, 110, 340},
                                 {6, 5, 540, 340}, {7, 0, 0, 0},     {2, 2, 0, 0}};
  for (const TCase& C : Cases) {
    const TCardPoint P = CardPosition(C.Cards, C.Index);
    EXPECT_FLOAT_EQ(P.X, C.X) << C.Cards << "/" << C.Index;
    EXPECT_FLOAT_EQ(P.Y, C.Y) << C.Cards << "/" << C.Index;
  }
}

TEST(ScoreMath, ScoreTexts) {
  struct TCase {
    int Value, Width;
    bool Dynamic;
    const char* Card;
    const char* Top5;
  };
  // On the fixed scale the width pads with zeros, but the top-five text is never padded. The
  // dynamic scale groups thousands with dots and does not pad (999 vs 1.000).
  const std::vector<TCase> Cases{
      {360, 4, false, "0360", "360"},
      {360, 5, false, "00360", "360"},
      {10000, 5, false, "10000", "10000"},
      {1234567, 5, true, "1.234.567", "1.234.567"},
      {10000000, 5, true, "10.000.000", "10.000.000"},
      {9815000, 5, true, "9.815.000", "9.815.000"},
      {999, 4, true, "999", "999"},
      {1000, 4, true, "1.000", "1.000"},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(FormatScore(C.Value, C.Width, C.Dynamic), C.Card) << C.Value;
    EXPECT_EQ(FormatTop5Score(C.Value, C.Dynamic), C.Top5) << C.Value;
  }
}

TEST(ScoreMath, RatingWords) {
  struct TCase {
    int Total;
    bool Dynamic;
    const char* Key;
  };
  // 2000 is still deaf and 2010 amateur. A total above 10000 on the fixed scale gets the empty
  // key. On the dynamic scale a total between its ranges, such as 2004499, does too.
  const std::vector<TCase> Cases{
      {0, false, "SING_RATING_DEAF"},
      {2000, false, "SING_RATING_DEAF"},
      {2010, false, "SING_RATING_AMATEUR"},
      {5000, false, "SING_RATING_WANNABE"},
      {6000, false, "SING_RATING_BACKING_SINGER"},
      {7000, false, "SING_RATING_RISING"},
      {7500, false, "SING_RATING_LEAD_SINGER"},
      {9000, false, "SING_RATING_HIT_ARTIST"},
      {9800, false, "SING_RATING_SUPERSTAR"},
      {10000, false, "SING_RATING_CANTOVO"},
      {9815000, true, "SING_RATING_CANTOVO"},
      {2004499, true, ""},
      {2500, true, "SING_RATING_DEAF"},
      {10001, false, ""},
  };
  for (const TCase& C : Cases) EXPECT_EQ(RatingKey(C.Total, C.Dynamic), C.Key) << C.Total;
}

TEST(ScoreMath, DifficultyKeys) {
  // Any level from 3 upward maps to the dynamic key.
  EXPECT_EQ(DifficultyKey(0), "SING_EASY");
  EXPECT_EQ(DifficultyKey(3), "SING_DYNAMIC");
  EXPECT_EQ(DifficultyKey(9), "SING_DYNAMIC");
}

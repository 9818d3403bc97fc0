/*
 * Checks the pure layout and timing helpers behind the song selection screen: where a cover sits
 * on the roulette ring or in a chessboard cell, how many covers a key press moves, how scrolling
 * eases and wraps, when the preview and the full cover start, and the short info texts and profile
 * steps. Every helper takes plain numbers and theme values, so no window, audio or song library is
 * needed. Each parameterised suite holds one expected result per row, and the roulette rows are
 * named by their Name field.
 */
#include <gtest/gtest.h>

#include "screens/songs/ProfileRules.h"
#include "screens/songs/SongsLayout.h"

namespace {

// ---- roulette ----

struct TRouletteCase {
  // Used as the gtest case name by the lambda at the end of the instantiation.
  const char* Name;
  int Index;
  // Ring scroll position in covers; Index minus Scroll decides the cover's place on the ring, so
  // 40 of 100 at scroll 40 stands in front.
  float Scroll;
  int Count;
  // Screen width factor: at 4/3 the front cover's W drops from 200 to 150, and at 0 nothing is
  // shown.
  float AspectW;
  // Expected placement; Z is 1 for the front cover, 0.5 for the sides of a four-cover ring and 0
  // at the back.
  float X, Y, W, H, Z;
};

class RouletteTest : public testing::TestWithParam<TRouletteCase> {};

TEST_P(RouletteTest, PlacesTheCoverOnTheRing) {
  const TRouletteCase& C = GetParam();
  TCoverTheme Theme;
  // The front cover is centred on this X: 300 - 200/2 = 200, or 300 - 150/2 = 225 on the wide
  // screen.
  Theme.X = 300;
  Theme.Y = 190;
  Theme.H = 200;
  Theme.Reflections = true;
  const TCoverPlace P = RoulettePlace(C.Index, C.Scroll, C.Count, Theme, C.AspectW);
  EXPECT_TRUE(P.Visible);
  EXPECT_FLOAT_EQ(P.X, C.X);
  EXPECT_FLOAT_EQ(P.Y, C.Y);
  EXPECT_FLOAT_EQ(P.W, C.W);
  EXPECT_FLOAT_EQ(P.H, C.H);
  EXPECT_NEAR(P.Z, C.Z, 1e-5);
  EXPECT_TRUE(P.Reflection);
  // The reflection gap scales with the cover height: 5 at H 200, about 3.3 at H 133.
  EXPECT_NEAR(P.ReflectionSpacing, 5.0f * C.H / 200.0f, 0.05f);
}

// One cover stands in front at full size; with four the ring's sides and back shrink to 2/3 and
// 1/3; with many the ring's back is far behind; a wide screen narrows the covers.
INSTANTIATE_TEST_SUITE_P(Cases, RouletteTest,
                         testing::Values(TRouletteCase{"one", 0, 0, 1, 1, 200, 190, 200, 200, 1},
                                         TRouletteCase{"one_wide", 0, 0, 1, 4.0f / 3, 225, 190, 150, 200, 1},
                                         TRouletteCase{"four_front", 0, 0, 4, 1, 200, 190, 200, 200, 1},
                                         TRouletteCase{"four_right", 1, 0, 4, 1, 332, 223, 133, 133, 0.5f},
                                         TRouletteCase{"four_back", 2, 0, 4, 1, 267, 257, 67, 67, 0},
                                         TRouletteCase{"four_left", 3, 0, 4, 1, 135, 223, 133, 133, 0.5f},
                                         TRouletteCase{"four_right_wide", 1, 0, 4, 4.0f / 3, 324, 223, 100, 133, 0.5f},
                                         TRouletteCase{"four_half_step", 0, 0.5f, 4, 1, 115, 200, 180, 180, 0.853553f},
                                         TRouletteCase{"many_front", 40, 40, 100, 1, 200, 190, 200, 200, 1},
                                         TRouletteCase{"many_back", 90, 40, 100, 1, 267, 257, 67, 67, 0}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// A zero cover count or a zero width factor hides the cover, and a default theme draws no
// reflection.
TEST(RouletteEdgeTest, NoCoversOrNoScreenGiveNothingVisible) {
  EXPECT_FALSE(RoulettePlace(0, 0, 0, TCoverTheme(), 1).Visible);
  EXPECT_FALSE(RoulettePlace(0, 0, 3, TCoverTheme(), 0).Visible);
  EXPECT_FALSE(RoulettePlace(0, 0, 1, TCoverTheme(), 1).Reflection);
}

// ---- chessboard ----

TEST(ChessGridTest, CellColumnsAndOffsetsFollowTheTheme) {
  // With this theme and arguments 4 and 1 the cell is 410 / 4.5 ≈ 91.1 and three columns fit.
  const TChessTheme Theme{16, 88, 380, 0, 420};
  const TChessGrid G = ChessGrid(Theme, 4, 1);
  EXPECT_NEAR(G.Cell, 410.0f / 4.5f, 1e-3);
  EXPECT_EQ(G.CountW, 3);
  EXPECT_NEAR(G.Top, G.Cell / 4 + 93, 1e-3);
  // Worked: (380 - 10 - 45.6 - 273.3) / 2 + 22.8 + 21 ≈ 69.3.
  EXPECT_NEAR(G.Left, (380 - 10 - G.Cell / 2 - 3 * G.Cell) / 2 + G.Cell / 4 + 21, 1e-3);
  // A wider screen gives more columns, fewer rows bigger cells.
  EXPECT_EQ(ChessGrid(Theme, 4, 2).CountW, 7);
  // Arguments 2 and 1 instead of 4 and 1 give a bigger cell.
  EXPECT_GT(ChessGrid(Theme, 2, 1).Cell, G.Cell);
}

// A theme height of 10 or less clamps the cell to 1, and the column count never drops below one,
// even with zero width.
TEST(ChessGridTest, ASmallThemeHeightKeepsACellOfOneUnit) {
  for (float H : {-50.0f, 0.0f, 5.0f, 10.0f}) {
    const TChessGrid G = ChessGrid(TChessTheme{0, 0, 380, 0, H}, 4, 1);
    EXPECT_EQ(G.Cell, 1.0f) << H;
    EXPECT_GE(G.CountW, 1) << H;
  }
  EXPECT_EQ(ChessGrid(TChessTheme{0, 0, 0, 0, 420}, 0, 1).CountW, 1);
}

struct TChessCase {
  int Visible, Button, Buttons, TopLine;
  bool Selected;
  // Row -1 is just above the shown rows and row 4 just below them.
  int Column, Row;  // expected cell relative to the shown rows
  bool Shown;
  float Z;
};

class ChessPlaceTest : public testing::TestWithParam<TChessCase> {};

TEST_P(ChessPlaceTest, PutsTheCoverInItsCell) {
  const TChessCase& C = GetParam();
  TChessGrid G;
  G.Cell = 90;
  G.CountW = 3;
  G.Left = 70;
  G.Top = 115;
  // The 4 makes rows 0 to 3 the shown rows: the cases at row -1 and row 4 expect Visible false.
  const TCoverPlace P = ChessPlace(G, C.Visible, C.Button, C.Buttons, C.TopLine, 4, C.Selected, false);
  // A selected cover grows to 1.5 cells (135) and moves left by half its growth (22.5), so it
  // stays centred on its cell; Y does not move.
  const float Grow = C.Selected ? 22.5f : 0;
  EXPECT_FLOAT_EQ(P.X, 70 + 90.0f * static_cast<float>(C.Column) - Grow);
  EXPECT_FLOAT_EQ(P.Y, 115 + 90.0f * static_cast<float>(C.Row));
  EXPECT_FLOAT_EQ(P.W, C.Selected ? 135 : 90);
  EXPECT_EQ(P.Visible, C.Shown);
  EXPECT_NEAR(P.Z, C.Z, 1e-6);
}

// Unselected Z is Button / (Buttons - 1) / 10, e.g. 2 / 4 / 10 = 0.05; a selected cover gets 1.1,
// and a single button gets 0 rather than dividing by zero.
INSTANTIATE_TEST_SUITE_P(Cases, ChessPlaceTest,
                         testing::Values(TChessCase{0, 0, 5, 0, false, 0, 0, true, 0},
                                         TChessCase{4, 2, 5, 0, false, 1, 1, true, 0.05f},
                                         TChessCase{4, 4, 5, 1, true, 1, 0, true, 1.1f},
                                         TChessCase{2, 2, 20, 1, false, 2, -1, false, 2.0f / 19 / 10},
                                         TChessCase{12, 12, 20, 0, false, 0, 4, false, 12.0f / 19 / 10},
                                         TChessCase{0, 0, 1, 0, false, 0, 0, true, 0}));

struct TStepCase {
  int Visible, CountW, CountH, Count;
  int Up, Down, PageUp, PageDown;
};

class ChessStepTest : public testing::TestWithParam<TStepCase> {};

TEST_P(ChessStepTest, CountsTheSteps) {
  const TStepCase& C = GetParam();
  // From cover 10 on a 6-wide board, up moves 6; in the first row it moves 0.
  EXPECT_EQ(ChessUpSteps(C.Visible, C.CountW), C.Up);
  EXPECT_EQ(ChessDownSteps(C.Visible, C.CountW, C.Count), C.Down);
  EXPECT_EQ(ChessPageUpSteps(C.Visible, C.CountW, C.CountH), C.PageUp);
  // Page down from 10 on 6 x 4 would reach 34, past the last cover 19, so it moves 9; page up from
  // 10 moves 10 to reach 0.
  EXPECT_EQ(ChessPageDownSteps(C.Visible, C.CountW, C.CountH, C.Count), C.PageDown);
  // Wherever the page goes, it stays on the board.
  EXPECT_LE(C.Visible + C.PageDown, std::max(C.Count - 1, C.Visible));
  EXPECT_GE(C.Visible - C.PageUp, 0);
}

// 20 covers on 6 x 4 cells: page down near the end lands on the last cover.
INSTANTIATE_TEST_SUITE_P(Cases, ChessStepTest,
                         testing::Values(TStepCase{0, 6, 4, 20, 0, 6, 0, 19}, TStepCase{10, 6, 4, 20, 6, 6, 10, 9},
                                         TStepCase{13, 6, 4, 20, 6, 6, 13, 6}, TStepCase{19, 6, 4, 20, 6, 0, 19, 0},
                                         TStepCase{30, 6, 4, 100, 6, 6, 24, 24}, TStepCase{0, 1, 1, 1, 0, 0, 0, 0},
                                         TStepCase{0, 6, 4, 0, 0, 0, 0, 0}));

// The top line moves only when the cover leaves the shown rows: cover 24 is row 4, so with 4 rows
// the top becomes 1; cover 59 is row 9, top 6; cover 5 above top 3 pulls the top to 0; zero
// columns give 0.
TEST(ChessKeepVisibleTest, MovesTheTopLineJustEnough) {
  struct {
    int Visible, CountW, CountH, Top, Expected;
  } Cases[] = {{0, 6, 4, 0, 0}, {23, 6, 4, 0, 0}, {24, 6, 4, 0, 1}, {59, 6, 4, 0, 6},
               {5, 6, 4, 3, 0}, {17, 6, 4, 3, 2}, {3, 0, 4, 0, 0}};
  for (const auto& C : Cases)
    EXPECT_EQ(ChessKeepVisible(C.Visible, C.CountW, C.CountH, C.Top), C.Expected) << C.Visible << " " << C.Top;
}

// ---- scrolling and timers ----

TEST(ScrollTest, EasesAndWrapsByWholeTurns) {
  // A 0.05 s frame closes 0.35 of a gap of 1, while a 0.5 s frame reaches the target.
  EXPECT_FLOAT_EQ(EaseScroll(0, 1, 0.05f), 0.35f);
  EXPECT_FLOAT_EQ(EaseScroll(2, 5, 0.5f), 5);  // a long frame lands
  struct {
    float Target, Current;
    int Count;
    float WantTarget, WantCurrent;
  } Cases[] = {
      {4, 3.5f, 4, 0, -0.5f}, {-1, -0.6f, 4, 3, 3.4f}, {2, 1.5f, 4, 2, 1.5f}, {9, 8, 4, 1, 0}, {7, 6, 0, 7, 6}};
  for (auto C : Cases) {
    WrapScroll(C.Target, C.Current, C.Count);
    EXPECT_FLOAT_EQ(C.Target, C.WantTarget);
    EXPECT_FLOAT_EQ(C.Current, C.WantCurrent);
  }
}

TEST(TimersTest, PreviewAfterAShortRestFullCoverAfterALongerOneThenItFadesIn) {
  TSelectionTimers T;
  const float Step = 0.0625f;  // exact in binary
  int PreviewFrame = -1, CoverFrame = -1, Previews = 0, Covers = 0;
  float AlphaAt16 = -1, AlphaAt24 = -1;
  for (int Frame = 1; Frame <= 30; ++Frame) {
    // The rests are 0.8 s for the full cover and 0.3 s for the preview; frame 5 at 0.3125 s is the
    // first past 0.3 s.
    const TTimerStep S = AdvanceTimers(T, Step, 0.8f, 0.3f);
    if (S.StartPreview) {
      PreviewFrame = Frame;
      ++Previews;
    }
    if (S.LoadFullCover) {
      CoverFrame = Frame;
      ++Covers;
    }
    // The full cover is not loaded before frame 13 (0.8125 s), so its alpha must stay 0.
    if (Frame < 13) {
      EXPECT_EQ(S.FullCoverAlpha, 0) << Frame;
    }
    if (Frame == 16) AlphaAt16 = S.FullCoverAlpha;
    if (Frame == 24) AlphaAt24 = S.FullCoverAlpha;
  }
  EXPECT_EQ(PreviewFrame, 5);  // 0.3125 s
  EXPECT_EQ(CoverFrame, 13);   // 0.8125 s
  EXPECT_EQ(Previews, 1);
  EXPECT_EQ(Covers, 1);
  // At 1.0 s the alpha is 0.4, and by 1.5 s (frame 24) it is full.
  EXPECT_NEAR(AlphaAt16, 0.4f, 1e-5);
  EXPECT_EQ(AlphaAt24, 1.0f);
  // A shorter full-cover rest and a reset start over.
  T = TSelectionTimers();
  // After the reset a single 0.5 s step already passes the 0.4 s rest.
  EXPECT_TRUE(AdvanceTimers(T, 0.5f, 0.4f, 0.3f).LoadFullCover);
}

// ---- texts and progress ----

TEST(InfoTextTest, NumbersSortingKeysFiltersAndProgress) {
  EXPECT_EQ(NumberText(3, 12), "3/12");
  EXPECT_EQ(SortingKey(0), "SING_SONG_SORTING_BYEDITION");
  EXPECT_EQ(SortingKey(5), "SING_SONG_SORTING_BYARTIST");
  // An unknown sorting index returns the bare key prefix.
  EXPECT_EQ(SortingKey(9), "SING_SONG_SORTING_BY");
  EXPECT_EQ(FilterText("", "Filter"), "");
  EXPECT_EQ(FilterText("ab", "Filter"), "Filter: ab");
  EXPECT_EQ(ItemProgress(0, 1), 1.0f);  // one song: no 0/0
  EXPECT_EQ(ItemProgress(0, 0), 1.0f);
  // Progress is index / (count - 1): 5 / 10 = 0.5; one song, no songs or an index past the end all
  // give 1.
  EXPECT_EQ(ItemProgress(5, 11), 0.5f);
  EXPECT_EQ(ItemProgress(20, 11), 1.0f);
}

TEST(ProfileRulesTest, StepsWrapAndDuplicatesAreFound) {
  // Stepping wraps modulo the count, and a count of 0 returns 0.
  EXPECT_EQ(StepProfile(2, 1, 3), 0);
  EXPECT_EQ(StepProfile(0, -1, 3), 2);
  EXPECT_EQ(StepProfile(5, 1, 0), 0);  // no profiles: nothing to divide by
  EXPECT_EQ(StepPlayer(0, -1, 3), 2);  // from the first to the third
  EXPECT_EQ(StepPlayer(2, 1, 3), 0);
  EXPECT_EQ(StepPlayer(0, 1, 0), 0);
  EXPECT_FALSE(DuplicateProfiles({0, 1, 2}, 3));
  EXPECT_TRUE(DuplicateProfiles({0, 1, 0}, 3));
  // Only the first N entries are compared, so the repeated 0 at position 2 is ignored when N is 2.
  EXPECT_FALSE(DuplicateProfiles({0, 1, 0}, 2));
  EXPECT_TRUE(DuplicateProfiles({0, 1, 2, 3, 1}, 5));
}

}  // namespace

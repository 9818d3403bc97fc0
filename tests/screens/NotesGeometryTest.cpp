// Lane layouts per singer count and screen, resolution doubling, the beat width and the drawn
// quads of notes, glows and sung notes, and the perfect-note star.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <cmath>

#include "screens/sing/NotesGeometry.h"
#include "tests/sing/SingTestSong.h"

namespace {

using singtest::MakeSong;
using singtest::TTestNote;

// One lane case: the screen index (-1 when there is a single screen), the screen count, the singer
// count and the frame index. Then the expected X, Y and width, the 1-based player number, whether
// the lane uses the smaller notes, and the expected DataPositionType.
struct TLaneCase {
  int Screen, Screens, Singers, Frame;
  float X, Y, W;
  int Player;
  bool Small;
  int DataType;
};

class NotesFrameLayout : public ::testing::TestWithParam<TLaneCase> {};

TEST_P(NotesFrameLayout, PlacesTheLane) {
  const TLaneCase& C = GetParam();
  const TNotesFrame F = CreateNotesFrame(C.Frame, C.Screen, C.Screens, C.Singers, dEasy, 1);
  EXPECT_FLOAT_EQ(F.X, C.X);
  EXPECT_FLOAT_EQ(F.Y, C.Y);
  EXPECT_FLOAT_EQ(F.Width, C.W);
  // PlayerNum counts from 0, while the table counts players from 1.
  EXPECT_EQ(F.PlayerNum, C.Player - 1);
  // Small lanes draw notes at 0.95 of the height and use a spacing of 15 instead of 20.
  EXPECT_FLOAT_EQ(F.NotesH, C.Small ? 11 * 0.95f : 11);
  EXPECT_FLOAT_EQ(F.Spacing, C.Small ? 15 : 20);
  EXPECT_EQ(F.DataPositionType, C.DataType);
  EXPECT_FLOAT_EQ(F.MarginX, 20);
  EXPECT_EQ(F.Direction, 1);
}

// On one screen, up to three singers get full 760-wide lanes from X 20. From four singers on, the
// lanes form two 370-wide columns at X 20 and 410. DataPositionType is 0 for one or two singers, 3
// for three, 1 for four, and 2 for five or six.
INSTANTIATE_TEST_SUITE_P(
    OneScreen, NotesFrameLayout,
    ::testing::Values(
        TLaneCase{-1, 1, 1, 0, 20, 450, 760, 1, false, 0}, TLaneCase{-1, 1, 2, 0, 20, 270, 760, 1, false, 0},
        TLaneCase{-1, 1, 2, 1, 20, 450, 760, 2, false, 0}, TLaneCase{-1, 1, 3, 0, 20, 200, 760, 1, true, 3},
        TLaneCase{-1, 1, 3, 2, 20, 460, 760, 3, true, 3}, TLaneCase{-1, 1, 4, 1, 20, 450, 370, 2, false, 1},
        TLaneCase{-1, 1, 4, 2, 410, 270, 370, 3, false, 1}, TLaneCase{-1, 1, 4, 3, 410, 450, 370, 4, false, 1},
        TLaneCase{-1, 1, 5, 3, 410, 330, 370, 4, true, 2}, TLaneCase{-1, 1, 6, 0, 20, 200, 370, 1, true, 2},
        TLaneCase{-1, 1, 6, 3, 410, 200, 370, 4, true, 2}, TLaneCase{-1, 1, 6, 5, 410, 460, 370, 6, true, 2}));

// On two screens every lane is full width, and the player number counts across screens. For
// example, with five singers screen 0 holds three lanes, so frame 1 of screen 1 is player 5.
INSTANTIATE_TEST_SUITE_P(TwoScreens, NotesFrameLayout,
                         ::testing::Values(TLaneCase{0, 2, 1, 0, 20, 450, 760, 1, false, 0},
                                           TLaneCase{1, 2, 1, 0, 20, 450, 760, 1, false, 0},
                                           TLaneCase{1, 2, 2, 0, 20, 450, 760, 2, false, 0},
                                           TLaneCase{1, 2, 3, 0, 20, 450, 760, 3, false, 0},
                                           TLaneCase{0, 2, 4, 1, 20, 450, 760, 2, false, 0},
                                           TLaneCase{1, 2, 4, 0, 20, 270, 760, 3, false, 0},
                                           TLaneCase{0, 2, 5, 2, 20, 460, 760, 3, true, 3},
                                           TLaneCase{1, 2, 5, 1, 20, 450, 760, 5, false, 0},
                                           TLaneCase{1, 2, 6, 2, 20, 460, 760, 6, true, 3}));

// On one screen there is one lane per singer. Two screens split the singers with the larger half
// on screen 0, e.g. 5 singers give 3 and 2.
TEST(NotesFrame, FrameCounts) {
  for (int S = 1; S <= 6; ++S) EXPECT_EQ(GetNotesFrameCount(-1, 1, S), S);
  const int Screen0[] = {1, 1, 2, 2, 3, 3}, Screen1[] = {1, 1, 1, 2, 2, 3};
  for (int S = 1; S <= 6; ++S) {
    EXPECT_EQ(GetNotesFrameCount(0, 2, S), Screen0[S - 1]);
    EXPECT_EQ(GetNotesFrameCount(1, 2, S), Screen1[S - 1]);
  }
  // Zero or seven singers, a screen index past the count, or three screens all give no lanes.
  EXPECT_EQ(GetNotesFrameCount(-1, 1, 0), 0);
  EXPECT_EQ(GetNotesFrameCount(-1, 1, 7), 0);
  EXPECT_EQ(GetNotesFrameCount(2, 2, 3), 0);
  EXPECT_EQ(GetNotesFrameCount(0, 3, 3), 0);
}

TEST(NotesFrame, NoteHeightByDifficultyAndAspect) {
  // Easy notes are 11 high, Medium 9 and Hard 6, and Dynamic uses the Medium height. NotesW is the
  // height divided by the aspect 1.25.
  for (auto [Difficulty, H] : {std::pair{dEasy, 11.0f}, {dMedium, 9.0f}, {dHard, 6.0f}, {dDynamic, 9.0f}}) {
    const TNotesFrame F = CreateNotesFrame(0, -1, 1, 1, Difficulty, 1.25f);
    EXPECT_FLOAT_EQ(F.NotesH, H);
    EXPECT_FLOAT_EQ(F.NotesW, H / 1.25f);
  }
}

TEST(Resolution, DoublesForFastSongsOnly) {
  struct TCase {
    std::vector<TBPM> BPM;
    int Resolution, Expected;
  };
  // The number of doublings grows with the BPM: 400 doubles 4 once, 1300 doubles it three times to
  // 32, and 320 leaves it at 4. An empty BPM list, a zero resolution and an infinite BPM change
  // nothing. A huge BPM stops at 1 << 30.
  for (const TCase& C : {TCase{{{400, 0}}, 4, 8}, TCase{{{320, 0}}, 4, 4}, TCase{{{1300, 0}}, 4, 32}, TCase{{}, 4, 4},
                         TCase{{{400, 0}}, 0, 0}, TCase{{{1e300, 0}}, 4, 1 << 30},
                         TCase{{{std::numeric_limits<double>::infinity(), 0}}, 4, 4}}) {
    TSongHeader H;
    H.BPM = C.BPM;
    H.Resolution = C.Resolution;
    DoubleResolution(H);
    EXPECT_EQ(H.Resolution, C.Expected);
  }
}

TEST(LineGeometry, BeatWidthAndNotePlace) {
  // The line runs from beat 10 to beat 26 (20 + 6), which is 16 beats. The lowest tone among 5, 7
  // and 3 is 3.
  auto Song = MakeSong({{{':', 10, 2, 5, "a"}, {':', 12, 2, 7, "b"}, {':', 20, 6, 3, "c"}}});
  const TSentence& Line = Song->Part->Sentences[0];
  TNotesFrame F;
  F.Y = 450;
  F.NotesH = 11;
  const TLineScale S = LineScale(F, Line);
  EXPECT_FLOAT_EQ(S.BeatWidth, 45);  // 720 / 16
  EXPECT_FLOAT_EQ(S.Origin, 40);
  EXPECT_EQ(S.Lowest, 3);
  TNote N = Line.Notes[1];
  PlaceNote(N, F, S, 22, 0);
  // The note starts two beats after the line, so X = 2 × 45 = 90, and its length of 2 gives Width
  // 90.
  EXPECT_FLOAT_EQ(N.X, 90);
  EXPECT_FLOAT_EQ(N.Width, 90);
  EXPECT_FLOAT_EQ(N.Y, -40);  // (3 - 7) * 20 / 2
  const TTempNote Q = NoteQuad(N, F, S, 1);
  // X1 = Origin 40 + X 90 = 130 and X4 = 130 + 90 = 220. The inner edges X2 and X3 sit 11 in from
  // each end.
  EXPECT_FLOAT_EQ(Q.X1, 130);
  EXPECT_FLOAT_EQ(Q.X2, 141);
  EXPECT_FLOAT_EQ(Q.X3, 209);
  EXPECT_FLOAT_EQ(Q.X4, 220);
  // The row centre is 450 - 40 = 410, and the height of 22 puts the edges at 410 ± 11.
  EXPECT_FLOAT_EQ(Q.Y1, 399);
  EXPECT_FLOAT_EQ(Q.Y2, 421);
  const TTempNote G = GlowQuad(
      [&] {
        TNote Glow = Line.Notes[1];
        PlaceNote(Glow, F, S, 44, 0);
        return Glow;
      }(),
      F, S);
  // Placed with height 44, the glow reaches 11 beyond each end of the note (130 - 11 and 220 +
  // 11).
  EXPECT_FLOAT_EQ(G.X1, 119);
  EXPECT_FLOAT_EQ(G.X4, 231);
  EXPECT_FLOAT_EQ(G.Y2 - G.Y1, 44);
}

// The first and a later line, Easy and Hard, one note each: where the quad lands.
struct TQuadCase {
  // The line index, the difficulty and the expected X1, X4, Y1 and Y2 of the quad for the line's
  // second note.
  int Line;
  int Difficulty;
  float X1, X4, Y1, Y2;
};

class LaneQuadTable : public ::testing::TestWithParam<TQuadCase> {};

TEST_P(LaneQuadTable, NoteQuad) {
  const TQuadCase& C = GetParam();
  auto Song = MakeSong({{{':', 0, 4, 10, "a"}, {':', 4, 4, 12, "b"}}, {{':', 40, 1, 0, "c"}, {':', 47, 1, 2, "d"}}});
  const TNotesFrame F = CreateNotesFrame(1, -1, 1, 2, C.Difficulty, 1);
  const TSentence& Line = Song->Part->Sentences[static_cast<std::size_t>(C.Line)];
  const TLineScale S = LineScale(F, Line);
  TNote N = Line.Notes[1];
  // The height is twice NotesH, so the edges sit NotesH above and below the row. In both lines the
  // second note is two tones above the lowest, which puts its row 20 above Y 450.
  PlaceNote(N, F, S, 2 * F.NotesH, 0);
  const TTempNote Q = NoteQuad(N, F, S, 1);
  EXPECT_FLOAT_EQ(Q.X1, C.X1);
  EXPECT_FLOAT_EQ(Q.X4, C.X4);
  EXPECT_FLOAT_EQ(Q.Y1, C.Y1);
  EXPECT_FLOAT_EQ(Q.Y2, C.Y2);
}

// Line 0 spans 8 beats (90 a beat), line 1 spans 8 beats from 40 (90 a beat); the second note of
// line 1 is one beat (90 wide); Hard notes are 12 high, Easy 22.
INSTANTIATE_TEST_SUITE_P(Table, LaneQuadTable,
                         ::testing::Values(TQuadCase{0, dEasy, 400, 760, 450 - 20 - 11, 450 - 20 + 11},
                                           TQuadCase{0, dHard, 400, 760, 450 - 20 - 6, 450 - 20 + 6},
                                           TQuadCase{1, dEasy, 670, 760, 450 - 20 - 11, 450 - 20 + 11},
                                           TQuadCase{1, dHard, 670, 760, 450 - 20 - 6, 450 - 20 + 6}));

TEST(LineGeometry, ShortNotesAreAsWideAsHigh) {
  auto Song = MakeSong({{{':', 0, 1, 0, "a"}, {':', 1, 99, 0, "b"}}});
  TNotesFrame F = CreateNotesFrame(0, -1, 1, 1, dHard, 1);
  // The line runs from beat 0 to beat 100, so 720 / 100 gives 7.2 a beat, and the one-beat note is
  // 7.2 wide.
  const TLineScale S = LineScale(F, Song->Part->Sentences[0]);  // 7.2 a beat
  TNote N = Song->Part->Sentences[0].Notes[0];
  PlaceNote(N, F, S, 12, 0);
  const TTempNote Q = NoteQuad(N, F, S, 1);
  // The Hard height of 12 widens the quad to 12, and with no middle piece the inner edges meet.
  EXPECT_FLOAT_EQ(Q.X4 - Q.X1, 12);
  EXPECT_FLOAT_EQ(Q.X3, Q.X2);  // no middle piece
  const TTempNote G = NoteQuad(N, F, S, 0.5f);
  // With a last argument of 0.5, the quad keeps the note's own 7.2 width.
  EXPECT_FLOAT_EQ(G.X4 - G.X1, 7.2f);
}

TEST(LineGeometry, SpanNeverZeroOrNegative) {
  // The last note has no length, and notes are out of order: the furthest end counts.
  for (auto Notes : {std::vector<TTestNote>{{':', 10, 0, 0, "a"}},
                     std::vector<TTestNote>{{':', 10, 6, 0, "a"}, {':', 12, -3, 0, "b"}},
                     std::vector<TTestNote>{{':', 20, 4, 0, "a"}, {':', 10, 2, 0, "b"}}}) {
    auto Song = MakeSong({Notes});
    TNotesFrame F;
    const TLineScale S = LineScale(F, Song->Part->Sentences[0]);
    EXPECT_TRUE(std::isfinite(S.BeatWidth));
    EXPECT_GT(S.BeatWidth, 0);
  }
  auto Song = MakeSong({{{':', 10, 0, 0, "a"}}});
  // A single note with no length counts as one beat, so the whole 720 goes to that one beat.
  EXPECT_FLOAT_EQ(LineScale(TNotesFrame{}, Song->Part->Sentences[0]).BeatWidth, 720);
  auto Back = MakeSong({{{':', 20, 4, 0, "a"}, {':', 10, 2, 0, "b"}}});
  // The span runs from the first listed note's start (20) to the furthest end (24), which is four
  // beats.
  EXPECT_FLOAT_EQ(LineScale(TNotesFrame{}, Back->Part->Sentences[0]).BeatWidth, 720.0f / 4);
}

TEST(LineGeometry, MirroredLaneRunsFromTheRightMargin) {
  auto Song = MakeSong({{{':', 10, 2, 5, "a"}, {':', 12, 2, 7, "b"}, {':', 20, 6, 3, "c"}}});
  TNotesFrame F;
  F.Direction = -1;
  const TLineScale S = LineScale(F, Song->Part->Sentences[0]);
  TNote N = Song->Part->Sentences[0].Notes[1];
  PlaceNote(N, F, S, 22, 0);
  const TTempNote Q = NoteQuad(N, F, S, 1);
  // The mirrored lane takes the same 90 and 180 offsets leftward from 760, and the inner edge X2
  // moves 11 further left.
  EXPECT_FLOAT_EQ(Q.X1, 760 - 90);
  EXPECT_FLOAT_EQ(Q.X4, 760 - 180);
  EXPECT_FLOAT_EQ(Q.X2, 760 - 90 - 11);
}

TEST(SungNote, GrowsThroughItsLastBeat) {
  TNote N;
  // The note covers beats 10 to 12, so its last beat is 12.
  N.BeatStart = 10;
  N.BeatLength = 3;
  struct TCase {
    float W;
    int Length, Act;
    float Mid;
    bool After;
    float Pull;
  };
  // Height 22: Height + 1 = 23.
  for (const TCase& C : {TCase{45, 3, 12, 12.25f, true, 33.75f},  // P = |w|, 0.75 of it
                         TCase{45, 1, 10, 10.5f, true, 11},       // one beat: P = 45 - 23
                         TCase{20, 2, 11, 11.0f, true, 17},       // (2 - 1) * 20 <= 23: P = 40 - 23
                         TCase{45, 3, 12, 12.25f, false, 0},      // at or before the pause
                         TCase{45, 3, 11, 11.5f, true, 0},        // not its last beat
                         TCase{10, 2, 11, 11.0f, true, 0}}) {     // too short to grow
    N.BeatLength = C.Length;
    EXPECT_FLOAT_EQ(SungNotePull(N, C.W, 22, C.Act, C.Mid, C.After), C.Pull) << C.W << " " << C.Length;
  }
  TTempNote Q;
  Q.X3 = 100, Q.X4 = 110;
  // With direction -1, a pull of 5 moves both right-end x values up by 5.
  PullBack(Q, 5, -1);
  EXPECT_FLOAT_EQ(Q.X3, 105);
  EXPECT_FLOAT_EQ(Q.X4, 115);
}

TEST(PerfectStar, FadesAndStaysInsideTheStrip) {
  TTempNote Q;
  Q.X1 = 100, Q.X4 = 200, Q.Y1 = 400;
  const TStarQuad New = PerfectStar(Q, 1, 11, 1, 0, 1, 1);
  ASSERT_TRUE(New.Visible);
  // The star's centre sits 11.5 left of X4 (200) and 5 below Y1 (400), and it is 72 high.
  EXPECT_EQ(New.Frame, 15);
  EXPECT_FLOAT_EQ((New.X1 + New.X2) / 2, 200 - 11.5f);
  EXPECT_FLOAT_EQ((New.Y1 + New.Y2) / 2, 405);
  EXPECT_FLOAT_EQ(New.Y2 - New.Y1, 72);
  // A fourth argument of 1.5 gives a star 48 wide.
  EXPECT_FLOAT_EQ(PerfectStar(Q, 1, 11, 1.5f, 0, 1, 1).X2 - PerfectStar(Q, 1, 11, 1.5f, 0, 1, 1).X1, 48);
  // With the fifth argument at 1 the star has faded out. At -2 it shows the same frame as at 0.
  EXPECT_FALSE(PerfectStar(Q, 1, 11, 1, 1, 1, 1).Visible);  // faded away
  EXPECT_EQ(PerfectStar(Q, 1, 11, 1, -2, 1, 1).Frame, 15);  // after a rewind
  Q.X4 = 120;                                               // narrow: at the left end
  // On a 20-wide note the star is held at X1 + 11.5 = 111.5 instead of X4 - 11.5 = 108.5.
  EXPECT_FLOAT_EQ((PerfectStar(Q, 1, 11, 1, 0, 1, 1).X1 + PerfectStar(Q, 1, 11, 1, 0, 1, 1).X2) / 2, 111.5f);
}

}  // namespace

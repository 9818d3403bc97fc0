/*
 * Tests the pure beat arithmetic: turning music time into beats and back across tempo changes,
 * display and detection beats with their GAP and delay, flooring beats to integers, click beats on
 * a resolution grid, and which line ends on a given detection beat. Most functions take the song
 * data as arguments; GetMidBeat, GetTimeFromBeat and CheckSentenceEnd read the global CurrentSong
 * and LyricsState, which the tests set and then clear.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "sing/SingBeat.h"
#include "tests/sing/SingTestSong.h"

using namespace singtest;

namespace {

// Tempos are beats per minute, so 300 is 5 beats a second; GAP is in milliseconds and only
// TimeOfBeat adds it.
struct TTempoCase {
  const char* Name;
  std::vector<TBPM> BPM;
  double GAP;
  double Time;       // seconds after beat 0 for MidBeatOfTime
  double MidBeat;    // expected
  float Beat;        // for TimeOfBeat
  float TimeOfBeat;  // expected, including the GAP
};

class TempoTest : public ::testing::TestWithParam<TTempoCase> {};

TEST_P(TempoTest, ConvertsBothWays) {
  const TTempoCase& C = GetParam();
  EXPECT_NEAR(MidBeatOfTime(C.BPM, C.Time), C.MidBeat, 1e-9);
  EXPECT_NEAR(TimeOfBeat(C.BPM, C.GAP, C.Beat), C.TimeOfBeat, 1e-5);
}

// With 120 until beat 8 and 240 after, beat 8 falls at 4 s and 5 s is 8 + 4 = 12; the tempo of 60
// from beat 16 starts at 6 s, so 8 s is beat 18. TimeOfBeat(12) with a 2000 ms GAP is 4 + 1 + 2 =
// 7 s.
INSTANTIATE_TEST_SUITE_P(
    Tempos, TempoTest,
    ::testing::Values(
        TTempoCase{"NoTempo", {}, 500, 3.0, 0.0, 4, 0.0f},
        TTempoCase{"OneTempo", {{300, 0}}, 1000, 1.0, 5.0, 5, 2.0f},
        // The single entry's start beat is not used; negative times give negative beats.
        TTempoCase{"OneTempoIgnoresStartBeat", {{300, 7}}, 0, 2.0, 10.0, 10, 2.0f},
        TTempoCase{"OneTempoNegativeTime", {{300, 0}}, 1000, -0.4, -2.0, -2, 0.6f},
        TTempoCase{"TwoTemposFirstSegment", {{120, 0}, {240, 8}}, 0, 4.0, 8.0, 8, 4.0f},
        TTempoCase{"TwoTemposSecondSegment", {{120, 0}, {240, 8}}, 2000, 5.0, 12.0, 12, 7.0f},
        TTempoCase{"TwoTemposInsideFirst", {{120, 0}, {240, 8}}, 0, 1.0, 2.0, 2, 1.0f},
        // With two entries a time of 0 or less gives beat 0.
        TTempoCase{"TwoTemposNegativeTime", {{120, 0}, {240, 8}}, 0, -1.0, 0.0, 0, 0.0f},
        TTempoCase{"ThreeTempos", {{120, 0}, {240, 8}, {60, 16}}, 0, 8.0, 18.0, 18, 8.0f}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(SingBeat, DisplayAndDetectionBeatsAtOneTempoAndAGap) {
  const std::vector<TBPM> BPM = {{300, 0}};
  // Display beat: (2.0 - 1.0 s GAP) * 5 = 5. The detection beat lags by 0.106 s and half a beat:
  // (2.0 - 1.0 - 0.106) * 5 - 0.5 = 3.97, floored to 3.
  const double Mid = DisplayMidBeat(BPM, 1000, 2.0);
  const double MidD = DetectionMidBeat(BPM, 1000, 2.0);
  EXPECT_NEAR(Mid, 5.0, 1e-9);
  EXPECT_EQ(FloorBeat(Mid), 5);
  EXPECT_NEAR(MidD, (2.0 - 1.106) * 5 - 0.5, 1e-9);
  EXPECT_EQ(FloorBeat(MidD), 3);
  // Before the GAP both beats are negative and floor towards minus infinity.
  EXPECT_EQ(FloorBeat(DisplayMidBeat(BPM, 1000, 0.9)), -1);
  // (1.0 - 1.0 - 0.106) * 5 - 0.5 = -1.03, which floors to -2.
  EXPECT_EQ(FloorBeat(DetectionMidBeat(BPM, 1000, 1.0)), -2);
}

TEST(SingBeat, FloorBeatKeepsBrokenValuesOutOfTheBeatRange) {
  EXPECT_EQ(FloorBeat(-0.25), -1);
  EXPECT_EQ(FloorBeat(7.999), 7);
  // NaN goes to the same INT_MIN as minus infinity.
  EXPECT_EQ(FloorBeat(std::nan("")), INT_MIN);
  EXPECT_EQ(FloorBeat(INFINITY), INT_MAX);
  EXPECT_EQ(FloorBeat(-INFINITY), INT_MIN);
}

TEST(SingBeat, TempoFunctionsReadTheCurrentSong) {
  auto Song = MakeSong({{{':', 0, 4, 0}}}, 120, 2000);
  Song->Header.BPM = {{120, 0}, {240, 8}};
  CurrentSong = Song.get();
  // GetMidBeat counts from beat 0 and leaves the GAP out, while GetTimeFromBeat adds it: beat 12
  // is 5 s of tempo plus the 2 s GAP.
  EXPECT_NEAR(GetMidBeat(4.0), 8.0, 1e-9);
  EXPECT_NEAR(GetMidBeat(5.0), 12.0, 1e-9);
  EXPECT_NEAR(GetTimeFromBeat(12), 2.0 + 5.0, 1e-5);
  CurrentSong = nullptr;
  // Without a current song both return 0.
  EXPECT_EQ(GetMidBeat(4.0), 0);
  EXPECT_EQ(GetTimeFromBeat(12), 0);
}

struct TClickCase {
  int Resolution;
  int NotesGAP;
  std::vector<int> Clicks;  // among beats -4 .. 12
};

class ClickTest : public ::testing::TestWithParam<TClickCase> {};

TEST_P(ClickTest, ClicksOnTheResolutionGridShiftedByNotesGAP) {
  const TClickCase& C = GetParam();
  std::vector<int> Clicks;
  for (int Beat = -4; Beat <= 12; ++Beat)
    if (IsClickBeat(Beat, C.Resolution, C.NotesGAP)) Clicks.push_back(Beat);
  EXPECT_EQ(Clicks, C.Clicks);
}

INSTANTIATE_TEST_SUITE_P(Grids, ClickTest,
                         ::testing::Values(TClickCase{4, 0, {-4, 0, 4, 8, 12}}, TClickCase{4, 2, {-2, 2, 6, 10}},
                                           // The remainder keeps the dividend's sign: -5 + 4 + 0 = -1.
                                           TClickCase{4, -1, {-3, 1, 5, 9}}, TClickCase{3, 0, {-3, 0, 3, 6, 9, 12}},
                                           TClickCase{0, 0, {}}));

TEST(SingBeat, LineEndsOnTheDetectionBeatOfItsLastNotesLastBeat) {
  auto Song = MakeSong({{{':', 0, 2, 0}, {':', 2, 3, 2}},  // last beat 4
                        {{':', 8, 2, 0}, {'F', 10, 2, 0}},  // freestyle last note: value 2 still counts
                        {{'F', 14, 2, 0}},                  // no value: never ends
                        {{':', 18, 2, 0}, {':', 20, 0, 0}}});  // zero-length last note: never ends
  const TSongPart& Part = *Song->Part;
  std::vector<int> Ends;
  // The scan starts at -2, so index Beat + 2 holds detection beat Beat.
  for (int Beat = -2; Beat < 30; ++Beat) Ends.push_back(SentenceEndingAtBeat(Part, Beat));
  std::vector<int> Expected(32, -1);
  Expected[4 + 2] = 0;
  Expected[11 + 2] = 1;
  EXPECT_EQ(Ends, Expected);
}

TEST(SingBeat, CheckSentenceEndReadsTheBeatStateOfTheCurrentSong) {
  auto Song = MakeSong({{{':', 0, 4, 0}}});
  CurrentSong = Song.get();
  LyricsState.ActBeatD = 3;
  // The one note covers beats 0 to 3, so the line ends on detection beat 3 and not on 4.
  EXPECT_EQ(CheckSentenceEnd(), 0);
  LyricsState.ActBeatD = 4;
  EXPECT_EQ(CheckSentenceEnd(), -1);
  CurrentSong = nullptr;
  EXPECT_EQ(CheckSentenceEnd(), -1);
  // LyricsState is global; restoring it keeps the beat set here out of later tests.
  LyricsState = TBeatState{};
}

}  // namespace

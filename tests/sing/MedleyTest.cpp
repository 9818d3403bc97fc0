/*
 * Tests how the medley section is chosen, how songs are picked for a medley and how the volume
 * fades. Lines() builds songs with fixed timing, so beats convert to seconds as 1 s of GAP plus a
 * quarter second per beat. FindMedleySection uses the header's medley beats when they lie inside
 * the notes, cutting them to the last note. Otherwise it searches the lyrics for the most repeated
 * group of lines lasting at least MinFoundMedleySeconds and reports any header problem through the
 * optional string. PlanMedley and MedleyVolume are checked on small fixed inputs.
 */
#include <gtest/gtest.h>

#include "sing/Medley.h"
#include "tests/sing/SingTestSong.h"

namespace {

using singtest::TTestNote;

// A song of lines named by AWords, one line every 8 beats (each line 4 beats of notes). At stored
// BPM 240 a beat lasts 0.25 s, so a line takes 2 s.
std::unique_ptr<TSong> Lines(const std::vector<const char*>& AWords) {
  std::vector<std::vector<TTestNote>> Song;
  int Beat = 0;
  for (const char* Word : AWords) {
    Song.push_back({TTestNote{':', Beat, 2, 0, Word}, TTestNote{':', Beat + 2, 2, 0, " la"}});
    Beat += 8;
  }
  auto Made = singtest::MakeSong(Song, 240, 1000);
  // Refreshes the part's derived data, such as its first and last beat, before the finder reads
  // the song.
  Made->RefreshExtData();
  return Made;
}

TEST(Medley, FileSectionWinsWhenInsideTheSong) {
  auto Song = Lines({"a", "b", "c", "d"});
  Song->Header.MedleyStartBeat = 8;
  Song->Header.MedleyEndBeat = 20;
  const auto Section = FindMedleySection(*Song);
  ASSERT_TRUE(Section);
  EXPECT_TRUE(Section->FromHeader);
  EXPECT_EQ(Section->StartBeat, 8);
  // Beat 8 lies at 1 s of GAP plus 8 × 0.25 s, which is 3 s; the end beat 20 gives 1 + 5 = 6 s.
  EXPECT_DOUBLE_EQ(Section->StartTime, 1 + 8 * 0.25);
  EXPECT_DOUBLE_EQ(Section->EndTime, 1 + 20 * 0.25);
}

struct TFoundCase {
  const char* Name;
  std::vector<const char*> Words;
  int StartBeat;  // -1: none
  int EndBeat;
};

class FoundSection : public testing::TestWithParam<TFoundCase> {};

TEST_P(FoundSection, MostRepeatedGroupOfAtLeastTwentySeconds) {
  const TFoundCase& C = GetParam();
  const auto Section = FindMedleySection(*Lines(C.Words));
  if (C.StartBeat < 0) {
    EXPECT_FALSE(Section);
    return;
  }
  ASSERT_TRUE(Section);
  EXPECT_EQ(Section->StartBeat, C.StartBeat);
  EXPECT_EQ(Section->EndBeat, C.EndBeat);
  // Whatever group is found, its span in seconds must reach the minimum the finder searches for.
  EXPECT_GE(Section->EndTime - Section->StartTime, MinFoundMedleySeconds);
}

// Lines are 2 s apart and 1 s of notes: a group of n lines lasts 2n - 1 s, so 11 lines make 21 s.
std::vector<const char*> Repeat(std::vector<const char*> AHead, const std::vector<const char*>& AGroup, int ATimes,
                                std::vector<const char*> ABetween = {}) {
  // ABetween is appended after every copy of the group, including the last, so it repeats exactly
  // as often as the group.
  for (int T = 0; T < ATimes; ++T) {
    AHead.insert(AHead.end(), AGroup.begin(), AGroup.end());
    AHead.insert(AHead.end(), ABetween.begin(), ABetween.end());
  }
  return AHead;
}

const std::vector<const char*> Eleven = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
const std::vector<const char*> Twelve = {"l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w"};

INSTANTIATE_TEST_SUITE_P(
    Songs, FoundSection,
    testing::Values(TFoundCase{"NoRepeat", Eleven, -1, 0},
                    TFoundCase{"RepeatTooShort", Repeat({}, {"x", "y"}, 5), -1, 0},
                    // 11 lines and the bridge twice: of equally repeated groups the longer one.
                    TFoundCase{"TwiceLongEnough", Repeat({"intro"}, Eleven, 2, {"bridge"}), 8, 8 * 12 + 4},
                    // Twelve lines repeat three times, eleven others twice: the more repeated wins.
                    TFoundCase{"MostRepeatedWins", Repeat(Repeat({}, Eleven, 2), Twelve, 3), 8 * 22,
                               8 * 22 + 8 * 11 + 4}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(Medley, FileSectionOutsideTheSongFallsBackToTheLyrics) {
  auto Song = Lines(Repeat({"intro", "verse"}, Eleven, 3));
  Song->Header.MedleyStartBeat = 5000;
  Song->Header.MedleyEndBeat = 6000;
  std::string Problem;
  const auto Section = FindMedleySection(*Song, &Problem);
  // The finder reports the header section as a problem through the string and still returns a
  // section found in the lyrics.
  EXPECT_NE(Problem.find("outside the song"), std::string::npos);
  ASSERT_TRUE(Section);
  EXPECT_FALSE(Section->FromHeader);
  // The first of the three appearances: lines 2 to 12.
  EXPECT_EQ(Section->StartBeat, 16);
  EXPECT_EQ(Section->EndBeat, 100);
}

TEST(Medley, FileSectionReachingPastTheNotesIsCut) {
  auto Song = Lines({"a", "b"});
  Song->Header.MedleyStartBeat = 4;
  Song->Header.MedleyEndBeat = 500;
  const auto Section = FindMedleySection(*Song);
  ASSERT_TRUE(Section);
  EXPECT_EQ(Section->StartBeat, 4);
  // The end beat 500 lies past the notes and is cut to 12, where the last line's notes end (beat 8
  // plus 4). The start beat 4 is kept, even though it falls between the notes.
  EXPECT_EQ(Section->EndBeat, 12);
}

TEST(Medley, PlanPicksDistinctSongsUpToTheCount) {
  auto A = Lines({"a"}), B = Lines({"b"}), C = Lines({"c"});
  const std::vector<TMedleyEntry> Eligible = {{A.get(), {}}, {B.get(), {}}, {C.get(), {}}};
  // The arguments are the eligible songs, the number of songs wanted (2) and the random seed (7).
  const auto Plan = PlanMedley(Eligible, 2, 7);
  ASSERT_EQ(Plan.size(), 2u);
  EXPECT_NE(Plan[0].Song, Plan[1].Song);
  EXPECT_EQ(PlanMedley(Eligible, 2, 7)[0].Song, Plan[0].Song);  // the seed decides
  // Asking for more songs than are eligible gives each eligible song once, and no more.
  EXPECT_EQ(PlanMedley(Eligible, 10, 7).size(), 3u);
}

TEST(Medley, VolumeFadesInAndOut) {
  // The section plays from 10 s to 40 s. The volume is 0 at the start, rises over
  // MedleyFadeSeconds, stays at 1, falls over the same span before the end, and is 0 after it.
  const TMedleySection S{0, 0, 10, 40, false};
  EXPECT_DOUBLE_EQ(MedleyVolume(S, 10), 0);
  EXPECT_DOUBLE_EQ(MedleyVolume(S, 10 + MedleyFadeSeconds / 2), 0.5);
  EXPECT_DOUBLE_EQ(MedleyVolume(S, 25), 1);
  EXPECT_DOUBLE_EQ(MedleyVolume(S, 40 - MedleyFadeSeconds / 4), 0.25);
  EXPECT_DOUBLE_EQ(MedleyVolume(S, 41), 0);
  const TMedleySection Short{0, 0, 0, 1, false};
  // In a 1 s section the volume reaches 0.5 at 0.25 s, so here each fade is shortened to half a
  // second.
  EXPECT_DOUBLE_EQ(MedleyVolume(Short, 0.25), 0.5);
}

}  // namespace

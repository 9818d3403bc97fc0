/*
 * Checks the note, line and part model built from TNote, TSentence and TSongPart. Notes and
 * sentences are made directly with their fields set. RefreshExtData then fills the derived ExtData
 * values that the beat queries read, so each test refreshes before asking. A part refresh also
 * gives each line its Finish beat. A part's queries ask its lines in order, so on a shared beat
 * the first listed note answers.
 */
#include <gtest/gtest.h>

#include <climits>

#include "songs/model/SongPart.h"

namespace {

// Sets only the four fields the tests need; TypeChar is a string, so multi-character kinds can be
// tried.
TNote MakeNote(const std::string& AType, int AStart, int ALength, float ATone) {
  TNote Note;
  Note.TypeChar = AType;
  Note.BeatStart = AStart;
  Note.BeatLength = ALength;
  Note.Tone = ATone;
  return Note;
}

TSentence MakeSentence(int AStart, std::vector<TNote> ANotes) {
  TSentence Sentence;
  Sentence.Start = AStart;
  Sentence.Notes = std::move(ANotes);
  return Sentence;
}

struct TNoteCase {
  const char* Type;
  int Length;
  int BeatValue;
  int NoteValue;
  bool Golden;
  bool FreeStyle;
};

class NoteValueTest : public testing::TestWithParam<TNoteCase> {};

TEST_P(NoteValueTest, ValuesFollowTheKind) {
  const TNoteCase& C = GetParam();
  TNote Note = MakeNote(C.Type, 10, C.Length, 0);
  // The ExtData checked below is read after this call fills it.
  Note.RefreshExtData();
  // BeatValue is 1 for ":", 2 for "*" and 0 for "F". NoteValue is the length times the beat value,
  // so a "*" of length 3 gives 3 × 2 = 6.
  EXPECT_EQ(Note.ExtData.BeatValue, C.BeatValue);
  EXPECT_EQ(Note.ExtData.NoteValue, C.NoteValue);
  EXPECT_EQ(Note.Golden(), C.Golden);
  EXPECT_EQ(Note.FreeStyle(), C.FreeStyle);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NoteValueTest,
                         testing::Values(TNoteCase{":", 4, 1, 4, false, false}, TNoteCase{"*", 3, 2, 6, true, false},
                                         TNoteCase{"F", 5, 0, 0, false, true},
                                         // only the exact kind texts count
                                         TNoteCase{"**", 3, 1, 3, false, false},
                                         TNoteCase{"f", 2, 1, 2, false, false}));

TEST(Note, BeatRangeAndOverflow) {
  const TNote Note = MakeNote(":", 10, 3, 0);
  // The last beat is start + length − 1: 10 + 3 − 1 = 12, and both end beats count as inside the
  // note.
  EXPECT_EQ(Note.LastBeat(), 12);
  EXPECT_FALSE(Note.IsInBeat(9));
  EXPECT_TRUE(Note.IsInBeat(10));
  EXPECT_TRUE(Note.IsInBeat(12));
  EXPECT_FALSE(Note.IsInBeat(13));
  // Beats at the ends of the int range clamp instead of wrapping around.
  TNote Far = MakeNote("*", INT_MAX - 1, INT_MAX, 0);
  // INT_MAX − 1 + INT_MAX − 1 would overflow, so LastBeat clamps to INT_MAX; so does the golden
  // value, INT_MAX × 2.
  EXPECT_EQ(Far.LastBeat(), INT_MAX);
  Far.RefreshExtData();
  EXPECT_EQ(Far.ExtData.NoteValue, INT_MAX);
}

struct TSentenceCase {
  const char* Name;
  std::vector<TNote> Notes;
  int FirstBeat, LastBeat;
  float LowestPitch;
  double Value;
  bool Singable;
};

class SentenceRefreshTest : public testing::TestWithParam<TSentenceCase> {};

TEST_P(SentenceRefreshTest, DerivedValues) {
  const TSentenceCase& C = GetParam();
  // Every line starts at 0 here, so only the notes decide the derived values.
  TSentence Sentence = MakeSentence(0, C.Notes);
  Sentence.RefreshExtData();
  EXPECT_EQ(Sentence.ExtData.FirstBeat, C.FirstBeat);
  EXPECT_EQ(Sentence.ExtData.LastBeat, C.LastBeat);
  EXPECT_FLOAT_EQ(Sentence.ExtData.LowestPitch, C.LowestPitch);
  EXPECT_DOUBLE_EQ(Sentence.ExtData.Value, C.Value);
  // In Mixed the first beat is 4, the last is 11 + 4 − 1 = 14, and the value is 2×1 + 3×2 + 0 = 8.
  // LastBeat comes from the last listed note, so in LastNoteEndsEarlier it is 6 though the first
  // note runs to 19. A line of only freestyle notes or no notes is not singable, yet freestyle
  // pitches still count for the lowest.
  EXPECT_EQ(Sentence.ExtData.Singable, C.Singable);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SentenceRefreshTest,
    testing::Values(
        TSentenceCase{"Mixed", {MakeNote(":", 4, 2, 5), MakeNote("*", 7, 3, -2), MakeNote("F", 11, 4, 1)}, 4, 14, -2,
                      2 + 6 + 0, true},
        TSentenceCase{"AllFreestyle", {MakeNote("F", 0, 2, 3), MakeNote("F", 3, 2, 4)}, 0, 4, 3, 0, false},
        TSentenceCase{"LastNoteEndsEarlier", {MakeNote(":", 0, 20, 0), MakeNote(":", 5, 2, 7)}, 0, 6, 0, 22, true},
        TSentenceCase{"NoNotes", {}, 0, 0, 0, 0, false}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(Sentence, FirstListedNoteAnswersForSharedBeats) {
  TSentence Sentence = MakeSentence(0, {MakeNote("*", 0, 4, 5), MakeNote(":", 2, 4, 9), MakeNote("F", 8, 2, 3)});
  Sentence.RefreshExtData();
  // Notes 0–3 and 2–5 share beats 2 and 3. There the first listed, golden note answers with pitch
  // 5 and value 2, and the second note answers only on beats 4 and 5.
  EXPECT_DOUBLE_EQ(Sentence.GetNotePitchAtBeat(3), 5);
  EXPECT_EQ(Sentence.GetBeatValueAtBeat(3), 2);
  EXPECT_DOUBLE_EQ(Sentence.GetNotePitchAtBeat(5), 9);
  EXPECT_EQ(Sentence.GetBeatValueAtBeat(5), 1);
  // Beat 7 lies between notes, so pitch and value are 0 and no note is there.
  EXPECT_DOUBLE_EQ(Sentence.GetNotePitchAtBeat(7), 0);
  EXPECT_EQ(Sentence.GetBeatValueAtBeat(7), 0);
  EXPECT_TRUE(Sentence.IsGoldenAtBeat(3));
  EXPECT_FALSE(Sentence.IsGoldenAtBeat(5));
  EXPECT_TRUE(Sentence.IsFreeStyleAtBeat(9));
  EXPECT_FALSE(Sentence.IsNoteAtBeat(7));
  // A freestyle note covers beat 9 but gives it no value.
  EXPECT_EQ(Sentence.GetBeatValueAtBeat(9), 0);
}

// Three lines: starts 10, 30, 50; notes 12-15, 32-33 (freestyle), 52-55 (golden).
TSongPart ThreeLines() {
  TSongPart Part;
  Part.AddSentence(MakeSentence(10, {MakeNote(":", 12, 4, 3)}));
  Part.AddSentence(MakeSentence(30, {MakeNote("F", 32, 2, 1)}));
  Part.AddSentence(MakeSentence(50, {MakeNote("*", 52, 4, -4), MakeNote(":", 54, 2, 8)}));
  // Refresh only after every line is added, since each line's Finish depends on the start of the
  // next.
  Part.RefreshExtData();
  return Part;
}

TEST(SongPart, RefreshSetsFinishesAndTotals) {
  const TSongPart Part = ThreeLines();
  ASSERT_EQ(Part.GetSentencesCount(), 3);
  // A line finishes one beat before the next line starts, 30 − 1 = 29. The last line finishes at
  // its last note's last beat, 54 + 2 − 1 = 55.
  EXPECT_EQ(Part.Sentences[0].ExtData.Finish, 29);
  EXPECT_EQ(Part.Sentences[1].ExtData.Finish, 49);
  EXPECT_EQ(Part.Sentences[2].ExtData.Finish, 55);
  // The part's first beat is its first note's beat 12, not the first line's start 10.
  EXPECT_EQ(Part.ExtData.FirstBeat, 12);
  EXPECT_EQ(Part.ExtData.LastBeat, 55);
  // The value is 4 × 1 from the first line, 0 from the freestyle line and 4 × 2 + 2 × 1 from the
  // last line. The freestyle line is not singable, so two of the three lines count.
  EXPECT_DOUBLE_EQ(Part.ExtData.Value, 4 + 0 + 8 + 2);
  EXPECT_EQ(Part.ExtData.SingableSentencesCount, 2);
}

struct TLookupCase {
  int Beat;
  int Sentence;
};

class SentenceLookupTest : public testing::TestWithParam<TLookupCase> {};

TEST_P(SentenceLookupTest, GetSentenceNumAtBeat) {
  EXPECT_EQ(ThreeLines().GetSentenceNumAtBeat(GetParam().Beat), GetParam().Sentence);
}

INSTANTIATE_TEST_SUITE_P(Beats, SentenceLookupTest,
                         testing::Values(TLookupCase{-100, 0}, TLookupCase{9, 0},  // before the song
                                         TLookupCase{10, 0}, TLookupCase{29, 0}, TLookupCase{30, 1},
                                         TLookupCase{49, 1}, TLookupCase{50, 2}, TLookupCase{55, 2},
                                         TLookupCase{56, 2}, TLookupCase{100000, 2}));  // after the song

TEST(SongPart, QueriesAskTheLinesInOrder) {
  const TSongPart Part = ThreeLines();
  // Beat 53 is inside the golden note 52–55 of the last line.
  EXPECT_DOUBLE_EQ(Part.GetNotePitchAtBeat(53), -4);
  EXPECT_EQ(Part.GetBeatValueAtBeat(53), 2);
  EXPECT_DOUBLE_EQ(Part.GetNotePitchAtBeat(33), 1);
  EXPECT_EQ(Part.GetBeatValueAtBeat(33), 0);
  EXPECT_TRUE(Part.IsFreeStyleAtBeat(33));
  EXPECT_TRUE(Part.IsGoldenAtBeat(55));
  // Beat 56 is one past the golden note's last beat 55.
  EXPECT_FALSE(Part.IsGoldenAtBeat(56));
  EXPECT_TRUE(Part.IsNoteAtBeat(12));
  // Beat 20 lies between the first line's note and the next line's start, so there is no note and
  // the pitch is 0.
  EXPECT_FALSE(Part.IsNoteAtBeat(20));
  EXPECT_DOUBLE_EQ(Part.GetNotePitchAtBeat(20), 0);
}

// The line whose note gives a beat its value: a freestyle note gives none, so a later line's note
// on the same beat answers; a line written after another may lie earlier in time.
TEST(SongPart, TheValuedLineOfABeatIsTheFirstWithANoteOfValueThere) {
  TSongPart Part;
  Part.AddSentence(MakeSentence(0, {MakeNote("F", 0, 4, 0), MakeNote(":", 20, 2, 0)}));
  Part.AddSentence(MakeSentence(1, {MakeNote("*", 2, 4, 0)}));
  Part.RefreshExtData();
  const int Expected[][2] = {{1, -1}, {2, 1}, {5, 1}, {6, -1}, {20, 0}, {22, -1}};
  for (const auto& [Beat, Line] : Expected) EXPECT_EQ(Part.GetValuedSentenceNumAtBeat(Beat), Line) << Beat;
  EXPECT_EQ(Part.GetBeatValueAtBeat(3), 2);
}

TEST(SongPart, AddNoteOpensAFirstLineAndEmptyLinesAreDropped) {
  TSongPart Part;
  // With no line yet, AddNote opens one starting at beat 0, not at the note's beat 5.
  Part.AddNote(MakeNote(":", 5, 1, 0));
  ASSERT_EQ(Part.GetSentencesCount(), 1);
  EXPECT_EQ(Part.Sentences[0].Start, 0);
  Part.AddSentence(MakeSentence(8, {}));
  Part.AddSentence(MakeSentence(9, {}));
  // The note goes into the last added line, the empty one starting at 9, at index 2.
  Part.AddNote(MakeNote(":", 10, 1, 0));
  EXPECT_EQ(Part.Sentences[2].GetNotesCount(), 1);
  // Removes the line starting at 8, which got no note, so the line at 9 moves to index 1.
  Part.DropEmptySentences();
  ASSERT_EQ(Part.GetSentencesCount(), 2);
  EXPECT_EQ(Part.Sentences[1].Start, 9);

  TSongPart Empty;
  Empty.RefreshExtData();
  EXPECT_EQ(Empty.ExtData.SingableSentencesCount, 0);
  EXPECT_EQ(Empty.GetSentenceNumAtBeat(5), 0);
}

}  // namespace

// Duet files (part markers, singer names) and rap notes, as shared song files write them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "songs/model/SimFile.h"
#include "songs/model/Song.h"
#include "tests/songs/SongTestUtil.h"

namespace {

// Parts as text: each part's lines as "[start] <type><beat>/<length>/<tone>'<text>' ...", lines
// joined by " | ", parts joined by " || ".
std::string Describe(const std::vector<std::unique_ptr<TSongPart>>& AParts) {
  std::ostringstream Out;
  for (std::size_t P = 0; P < AParts.size(); ++P) {
    Out << (P ? " || " : "");
    for (std::size_t I = 0; I < AParts[P]->Sentences.size(); ++I) {
      const TSentence& S = AParts[P]->Sentences[I];
      // `Start` is the beat given on the line's "-" break line; the first line starts at 0.
      Out << (I ? " | " : "") << "[" << S.Start << "]";
      for (const TNote& N : S.Notes)
        Out << " " << N.TypeChar << N.BeatStart << "/" << N.BeatLength << "/" << N.Tone << "'" << N.Text << "'";
    }
  }
  return Out.str();
}

// One parse case: the body text, whether its beats are relative, the expected `Describe` output,
// how many log lines the load writes, and the header's duet flag.
struct TPartsCase {
  const char* Name;
  std::string Text;
  bool Relative;
  std::string Expected;
  std::size_t LogLines;
  bool Duet;  // what the header pass tells the song list
};

// gtest prints this in failure messages, showing the case name instead of a dump of the struct's
// bytes.
void PrintTo(const TPartsCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class DuetBodyTest : public testing::TestWithParam<TPartsCase> {};

TEST_P(DuetBodyTest, PartsLinesAndNotes) {
  const TPartsCase& C = GetParam();
  // Collects the log lines written while it is alive. Only cases with a third part marker expect
  // one.
  TLogCapture Capture;
  TSimFile SimFile;
  EXPECT_EQ(Describe(SimFile.LoadAllPartsFromBuffer(C.Text, C.Relative)), C.Expected);
  EXPECT_EQ(Capture.Lines.size(), C.LogLines);
  bool Error = false;
  // The header pass reads the same body after artist and title lines, and its `Duet` flag must
  // agree with the parts found. An empty second part, for example, gives false.
  EXPECT_EQ(SimFile.LoadHeaderFromBuffer("#ARTIST:A\n#TITLE:T\n" + C.Text, Error).Duet, C.Duet);
}

// Both singers' lines interleaved in time, as the second singer answers the first.
const std::string Duet =
    "P1\n: 12 2 5 It's\n: 14 2 5 our\n- 20\n: 22 2 7 time\nP2\n: 16 2 0 mo\n: 18 2 0 ment\n- 24\n: 26 2 2 now\n";

INSTANTIATE_TEST_SUITE_P(
    Duets, DuetBodyTest,
    testing::Values(
        TPartsCase{"NoMarkersOnePart", ": 0 1 0 a\n- 4\n: 5 1 0 b\n", false, "[0] :0/1/0'a' | [4] :5/1/0'b'", 0, false},
        TPartsCase{"TwoParts", Duet, false,
                   "[0] :12/2/5'It's' :14/2/5'our' | [20] :22/2/7'time' || [0] :16/2/0'mo' :18/2/0'ment' | [24] "
                   ":26/2/2'now'",
                   0, true},
        TPartsCase{"MarkersWithBlankAndLineEnds", "P 1\r\n: 0 1 0 a\r\nP 2 \r\n: 2 1 0 b\r\n", false,
                   "[0] :0/1/0'a' || [0] :2/1/0'b'", 0, true},
        // The first singer's part may come back after the second's.
        TPartsCase{"PartsAlternate", "P1\n: 0 1 0 a\nP2\n: 2 1 0 b\nP1\n- 4\n: 4 1 0 c\n", false,
                   "[0] :0/1/0'a' | [4] :4/1/0'c' || [0] :2/1/0'b'", 0, true},
        TPartsCase{"NotesBeforeP1BelongToTheFirstPart", ": 0 1 0 a\nP1\n: 1 1 0 b\nP2\n: 2 1 0 c\n", false,
                   "[0] :0/1/0'a' :1/1/0'b' || [0] :2/1/0'c'", 0, true},
        // Only two parts are sung: a third marker's lines are skipped and logged.
        TPartsCase{"ThirdMarkerSkipped", "P1\n: 0 1 0 a\nP3\n: 1 1 0 x\n- 3\n: 3 1 0 y\nP2\n: 2 1 0 b\n", false,
                   "[0] :0/1/0'a' || [0] :2/1/0'b'", 1, true},
        TPartsCase{"EmptySecondPartLeavesOnePart", "P1\n: 0 1 0 a\nP2\n- 4\n", false, "[0] :0/1/0'a'", 0, false},
        TPartsCase{"OnlySecondPartIsSungAsTheOnlyPart", "P2\n: 2 1 0 b\n", false, "[0] :2/1/0'b'", 0, false},
        // The third part's notes make no duet of a song whose second part is empty.
        TPartsCase{"ThirdPartNotesAreNoSecondPart", "P1\n: 0 1 0 a\nP2\nP3\n: 1 1 0 x\n", false, "[0] :0/1/0'a'", 1,
                   false},
        // "P" lines that are no marker stay unknown lines.
        TPartsCase{"NoMarkers", "P\nPa\nP-1\nP0\n: 0 1 0 a\n", false, "[0] :0/1/0'a'", 0, false},
        TPartsCase{"RapNotes", ": 0 2 5 It's\nR 2 2 0 mo-\nG 4 2 0 ment\n", false,
                   "[0] :0/2/5'It's' R2/2/0'mo-' G4/2/0'ment'", 0, false},
        TPartsCase{"RapNoteWithoutText", "R 0 2 0\nG 2 1 3 \n", false, "[0] R0/2/0'' G2/1/3''", 0, false},
        TPartsCase{"LinesStartingWithRapLettersAreNoNotes", "Rx 0 1 0 a\nGo 0 1 0 b\n: 0 1 0 c\n", false,
                   "[0] :0/1/0'c'", 0, false},
        // Each part of a relative file counts from its own start.
        TPartsCase{"RelativeParts", "P1\n: 0 1 0 a\n- 4 8\n: 0 1 0 b\nP2\n: 0 1 0 c\n- 2 4\n: 1 1 0 d\n", true,
                   "[0] :0/1/0'a' | [4] :8/1/0'b' || [0] :0/1/0'c' | [2] :5/1/0'd'", 0, true}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(DuetHeader, SingerNamesFromEitherTag) {
  struct TCase {
    std::string Text, P1, P2;
  };
  // " Bob " is expected back trimmed. Without either tag, both names stay empty.
  for (const TCase& C : {TCase{"#DUETSINGERP1:Ann\n#DUETSINGERP2: Bob \n", "Ann", "Bob"},
                         TCase{"#P1:Ann\n#P2:Bob\n", "Ann", "Bob"}, TCase{"", "", ""}}) {
    TSimFile SimFile;
    // Starts as true so that the check below shows the loader clears it.
    bool Error = true;
    const TSongHeader H = SimFile.LoadHeaderFromBuffer("#ARTIST:A\n#TITLE:T\n" + C.Text, Error);
    EXPECT_FALSE(Error);
    EXPECT_EQ(H.DuetSingerP1, C.P1) << C.Text;
    EXPECT_EQ(H.DuetSingerP2, C.P2) << C.Text;
  }
}

TEST(RapNotes, RapIsWorthOneGoldenRapTwo) {
  TSimFile SimFile;
  auto Part = SimFile.LoadPartsFromBuffer("R 0 2 0 a\nG 2 3 0 b\n", false);
  Part->RefreshExtData();
  const TSentence& Line = Part->Sentences.at(0);
  // The rap note is worth its length, 2 beats × 1. The golden rap note is worth 3 beats × 2 = 6,
  // so the part's value is 8.
  EXPECT_EQ(Line.Notes[0].ExtData.NoteValue, 2);
  EXPECT_EQ(Line.Notes[1].ExtData.NoteValue, 6);
  EXPECT_TRUE(Part->IsRapAtBeat(1));
  EXPECT_FALSE(Part->IsGoldenAtBeat(1));
  EXPECT_TRUE(Part->IsRapAtBeat(4));
  EXPECT_TRUE(Part->IsGoldenAtBeat(4));
  // The golden rap note starting at 2 with length 3 covers beats 2 to 4, so beat 5 is outside
  // every note.
  EXPECT_FALSE(Part->IsRapAtBeat(5));
  // A line holding only rap notes still counts as singable.
  EXPECT_TRUE(Line.ExtData.Singable);
  EXPECT_EQ(Part->ExtData.Value, 8);
}

TEST(DuetSong, EachPartHasItsOwnValuesAndTheSingersTakeThemInTurn) {
  const auto File = TestTempDir() / "duet.txt";
  std::ofstream(File) << "#ARTIST:A\n#TITLE:T\n#BPM:100\n#NOTESGAP:2\n#P1:Ann\n#P2:Bob\n" << Duet;
  TSong Song;
  ASSERT_TRUE(Song.LoadFromFile(File.string()));
  Song.RefreshExtData();
  ASSERT_EQ(Song.PartsCount(), 2);
  const TSongPart& First = *Song.GetPart(0);
  const TSongPart& Second = *Song.GetPart(1);
  EXPECT_EQ(&First, Song.Part.get());
  EXPECT_EQ(Song.GetPart(2), nullptr);
  // Each part holds three normal notes of length 2, so each is worth 6. The first part's last beat
  // is 22 + 2 − 1 = 23.
  EXPECT_EQ(First.ExtData.Value, 6);
  EXPECT_EQ(First.ExtData.LastBeat, 23);
  EXPECT_EQ(First.Sentences[0].ExtData.Finish, 19);
  EXPECT_EQ(Second.ExtData.Value, 6);
  EXPECT_EQ(Second.ExtData.FirstBeat, 16);
  EXPECT_EQ(Second.ExtData.SingableSentencesCount, 2);
  // #NOTESGAP from the header is copied into both parts.
  EXPECT_EQ(First.NotesGAP, 2);
  EXPECT_EQ(Second.NotesGAP, 2);
  EXPECT_EQ(Song.PartSinger(0), "Ann");
  EXPECT_EQ(Song.PartSinger(1), "Bob");
  EXPECT_TRUE(Song.Header.Duet);

  // {player, singers, part}
  const int Cases[][3] = {{0, 1, 0}, {0, 2, 0}, {1, 2, 1}, {2, 3, 0}, {3, 4, 1}, {4, 6, 0}, {5, 6, 1}};
  for (const auto& C : Cases) EXPECT_EQ(Song.SingerPartIndex(C[0], C[1]), C[2]) << C[0] << " of " << C[1];

  // A song of one part is the first part for everybody.
  std::ofstream(File) << "#ARTIST:A\n#TITLE:T\n#BPM:100\n: 0 1 0 a\n";
  ASSERT_TRUE(Song.LoadFromFile(File.string()));
  EXPECT_EQ(Song.PartsCount(), 1);
  EXPECT_EQ(Song.SingerPartIndex(1, 2), 0);
  EXPECT_FALSE(Song.Header.Duet);
}

}  // namespace

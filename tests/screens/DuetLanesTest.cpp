// Duets and rap notes on the sing screen's pure parts: each lane follows its singer's part, rap
// notes are tinted, a duet line carries its singer's name when there is room, and the song
// selection marks duets.
#include <gtest/gtest.h>

#include "screens/sing/LaneBuild.h"
#include "screens/sing/Lyrics.h"
#include "screens/songs/SongsDisplay.h"
#include "tests/sing/SingTestSong.h"

namespace {

using singtest::MakeSong;

bool SameColor(const TRGB& A, const TRGB& B) { return A.R == B.R && A.G == B.G && A.B == B.B; }

class DuetLanes : public ::testing::Test {
 protected:
  void SetUp() override {
    // First part: three notes, the last two rap; second part: one golden-rap note.
    Song = MakeSong({{{':', 0, 2, 5, "a"}, {'R', 2, 2, 0, "b"}, {'G', 4, 2, 0, "c"}}}, 240);
    Song->MoreParts.push_back(std::move(MakeSong({{{'G', 8, 4, 0, "d"}}}, 240)->Part));
    Song->Header.DuetSingerP1 = "Ann";
    Song->Header.DuetSingerP2 = "Bob";
    State.Song = Song.get();
    State.Players = &Players;
  }
  TNotesFrame FrameOf(int APlayer, int ASingers) const { return CreateNotesFrame(APlayer, -1, 1, ASingers, dEasy, 1); }

  std::unique_ptr<TSong> Song;
  TPlayers Players;
  TLaneState State;
  TLaneTextures Tex;
};

TEST_F(DuetLanes, EachLaneShowsItsSingersPart) {
  // {singers, player, notes in the lane}
  const int Cases[][3] = {{1, 0, 3}, {2, 0, 3}, {2, 1, 1}, {3, 2, 3}, {4, 3, 1}};
  for (const auto& C : Cases) {
    State.Singers = C[0];
    const TNotesFrame Frame = FrameOf(C[1], C[0]);
    EXPECT_EQ(BuildSentence(Frame, State, Tex, false).NoteRects.size(), static_cast<std::size_t>(C[2]))
        << "player " << C[1] << " of " << C[0];
    EXPECT_EQ(CurrentLine(State, C[1]), &Song->SingerPart(C[1], C[0])->Sentences[0]);
  }
}

TEST_F(DuetLanes, RapNotesAreTinted) {
  State.Singers = 2;
  const TLaneDrawing First = BuildSentence(FrameOf(0, 2), State, Tex, false);
  // Three notes: their left caps first, in note order, then the middles and the right caps.
  ASSERT_EQ(First.Quads.size(), 9u);
  EXPECT_TRUE(SameColor(First.Quads[0].Color, TRGB{1, 1, 1}));
  EXPECT_TRUE(SameColor(First.Quads[1].Color, RapNoteTint));
  EXPECT_TRUE(SameColor(First.Quads[2].Color, GoldenRapNoteTint));
  // Golden rap sparkles as golden notes do.
  ASSERT_EQ(First.Sparkles.size(), 1u);
  EXPECT_EQ(First.Sparkles[0].NoteNum, 2);
  const TLaneDrawing Second = BuildSentence(FrameOf(1, 2), State, Tex, false);
  ASSERT_FALSE(Second.Quads.empty());
  EXPECT_TRUE(SameColor(Second.Quads[0].Color, GoldenRapNoteTint));
}

TEST(DuetLyrics, TheSingerNameStandsBeforeTheLineWhenThereIsRoom) {
  TSentence Line;
  for (const char* Text : {"Row", " row"}) {
    TNote N;
    N.Text = Text;
    Line.AddNote(N);
  }
  TSongPart Part;
  Part.AddSentence(Line);
  struct TCase {
    const char* Singer;
    float CharWidth;
    std::vector<std::string> Prints;
  };
  const TCase Cases[] = {
      {"Ann", 10, {"Ann: ", "Row", " row"}},
      {"", 10, {"Row", " row"}},
      // Too wide: the line itself is centred at 400, so a 500-unit name has no room.
      {"Ann", 100, {"Row", " row"}},
  };
  for (const TCase& C : Cases) {
    TMenuLyrics Lyrics;
    Lyrics.Measure = [&](const std::string& AText, int, float, bool, float) {
      return C.CharWidth * static_cast<float>(AText.size());
    };
    Lyrics.SetX(400);
    Lyrics.SetAlign(1);
    Lyrics.Singer = C.Singer;
    Lyrics.AddPart(0, &Part);
    std::vector<std::string> Texts;
    for (const TLyricsPrint& P : Lyrics.Prints()) Texts.push_back(P.Text);
    EXPECT_EQ(Texts, C.Prints) << C.Singer << " " << C.CharWidth;
    if (Texts.size() == 3) {
      EXPECT_FLOAT_EQ(Lyrics.Prints()[0].X + 5 * C.CharWidth, Lyrics.Prints()[1].X);
    }
  }
}

TEST(DuetLyrics, WordAtBeatIsTheLastNoteStarted) {
  TSentence Line;
  for (const int Start : {4, 8, 12}) {
    TNote N;
    N.BeatStart = Start;
    N.BeatLength = 2;
    Line.AddNote(N);
  }
  const int Cases[][2] = {{3, -1}, {4, 0}, {7, 0}, {8, 1}, {20, 2}};
  for (const auto& C : Cases) EXPECT_EQ(Line.WordAtBeat(C[0]), C[1]) << "beat " << C[0];
}

TEST(DuetMark, FollowsTheYear) {
  EXPECT_EQ(SongYearText(1852, false, "Duet"), "(1852)");
  EXPECT_EQ(SongYearText(1852, true, "Duet"), "(1852) Duet");
  EXPECT_EQ(SongYearText(0, true, "Duet"), "Duet");
  EXPECT_EQ(SongYearText(0, false, "Duet"), "");
}

}  // namespace

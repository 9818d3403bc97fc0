// The lyric lines cantovo-cli shows in the terminal while singing for real.
#include <gtest/gtest.h>

#include "cli/ScoreLyricLine.h"
#include "songs/model/Song.h"
#include "songs/model/SimFile.h"

namespace {

TSong DuetSong(const std::string& AHeader) {
  TSong Song;
  bool Error = false;
  TSimFile File;
  Song.Header = File.LoadHeaderFromBuffer("#ARTIST:A\n#TITLE:T\n#BPM:100\n" + AHeader, Error);
  auto Parts = File.LoadAllPartsFromBuffer(
      "P1\n: 0 2 0 Do\n: 2 2 0  re\n- 6\n: 6 2 0 Sol\nP2\n: 4 2 0 Mi\n: 6 2 0  fa\n", false);
  Song.Part = std::move(Parts[0]);
  Song.MoreParts.push_back(std::move(Parts[1]));
  return Song;
}

TEST(LyricLines, MarkTheWordSungNow) {
  TSentence Line;
  for (const char* Text : {"Do", " re", " mi"}) {
    TNote Note;
    Note.Text = Text;
    Line.AddNote(Note);
  }
  EXPECT_EQ(FormatLyricLine(Line, 1, false), "Do [re] mi");
  EXPECT_EQ(FormatLyricLine(Line, 1, true), "Do \x1b[7mre\x1b[0m mi");
  EXPECT_EQ(FormatLyricLine(Line, -1, false), "Do re mi");
  EXPECT_EQ(FormatLyricLine(Line, 3, false), "Do re mi");
}

TEST(LyricLines, DuetShowsBothPartsWhenTwoSing) {
  TSong Song = DuetSong("#P1:Ann\n");
  ASSERT_EQ(Song.PartsCount(), 2);
  EXPECT_EQ(ShownLyricParts(Song, 1), 1);
  EXPECT_EQ(ShownLyricParts(Song, 2), 2);
  EXPECT_EQ(ShownLyricParts(Song, 4), 2);

  struct TCase {
    int Parts, Beat, Akt1, Akt2;
    bool Mark;
    std::vector<std::string> Lines;
  };
  const TCase Cases[] = {
      {2, 0, 0, 0, true, {"Ann: [Do] re", "P2: Mi fa"}},    // the second part waits for its first note
      {2, 4, 0, 0, true, {"Ann: Do [re]", "P2: [Mi] fa"}},  // the first part's last word stays marked
      {2, 6, 1, 0, true, {"Ann: [Sol]", "P2: Mi [fa]"}},    // each part follows its own lines
      {2, 6, 1, 0, false, {"Ann: Sol", "P2: Mi fa"}},       // no mark when asked for none
      {2, 9, 2, 0, true, {"Ann: ", "P2: Mi [fa]"}},         // past the last line: the label alone
      {1, 4, 0, 0, true, {"Do [re]"}},                      // one part shown: no label
  };
  for (const TCase& C : Cases) {
    Song.GetPart(0)->Akt = C.Akt1;
    Song.GetPart(1)->Akt = C.Akt2;
    EXPECT_EQ(FormatLyricLines(Song, C.Parts, C.Beat, C.Mark, false), C.Lines) << "beat " << C.Beat;
  }
}

TEST(LyricLines, ASongOfOnePartShowsOneLine) {
  TSong Song;
  TSimFile File;
  Song.Part = File.LoadPartsFromBuffer(": 0 2 0 la\n", false);
  Song.Part->Akt = 0;
  EXPECT_EQ(ShownLyricParts(Song, 2), 1);
  EXPECT_EQ(FormatLyricLines(Song, ShownLyricParts(Song, 2), 0, true, false), std::vector<std::string>{"[la]"});
}

}  // namespace

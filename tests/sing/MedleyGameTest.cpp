#include <gtest/gtest.h>

#include <algorithm>

#include "sing/MedleyGame.h"
#include "songs/model/Song.h"
#include "tests/sing/SingTestSong.h"
#include "tests/songs/SongTestUtil.h"

namespace {

using singtest::TTestNote;

struct TWindowCase {
  const char* Name;
  double Start, End, MusicLength;
  double WindowStart, WindowEnd;
};

class MedleyWindow : public testing::TestWithParam<TWindowCase> {};

// The music comes in a fade before the first note and goes a fade after the last, within the file.
TEST_P(MedleyWindow, WidensTheSectionByTheFadeWithinTheMusic) {
  const TWindowCase& C = GetParam();
  const TMedleySection W = MedleyPlayWindow({10, 50, C.Start, C.End, true}, C.MusicLength);
  EXPECT_DOUBLE_EQ(W.StartTime, C.WindowStart);
  EXPECT_DOUBLE_EQ(W.EndTime, C.WindowEnd);
  EXPECT_EQ(W.StartBeat, 10);
  EXPECT_EQ(W.EndBeat, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, MedleyWindow,
    testing::Values(TWindowCase{"Inside", 10, 40, 100, 10 - MedleyFadeSeconds, 40 + MedleyFadeSeconds},
                    TWindowCase{"AtTheStart", 0.5, 40, 100, 0, 40 + MedleyFadeSeconds},
                    TWindowCase{"AtTheEnd", 10, 99.5, 100, 10 - MedleyFadeSeconds, 100},
                    TWindowCase{"LengthUnknown", 10, 40, 0, 10 - MedleyFadeSeconds, 40 + MedleyFadeSeconds}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Lines of two notes every 8 beats, at 0.25 s a beat and a GAP of 1 s.
std::unique_ptr<TSong> EightLines() {
  std::vector<std::vector<TTestNote>> Lines;
  for (int L = 0; L < 8; ++L) Lines.push_back({TTestNote{':', 8 * L, 2, 0, "a"}, TTestNote{':', 8 * L + 2, 2, 0, "b"}});
  return singtest::MakeSong(Lines, 240, 1000);
}

TEST(MedleyGame, CutKeepsTheSectionsLinesAndBoundsTheMusic) {
  auto Song = EightLines();
  const double FullValue = Song->Part->ExtData.Value;
  const TMedleySection Section{16, 40, 5, 11, true};
  CutSongToMedley(*Song, Section, MedleyPlayWindow(Section, 60));
  ASSERT_EQ(Song->Part->Sentences.size(), 3u);  // the lines at beats 16, 24 and 32
  EXPECT_EQ(Song->Part->ExtData.FirstBeat, 16);
  EXPECT_EQ(Song->Part->ExtData.LastBeat, 35);
  // The scoring's whole is the section's notes: a full medley song scores like a full song.
  EXPECT_NEAR(Song->Part->ExtData.Value, FullValue * 3 / 8, 1e-9);
  EXPECT_FLOAT_EQ(Song->Header.Start, static_cast<float>(5 - MedleyFadeSeconds));
  EXPECT_EQ(Song->Header.Finish, static_cast<int>((11 + MedleyFadeSeconds) * 1000));
}

TEST(MedleyGame, PlaysTheSongsInTurnAndKeepsEachResult) {
  auto A = EightLines(), B = EightLines();
  A->Header.Title = "A";
  B->Header.Title = "B";
  TMedleyGame Game;
  EXPECT_FALSE(Game.Active());
  EXPECT_EQ(Game.Current(), nullptr);
  Game.Start({{A.get(), {}}, {B.get(), {}}});
  ASSERT_TRUE(Game.Active());
  EXPECT_EQ(Game.Current()->Song, A.get());
  EXPECT_TRUE(Game.Finish({"", "A", {{100, 20, 0, 120}, {50, 0, 10, 60}}}));
  EXPECT_EQ(Game.Index(), 1);
  EXPECT_EQ(Game.Current()->Song, B.get());
  EXPECT_FALSE(Game.Finish({"", "B", {{900, 100, 50, 1050}}}));  // the second singer's is missing
  EXPECT_TRUE(Game.Active());                                      // the score screen still reads it
  EXPECT_EQ(Game.Current(), nullptr);
  EXPECT_FALSE(Game.Finish({"", "C", {}}));
  ASSERT_EQ(Game.Results().size(), 2u);
  const std::vector<TMedleyScore> Totals = MedleyTotals(Game.Results(), 2);
  ASSERT_EQ(Totals.size(), 2u);
  EXPECT_EQ(Totals[0].ScoreI, 1000);
  EXPECT_EQ(Totals[0].ScoreTotalI, 1170);
  EXPECT_EQ(Totals[1].ScoreTotalI, 60);
  EXPECT_EQ(Totals[1].ScoreGoldenI, 10);
  Game.Stop();
  EXPECT_FALSE(Game.Active());
  EXPECT_TRUE(Game.Results().empty());
  Game.Start({});
  EXPECT_FALSE(Game.Active());
}

// A song file of AGroup's lines twice and a closing line: 2 s a line at 0.25 s a beat.
std::string SongFile(const std::string& ATitle, const std::string& AExtraHeader, int ARepeats) {
  std::string Text = "#TITLE:" + ATitle + "\n#ARTIST:Test\n#MP3:music.ogg\n#BPM:60\n#GAP:1000\n" + AExtraHeader;
  int Beat = 0;
  for (int R = 0; R < ARepeats; ++R)
    for (int L = 0; L < 11; ++L) {
      Text += ": " + std::to_string(Beat) + " 4 0 line" + std::to_string(L) + "\n- " + std::to_string(Beat + 6) + "\n";
      Beat += 8;
    }
  Text += ": " + std::to_string(Beat) + " 4 0 end\nE\n";
  return Text;
}

TEST(MedleyGame, CandidatesAreSongsWithASectionEachReadOnce) {
  const auto Dir = TestTempDir() / "medley-candidates";
  struct TFile {
    const char* Name;
    std::string Text;
  };
  const TFile Files[] = {
      {"marked", SongFile("Marked", "#MEDLEYSTARTBEAT:8\n#MEDLEYENDBEAT:40\n", 1)},
      {"repeated", SongFile("Repeated", "", 2)},  // 11 lines of 2 s twice: 21 s found
      {"plain", SongFile("Plain", "", 1)},        // nothing repeats
      {"outside", SongFile("Outside", "#MEDLEYSTARTBEAT:5000\n#MEDLEYENDBEAT:6000\n", 1)},
  };
  std::vector<std::unique_ptr<TSong>> Songs;
  for (const TFile& F : Files) {
    WriteTestFile(Dir / F.Name / "song.txt", F.Text);
    WriteTestFile(Dir / F.Name / "music.ogg", "");
    auto Song = std::make_unique<TSong>();
    ASSERT_TRUE(Song->LoadFromFileHeaderOnly((Dir / F.Name / "song.txt").string()));
    Song->Enabled = Song->Visible = true;
    Songs.push_back(std::move(Song));
  }
  TSong Heading;
  Heading.Main = true;
  std::vector<TSong*> List{&Heading};
  for (auto& S : Songs) List.push_back(S.get());
  // A song with nothing to play along to cannot be sung, so it is in no medley.
  auto Silent = std::make_unique<TSong>();
  Silent->Header2.AudioMissing = true;
  Silent->Enabled = true;
  List.push_back(Silent.get());

  TMedleyCandidates Candidates;
  TLogCapture Captured;
  std::vector<TMedleyEntry> Eligible = Candidates.Eligible(List);
  ASSERT_EQ(Eligible.size(), 2u);
  EXPECT_EQ(Eligible[0].Song, Songs[0].get());
  EXPECT_TRUE(Eligible[0].Section.FromHeader);
  EXPECT_EQ(Eligible[0].Section.StartBeat, 8);
  EXPECT_EQ(Eligible[1].Song, Songs[1].get());
  EXPECT_FALSE(Eligible[1].Section.FromHeader);
  // The library's songs keep their headers only.
  EXPECT_FALSE(Songs[0]->Part);
  auto Outside = [](const std::vector<std::string>& ALines) {
    return std::count_if(ALines.begin(), ALines.end(),
                         [](const std::string& L) { return L.find("outside/song.txt") != std::string::npos; });
  };
  EXPECT_EQ(Outside(Captured.Lines), 1);
  // Asked again, nothing is read or logged again.
  EXPECT_EQ(Candidates.Eligible(List).size(), 2u);
  EXPECT_EQ(Outside(Captured.Lines), 1);
}

}  // namespace

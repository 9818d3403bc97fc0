// A perfect singer on song files whose content once pushed the score past the maximum.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>

#include "app/Log.h"
#include "sing/Players.h"
#include "sing/SingBeat.h"
#include "sing/SingSession.h"
#include "tests/sing/SingTestSong.h"

using namespace singtest;

namespace {

std::string FixtureSong(const std::string& AName) { return std::string(CANTOVO_FIXTURES) + "/sing/" + AName; }

// Sings ASong at ADifficulty, frame by frame at 60 frames a second: before each frame the capture
// window gets the tone of the note on the detection beat that frame checks (silence between notes).
TSingResult SingPerfectly(TSong& ASong, int ADifficulty) {
  auto Clock = std::make_shared<TSteppedMusic>(SongMusicLength(ASong));
  TSingSession Session(ASong, 1, ADifficulty, Clock);
  Clock->Time = ASong.Header.Start;
  Session.Start();
  const TSongPart& Part = *ASong.Part;
  for (int Frame = 1;; ++Frame) {
    Clock->Time = ASong.Header.Start + Frame / 60.0;
    // As the sing clock reads it: the music time and the beat in single precision.
    const double MidBeatD =
        static_cast<float>(DetectionMidBeat(ASong.Header.BPM, ASong.Header.GAP, static_cast<float>(Clock->Time)));
    const int Beat = FloorBeat(MidBeatD);
    ToneWindow(*Record->Buffer[0], Part.IsNoteAtBeat(Beat) ? std::fmod(Part.GetNotePitchAtBeat(Beat) + 120, 12) : -1.0);
    if (!Session.Frame()) break;
  }
  return Session.Result();
}

TSong LoadFixture(const std::string& AName) {
  TSong Song;
  EXPECT_TRUE(Song.LoadFromFile(FixtureSong(AName))) << AName;
  Song.RefreshExtData();
  return Song;
}

class PerfectSinger : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { Log.SetLevel(llError); }
};

TEST_P(PerfectSinger, NeverScoresAboveTheMaximumAndRatesWithinEighths) {
  for (const int Difficulty : {0, 1, 2, 3}) {
    TSong Song = LoadFixture(GetParam());
    const TSingResult Result = SingPerfectly(Song, Difficulty);
    ASSERT_EQ(Result.Players.size(), 1u);
    const TSingPlayerResult& P = Result.Players[0];
    std::cout << "[ score    ] " << GetParam() << ", difficulty " << Difficulty << ": " << P.ScoreTotalI << "\n";
    EXPECT_LE(P.ScoreTotalI, TScoring::GetMaxScore({Difficulty, 0, 0})) << "difficulty " << Difficulty;
    EXPECT_LE(P.ScoreI + P.ScoreGoldenI, TScoring::GetMaxAllNoteScore({Difficulty, 0, 0}));
    EXPECT_FALSE(P.Lines.empty());
    for (const TSingLineResult& Line : P.Lines) {
      EXPECT_GE(Line.LineBonusStage, 0) << "line " << Line.Sentence << ", difficulty " << Difficulty;
      EXPECT_LE(Line.LineBonusStage, 8) << "line " << Line.Sentence << ", difficulty " << Difficulty;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PerfectSinger, ::testing::Values("singer-after-singer.txt", "negative-length.txt"),
                         [](const auto& AInfo) {
                           std::string Name;
                           for (const char C : std::string(AInfo.param))
                             if (std::isalnum(static_cast<unsigned char>(C))) Name += C;
                           return Name;
                         });

// A duet written singer after singer: the first singer's one-beat calls come first in the file,
// the second singer's long answers after them, so every answer ends before the call written above
// it. Each line is rated once, on its own notes.
TEST(SingerAfterSinger, EveryLineIsRatedOnItsOwnNotes) {
  TSong Song = LoadFixture("singer-after-singer.txt");
  const TSingResult Result = SingPerfectly(Song, 0);
  ASSERT_EQ(Result.Players.size(), 1u);
  EXPECT_EQ(Result.Players[0].ScoreTotalI, 10000);
  std::vector<int> Rated, Stages;
  for (const TSingLineResult& Line : Result.Players[0].Lines) {
    Rated.push_back(Line.Sentence);
    Stages.push_back(Line.LineBonusStage);
  }
  EXPECT_EQ(Rated, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Stages, std::vector<int>(6, 8));
}

}  // namespace

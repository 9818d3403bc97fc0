// Duets and rap notes scored as the game scores them: each singer against their own part, rap
// notes for loudness whatever the tone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>

#include "app/Log.h"
#include "assetgen/songsynth/Voice.h"
#include "sing/Players.h"
#include "sing/SingBeat.h"
#include "sing/SingSession.h"
#include "tests/sing/SingTestSong.h"

using namespace singtest;

namespace {

// A round: the second singer sings the first one's tune 20 grid beats later, and each part ends on
// spoken rap notes, the last one golden.
const std::string DuetFile = std::string(CANTOVO_FIXTURES) + "/sing/duet-round.txt";

std::vector<std::int16_t> PartVoice(int APart) {
  cantovo::songsynth::TMelody Melody;
  std::string Error;
  EXPECT_TRUE(cantovo::songsynth::LoadMelody(DuetFile, Melody, Error, APart)) << Error;
  return cantovo::songsynth::RenderSinger(Melody, cantovo::songsynth::TSingerOptions{});
}

TSingResult SingDuet(const std::vector<std::vector<std::int16_t>>& AVoices, int ADifficulty) {
  TSong Song;
  EXPECT_TRUE(Song.LoadFromFile(DuetFile));
  Song.RefreshExtData();
  EXPECT_EQ(Song.PartsCount(), 2);
  TOfflineSingOptions Options;
  Options.Difficulty = ADifficulty;
  return SingOffline(Song, AVoices, Options);
}

class DuetSingers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Log.SetLevel(llError); }
  static const std::vector<std::int16_t>& First() {
    static const auto Voice = PartVoice(0);
    return Voice;
  }
  static const std::vector<std::int16_t>& Second() {
    static const auto Voice = PartVoice(1);
    return Voice;
  }
};

TEST_F(DuetSingers, EachSyntheticSingerOnTheirOwnPartScoresAtLeast9500) {
  for (const int Difficulty : {0, 1}) {
    const TSingResult Result = SingDuet({First(), Second()}, Difficulty);
    ASSERT_EQ(Result.Players.size(), 2u);
    for (int P = 0; P < 2; ++P) {
      std::cout << "[ score    ] duet singer " << P + 1 << ", difficulty " << Difficulty << ": "
                << Result.Players[P].ScoreTotalI << "\n";
      EXPECT_EQ(Result.Players[P].Part, P);
      EXPECT_GE(Result.Players[P].ScoreTotalI, 9500) << "singer " << P + 1 << ", difficulty " << Difficulty;
      EXPECT_LE(Result.Players[P].ScoreTotalI, 10000);
      // Both parts have five lines, each rated once.
      EXPECT_EQ(Result.Players[P].Lines.size(), 5u);
    }
  }
}

TEST_F(DuetSingers, SingersTakeThePartsInTurn) {
  // Swapped voices come in 20 beats early or late: each singer misses their own part.
  const TSingResult Swapped = SingDuet({Second(), First()}, 0);
  ASSERT_EQ(Swapped.Players.size(), 2u);
  for (const TSingPlayerResult& P : Swapped.Players) EXPECT_LT(P.ScoreTotalI, 6000);
  // One singer sings the first part; three singers: the third sings the first part again.
  EXPECT_GE(SingDuet({First()}, 0).Players.at(0).ScoreTotalI, 9500);
  const TSingResult Three = SingDuet({First(), Second(), First()}, 0);
  ASSERT_EQ(Three.Players.size(), 3u);
  EXPECT_EQ(Three.Players[2].Part, 0);
  EXPECT_GE(Three.Players[2].ScoreTotalI, 9500);
}

// Sings ASong with one singer, frame by frame at 60 frames a second: before each frame the
// capture window gets AToneAt(beat) for the detection beat that frame checks (negative: silence).
TSingResult SingFrames(TSong& ASong, int ADifficulty, const std::function<double(int ABeat)>& AToneAt) {
  auto Clock = std::make_shared<TSteppedMusic>(SongMusicLength(ASong));
  TSingSession Session(ASong, 1, ADifficulty, Clock);
  Clock->Time = ASong.Header.Start;
  Session.Start();
  for (int Frame = 1;; ++Frame) {
    Clock->Time = ASong.Header.Start + Frame / 60.0;
    const double MidBeatD =
        static_cast<float>(DetectionMidBeat(ASong.Header.BPM, ASong.Header.GAP, static_cast<float>(Clock->Time)));
    ToneWindow(*Record->Buffer[0], AToneAt(FloorBeat(MidBeatD)));
    if (!Session.Frame()) break;
  }
  return Session.Result();
}

TEST(RapScoring, LoudOnTheBeatsScoresWhateverTheTone) {
  Log.SetLevel(llError);
  // Two lines: rap and golden rap; a normal note and golden rap.
  const auto Song = MakeSong({{{'R', 0, 4, 0}, {'G', 4, 4, 0}}, {{':', 10, 4, 5}, {'G', 14, 2, 0}}}, 120, 500);
  ASSERT_EQ(Song->Part->ExtData.Value, 4 + 8 + 4 + 4);
  struct TCase {
    const char* Name;
    int Difficulty;
    std::function<double(int)> Tone;
    int ScoreI, ScoreGoldenI, Total;
  };
  const auto NoteTone = [&](int ABeat) {
    return Song->Part->IsNoteAtBeat(ABeat) ? Song->Part->GetNotePitchAtBeat(ABeat) : -1.0;
  };
  const TCase Cases[] = {
      // Normal beats 8 of 20, golden beats 12 of 20, on 8000 note points.
      {"InTune", 2, [&](int B) { return NoteTone(B); }, 3200, 4800, 10000},
      // Five semitones off: the rap notes still score, the normal note does not.
      {"OffTone", 2,
       [&](int B) { return Song->Part->IsNoteAtBeat(B) ? std::fmod(Song->Part->GetNotePitchAtBeat(B) + 5, 12) : -1.0; },
       1600, 4800, -1},
      {"Silent", 0, [](int) { return -1.0; }, 0, 0, 0},
  };
  for (const TCase& C : Cases) {
    const TSingResult Result = SingFrames(*Song, C.Difficulty, C.Tone);
    ASSERT_EQ(Result.Players.size(), 1u) << C.Name;
    EXPECT_EQ(Result.Players[0].ScoreI, C.ScoreI) << C.Name;
    EXPECT_EQ(Result.Players[0].ScoreGoldenI, C.ScoreGoldenI) << C.Name;
    if (C.Total >= 0) {
      EXPECT_EQ(Result.Players[0].ScoreTotalI, C.Total) << C.Name;
    }
  }
}

}  // namespace

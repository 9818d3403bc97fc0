// The scores of synthetic singers on the shipped demo songs, sung offline as the game would.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>

#include "app/Log.h"
#include "assetgen/songsynth/Voice.h"
#include "sing/SingSession.h"

namespace fs = std::filesystem;

namespace {

struct TSinger {
  const char* Name;
  double Semitones;
  int Octave;
  bool Silent;
};

const TSinger InTune{"in tune", 0, 0, false};
const TSinger OctaveLower{"an octave lower", 0, -1, false};
const TSinger ThreeOff{"3 semitones off", 3, 0, false};
const TSinger OneOff{"1 semitone off", 1, 0, false};
const TSinger Silence{"silence", 0, 0, true};

std::string SongFile(const std::string& AFolder) {
  for (const auto& Entry : fs::directory_iterator(fs::path(CANTOVO_DATA) / "Songs" / AFolder))
    if (Entry.path().extension() == ".txt") return Entry.path().string();
  return {};
}

class DemoSong : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { Log.SetLevel(llError); }

  // The song's voice for a singer, rendered once per test run.
  const std::vector<std::int16_t>& Voice(const TSinger& ASinger) {
    static std::map<std::string, std::vector<std::int16_t>> Cache;
    const std::string Key = std::string(GetParam()) + "|" + ASinger.Name;
    auto Found = Cache.find(Key);
    if (Found != Cache.end()) return Found->second;
    cantovo::songsynth::TMelody Melody;
    std::string Error;
    EXPECT_TRUE(cantovo::songsynth::LoadMelody(SongFile(GetParam()), Melody, Error)) << Error;
    cantovo::songsynth::TSingerOptions Options;
    Options.Semitones = ASinger.Semitones;
    Options.Octave = ASinger.Octave;
    std::vector<std::int16_t> Samples = cantovo::songsynth::RenderSinger(Melody, Options);
    if (ASinger.Silent) std::fill(Samples.begin(), Samples.end(), 0);
    return Cache.emplace(Key, std::move(Samples)).first->second;
  }

  // ADetector: -1 the options' choice, 0 standard, 1 precise.
  TSingResult Sing(const TSinger& ASinger, int ADifficulty, int ADetector = -1) {
    TSong Song;
    EXPECT_TRUE(Song.LoadFromFile(SongFile(GetParam())));
    Song.RefreshExtData();
    TOfflineSingOptions Options;
    Options.Difficulty = ADifficulty;
    Options.PitchDetector = ADetector;
    TSingResult Result = SingOffline(Song, {Voice(ASinger)}, Options);
    EXPECT_EQ(Result.Players.size(), 1u);
    if (Result.Players.empty()) Result.Players.emplace_back();
    return Result;
  }

  int Total(const TSinger& ASinger, int ADifficulty, int ADetector = -1) {
    const int Score = Sing(ASinger, ADifficulty, ADetector).Players[0].ScoreTotalI;
    static const char* const Names[] = {"Easy", "Medium", "Hard", "Dynamic"};
    std::cout << "[ score    ] " << GetParam() << ", " << ASinger.Name << ", " << Names[ADifficulty]
              << (ADetector == 1 ? ", precise" : "") << ": " << Score << "\n";
    return Score;
  }
};

TEST_P(DemoSong, InTuneSingerScoresAtLeast9500OnEasyAndMedium) {
  EXPECT_GE(Total(InTune, 0), 9500);
  EXPECT_GE(Total(InTune, 1), 9500);
}

TEST_P(DemoSong, AnOctaveLowerScoresWithinTwoPercentOfInTune) {
  for (const int Difficulty : {0, 1}) {
    const int Reference = Total(InTune, Difficulty);
    const int Lower = Total(OctaveLower, Difficulty);
    EXPECT_LE(std::abs(Lower - Reference), Reference * 0.02) << "difficulty " << Difficulty;
  }
}

TEST_P(DemoSong, ThreeSemitonesOffScoresAtMost1000OnMedium) { EXPECT_LE(Total(ThreeOff, 1), 1000); }

// The precise detector hears the in-tune singer on every note; a semitone off is a hit within
// Easy's and Medium's tolerance (two and one semitones), a wrong tone on Hard (none), and on
// Dynamic earns (1 - 1/4)^3 of each beat's points.
TEST_P(DemoSong, PreciseDetectorScoresByTheRules) {
  constexpr int Precise = 1;
  EXPECT_GE(Total(InTune, 0, Precise), 9800);
  EXPECT_GE(Total(OneOff, 0, Precise), 9800);
  EXPECT_GE(Total(OneOff, 1, Precise), 9800);
  EXPECT_LE(Total(OneOff, 2, Precise), 300);  // a glide between notes may pass the right tone
  const TSingResult InTuneDynamic = Sing(InTune, 3, Precise), OneOffDynamic = Sing(OneOff, 3, Precise);
  auto NotePoints = [](const TSingResult& AResult) {
    return static_cast<double>(AResult.Players[0].ScoreI + AResult.Players[0].ScoreGoldenI);
  };
  const double InTunePoints = NotePoints(InTuneDynamic), OneOffPoints = NotePoints(OneOffDynamic);
  EXPECT_GE(InTunePoints, 0.85 * 8000000);  // the singer's vibrato and drift cost a little on Dynamic
  EXPECT_NEAR(OneOffPoints / InTunePoints, 27.0 / 64, 0.05) << OneOffPoints << " of " << InTunePoints;
}

TEST_P(DemoSong, SilenceScoresNothing) {
  for (const int Difficulty : {0, 1, 2, 3}) {
    const TSingResult Result = Sing(Silence, Difficulty);
    EXPECT_EQ(Result.Players[0].ScoreTotalI, 0) << "difficulty " << Difficulty;
    EXPECT_GT(Result.DetectionBeats, 0);
    for (const TSingLineResult& Line : Result.Players[0].Lines) EXPECT_EQ(Line.LineBonusStage, 0);
  }
}

// Hard and Dynamic have no target; their scores are shown for comparison.
TEST_P(DemoSong, HardAndDynamicScoresStayInRange) {
  for (const TSinger* Singer : {&InTune, &OctaveLower, &ThreeOff}) {
    for (const int Difficulty : {2, 3}) {
      const int Score = Total(*Singer, Difficulty);
      EXPECT_GE(Score, 0);
      EXPECT_LE(Score, Difficulty == 3 ? 10000000 : 10000);
    }
  }
}

TEST_P(DemoSong, EveryLineWithAValueIsRatedOnceAndTheRunRepeatsExactly) {
  const TSingResult First = Sing(InTune, 1);
  const TSingResult Second = Sing(InTune, 1);
  EXPECT_EQ(First.Players[0].ScoreTotalI, Second.Players[0].ScoreTotalI);
  EXPECT_EQ(First.DetectionBeats, Second.DetectionBeats);
  TSong Song;
  ASSERT_TRUE(Song.LoadFromFile(SongFile(GetParam())));
  Song.RefreshExtData();
  std::vector<int> Expected;
  for (int I = 0; I < Song.Part->GetSentencesCount(); ++I)
    if (Song.Part->Sentences[I].ExtData.Value > 0) Expected.push_back(I);
  std::vector<int> Rated;
  for (const TSingLineResult& Line : First.Players[0].Lines) Rated.push_back(Line.Sentence);
  EXPECT_EQ(Rated, Expected);
}

INSTANTIATE_TEST_SUITE_P(Shipped, DemoSong,
                         ::testing::Values("Traditional - Amazing Grace", "Traditional - Twinkle Twinkle Little Star",
                                           "Traditional - Yankee Doodle"),
                         [](const auto& AInfo) {
                           std::string Name = AInfo.param;
                           std::string Result;
                           for (const char C : Name.substr(14))
                             if (std::isalnum(static_cast<unsigned char>(C))) Result += C;
                           return Result;
                         });

}  // namespace

#include <numbers>
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <random>

#include "app/Profiler.h"
#include "audio/capture/Pitch.h"
#include "tests/audio/RecordFixture.h"

namespace {


void Sine(TBuffer& ABuffer, double AFrequency, double AAmplitude, double APhase = 0) {
  for (int I = 0; I < 4096; ++I)
    ABuffer.BufferArray[I] =
        static_cast<std::int16_t>(std::lround(AAmplitude * std::sin(2 * std::numbers::pi * AFrequency * I / 44100.0 + APhase)));
}

void Noise(TBuffer& ABuffer, int AAmplitude, unsigned ASeed) {
  std::mt19937 Random(ASeed);
  std::uniform_int_distribution<int> Value(-AAmplitude, AAmplitude);
  for (auto& S : ABuffer.BufferArray) S = static_cast<std::int16_t>(Value(Random));
}

// The analysis from the plain grid search, with no lag tables, no fast kernel and no cache.
struct Reference {
  bool Loud;
  float Ton;
};
Reference ReferenceAnalysis(const TBuffer& ABuffer, bool ADynamic, int AThreshold, int AMicBoost) {
  const double Factors[] = {1, 2, 4, 8};
  const double Thresholds[] = {0.03, 0.05, 0.1, 0.15, 0.2};
  const int Factor = AMicBoost >= 0 && AMicBoost < 4 ? static_cast<int>(Factors[AMicBoost]) : 1;
  const double Threshold = AThreshold >= 0 && AThreshold < 5 ? Thresholds[AThreshold] : 0.05;
  int Peak = 0;
  for (int I = 0; I < 1024; ++I) Peak = std::max(Peak, std::abs(static_cast<int>(ABuffer.BufferArray[I])));
  float BestTone = PitchReferenceBestTone(ABuffer.BufferArray.data(), ADynamic, Factor);
  if (BestTone >= 0) BestTone = std::fmod(BestTone, 12.0f);
  return {Peak / 65536.0 >= Threshold, BestTone};
}

class PitchTest : public RecordFixture {
 protected:
  TBuffer& B() { return Player(1); }
  void Analyze(bool ADynamic, int AThreshold = 1, int AMicBoost = 0) {
    Settings.Difficulty = ADynamic ? 3 : 0;
    Settings.Threshold = AThreshold;
    Settings.MicBoost = AMicBoost;
    B().AnalyzeBuffer();
  }
};

TEST(PitchGrid, LagsSpanTheGridAndNeverSitNearAHalf) {
  EXPECT_EQ(PitchStandardLags().front(), 674);
  EXPECT_EQ(PitchStandardLags().back(), 89);
  EXPECT_EQ(PitchDynamicLags().front(), 674);
  EXPECT_EQ(PitchDynamicLags().back(), 89);
  EXPECT_NEAR(PitchGridFrequency(35), 493.87, 0.01);
  for (int J = 0; J < PitchDynamicSteps; ++J) {
    const double Exact = 44100.0 / (65.405 * std::pow(1.05946309436, J / 8.0));
    // Far from a rounding boundary, so single or double precision give one lag.
    EXPECT_GT(std::abs(Exact - std::floor(Exact) - 0.5), 1e-4) << J;
    EXPECT_EQ(PitchDynamicLags()[J], std::lround(Exact)) << J;
    if (J % 8 == 0) {
      EXPECT_EQ(PitchStandardLags()[J / 8], PitchDynamicLags()[J]);
    }
  }
}

TEST(PitchGrid, SettingIndexesMapToFactorsAndThresholds) {
  const double Thresholds[] = {0.03, 0.05, 0.1, 0.15, 0.2, 0.05, 0.05};
  const int Indexes[] = {0, 1, 2, 3, 4, 9, -1};
  for (int I = 0; I < 7; ++I) EXPECT_DOUBLE_EQ(PitchThreshold(Indexes[I]), Thresholds[I]) << Indexes[I];
  const int Factors[] = {1, 2, 4, 8, 1, 1};
  const int BoostIndexes[] = {0, 1, 2, 3, 4, -1};
  for (int I = 0; I < 6; ++I) EXPECT_EQ(PitchMicBoostFactor(BoostIndexes[I]), Factors[I]) << BoostIndexes[I];
}

TEST(PitchKernel, FastSumMatchesThePlainLoopOnEveryLag) {
  std::array<std::int16_t, 4096> Window;
  std::mt19937 Random(7);
  std::uniform_int_distribution<int> Value(-32768, 32767);
  for (auto& S : Window) S = static_cast<std::int16_t>(Value(Random));
  // Extremes next to each other: the difference 65535 must not wrap.
  for (int I = 2048; I < 2200; ++I) Window[I] = I % 2 ? 32767 : -32768;
  for (int Lag = 1; Lag < 2048; ++Lag)
    ASSERT_EQ(PitchDifferenceSum(Window.data(), Lag), PitchDifferenceSumReference(Window.data(), Lag)) << Lag;
}

// A window that is zero except for one sample: every lag's sum is that sample's magnitude when
// the sample takes part in the difference pass, and 0 when it does not.
TEST(PitchKernel, SumsStartAtThe2048thSampleAndLeaveTheNewestOut) {
  struct TSpanCase {
    int Index;
    std::int32_t Sum;
  };
  for (const TSpanCase C : {TSpanCase{2046, 0}, TSpanCase{2047, 1000}, TSpanCase{4094, 1000}, TSpanCase{4095, 0}}) {
    std::array<std::int16_t, 4096> Window{};
    Window[C.Index] = -1000;
    for (int Lag = 1; Lag < 2048; ++Lag) {
      // Index 2047 is the first term's earlier sample and 4094 the last term's later one, at any lag.
      ASSERT_EQ(PitchDifferenceSumReference(Window.data(), Lag), C.Sum) << C.Index << " lag " << Lag;
      ASSERT_EQ(PitchDifferenceSum(Window.data(), Lag), C.Sum) << C.Index << " lag " << Lag;
      ASSERT_EQ(PitchSimilarityAbove(Window.data(), Lag, 1, -1), PitchSimilarity(C.Sum, Lag, 1))
          << C.Index << " lag " << Lag;
    }
  }
}

TEST_F(PitchTest, SilenceIsNeverLoudAndKeepsTheTone) {
  for (bool Dynamic : {false, true})
    for (int Threshold = 0; Threshold < 5; ++Threshold) {
      B().BufferArray.fill(0);
      B().Ton = B().TonGamy = 5;
      B().SzczytJest = true;
      Analyze(Dynamic, Threshold);
      EXPECT_FALSE(B().SzczytJest);
      EXPECT_EQ(B().Ton, 5);
      EXPECT_EQ(B().TonGamy, 5);
    }
}

TEST_F(PitchTest, SineOfAIsToneNineInEveryOctave) {
  for (double Frequency : {110.0, 220.0, 440.0}) {
    Sine(B(), Frequency, 16000);
    Analyze(false, 4);  // 20%: 16000 / 65536 = 0.244 is loud enough
    EXPECT_TRUE(B().SzczytJest) << Frequency;
    EXPECT_EQ(B().Ton, 9) << Frequency;
    EXPECT_EQ(B().TonGamy, 9) << Frequency;
    Analyze(true, 4);
    EXPECT_TRUE(B().SzczytJest) << Frequency;
    EXPECT_NEAR(B().Ton, 9, 0.125) << Frequency;
    EXPECT_EQ(B().TonGamy, B().Ton);
  }
}

// In the top octave a period of 90 to 180 samples is rarely a whole number of
// samples, and a lower candidate whose lag spans several periods can match a
// pure sine better; the accuracy benchmark measures that. Below it the sweep is exact.
TEST_F(PitchTest, EveryToneOfTheLowerOctavesIsFoundInItsOctave) {
  for (int T = 0; T < 24; ++T) {
    Sine(B(), PitchGridFrequency(T), 12000, 0.3 * T);
    Analyze(false);
    EXPECT_EQ(B().Ton, T % 12) << "tone " << T;
    Analyze(true);
    EXPECT_NEAR(B().Ton, T % 12, 0.125) << "tone " << T;
  }
}

TEST_F(PitchTest, QuietWindowKeepsThePreviousTone) {
  Sine(B(), 220, 3000);  // 4.6 %: below 5 %, above 3 %
  B().Ton = 4;
  Analyze(false, 1);
  EXPECT_FALSE(B().SzczytJest);
  EXPECT_EQ(B().Ton, 4);
  Analyze(false, 0);
  EXPECT_TRUE(B().SzczytJest);
  EXPECT_EQ(B().Ton, 9);
}

TEST_F(PitchTest, ThresholdOutsideTheListBehavesAsFivePercent) {
  struct Case {
    int Peak;
    bool Loud;
  };
  for (const Case C : {Case{3276, false}, Case{3277, true}}) {  // 0.05 * 65536 = 3276.8
    for (int Index : {1, 9, -3}) {
      Noise(B(), 100, 1);
      B().BufferArray[500] = static_cast<std::int16_t>(-C.Peak);  // the peak counts by magnitude
      Analyze(false, Index);
      EXPECT_EQ(B().SzczytJest, C.Loud) << C.Peak << " index " << Index;
    }
  }
}

TEST_F(PitchTest, LoudnessComesFromTheOldestQuarterOnly) {
  B().BufferArray.fill(0);
  for (int I = 1024; I < 4096; ++I) B().BufferArray[I] = 30000;
  Analyze(false, 0);
  EXPECT_FALSE(B().SzczytJest);
  B().BufferArray[1023] = 2000;  // 3.05 %
  Analyze(false, 0);
  EXPECT_TRUE(B().SzczytJest);
}

TEST_F(PitchTest, FullMicBoostOnLoudNoiseLeavesNoCandidateAndToneMinusOne) {
  Noise(B(), 30000, 3);
  Analyze(false, 1, 3);
  EXPECT_TRUE(B().SzczytJest);
  EXPECT_EQ(B().Ton, -1);
  EXPECT_EQ(B().TonGamy, -1);
  Analyze(true, 1, 3);
  EXPECT_TRUE(B().SzczytJest);
  EXPECT_EQ(B().Ton, -1);
  // Without the boost the same window has a best tone.
  Analyze(false, 1, 0);
  EXPECT_GE(B().Ton, 0);
}

// The newer half is silent but for one sample. When that sample is in the difference pass every
// lag has the same sum, and the shortest lag, averaging over the most terms, is the most similar:
// the highest tone, 11. When it is out, every lag matches perfectly and the lowest tone, 0, wins.
TEST_F(PitchTest, TheDifferencePassDecidesByTheSamplesItCovers) {
  struct TToneCase {
    int Index;
    float Ton;
  };
  for (const TToneCase C : {TToneCase{2047, 11}, TToneCase{4095, 0}}) {
    B().BufferArray.fill(0);
    B().BufferArray[0] = 20000;  // loud enough, and outside the difference pass
    B().BufferArray[C.Index] = 20000;
    for (const bool Dynamic : {false, true}) {
      Analyze(Dynamic);
      EXPECT_TRUE(B().SzczytJest);
      EXPECT_EQ(B().Ton, C.Ton) << C.Index << (Dynamic ? " dynamic" : " standard");
      EXPECT_EQ(ReferenceAnalysis(B(), Dynamic, 1, 0).Ton, C.Ton) << C.Index << (Dynamic ? " dynamic" : " standard");
    }
  }
}

TEST_F(PitchTest, TiesGoToTheLowestTone) {
  B().BufferArray.fill(20000);  // every lag matches perfectly
  Analyze(false);
  EXPECT_EQ(B().Ton, 0);
  Analyze(true);
  EXPECT_EQ(B().Ton, 0);
}

TEST_F(PitchTest, SimilarityScalesWithTheMicBoostFactor) {
  Noise(B(), 8000, 11);
  const float Freq = PitchGridFrequency(9);
  const int Lag = PitchLag(Freq);
  const double Mean = static_cast<double>(PitchDifferenceSumReference(B().BufferArray.data(), Lag)) / (2048 - Lag);
  for (int Boost = 0; Boost < 4; ++Boost) {
    Settings.MicBoost = Boost;
    EXPECT_FLOAT_EQ(B().AnalyzeAutocorrelationFreq(Freq), static_cast<float>(1 - (1 << Boost) * Mean / 65536));
  }
  Sine(B(), 44100.0 / 100, 10000);  // exactly 100 samples a period
  EXPECT_FLOAT_EQ(B().AnalyzeAutocorrelationFreq(441), 1.0f);
  EXPECT_EQ(B().AnalyzeAutocorrelationFreq(10), 0.0f);  // no period fits the half window
  EXPECT_EQ(B().AnalyzeAutocorrelationFreq(0), 0.0f);
}

TEST_F(PitchTest, ResultsMatchThePlainReferenceOnManyWindows) {
  std::mt19937 Random(2024);
  std::uniform_real_distribution<double> Frequency(50, 700), Amplitude(500, 20000);
  for (int Window = 0; Window < 40; ++Window) {
    const double F = Frequency(Random), A = Amplitude(Random);
    for (int I = 0; I < 4096; ++I)
      B().BufferArray[I] = static_cast<std::int16_t>(std::lround(
          A * (std::sin(2 * std::numbers::pi * F * I / 44100) + 0.5 * std::sin(4 * std::numbers::pi * F * I / 44100 + 1) +
               0.2 * std::sin(6 * std::numbers::pi * F * I / 44100)) / 1.7 + (Random() % 2001) - 1000.0));
    for (bool Dynamic : {false, true})
      for (int Boost : {0, 2}) {
        B().Ton = 99;
        Analyze(Dynamic, 2, Boost);
        const Reference Expected = ReferenceAnalysis(B(), Dynamic, 2, Boost);
        ASSERT_EQ(B().SzczytJest, Expected.Loud) << F << " " << A;
        if (Expected.Loud) {
          ASSERT_EQ(B().Ton, Expected.Ton) << F << " " << A << " dynamic " << Dynamic;
        }
      }
  }
}

TEST_F(PitchTest, ProfilerRecordsOneSpanPerCandidate) {
  Sine(B(), 220, 10000);
  Profiler().Recorder().Enable();
  auto Count = [](const char* AName) {
    int N = 0;
    const auto Trace = Profiler().Recorder().ToJson();
    for (const auto& Event : Trace["traceEvents"])
      if (Event["name"] == AName && Event["ph"] == "B") ++N;
    return N;
  };
  const int Before = Count("Buffer.AnalyzeAutocorrelationFreq");
  Analyze(true);
  EXPECT_EQ(Count("Buffer.AnalyzeAutocorrelationFreq") - Before, 281);
  Analyze(false);
  EXPECT_EQ(Count("Buffer.AnalyzeAutocorrelationFreq") - Before, 281 + 36);
  EXPECT_GE(Count("Buffer.AnalyzeByAutocorrelationDynamic"), 1);
}

}  // namespace

namespace {

TEST(PitchKernel, BoundedSimilarityIsExactWheneverItBeatsTheBest) {
  std::array<std::int16_t, 4096> Window;
  std::mt19937 Random(13);
  for (int Round = 0; Round < 20; ++Round) {
    const double F = 60 + Round * 25;
    for (int I = 0; I < 4096; ++I)
      Window[I] = static_cast<std::int16_t>(std::lround(12000 * std::sin(2 * std::numbers::pi * F * I / 44100)) +
                                            static_cast<int>(Random() % 4001) - 2000);
    for (int Lag : {89, 90, 200, 333, 500, 674}) {
      for (int Factor : {1, 8}) {
        const float Exact = PitchSimilarity(PitchDifferenceSumReference(Window.data(), Lag), Lag, Factor);
        for (float Best : {-1.0f, 0.0f, Exact - 1e-6f, Exact, Exact + 1e-6f, 0.5f, 0.9f, 0.99f}) {
          const float Bounded = PitchSimilarityAbove(Window.data(), Lag, Factor, Best);
          if (Exact > Best)
            ASSERT_EQ(Bounded, Exact) << Lag << " " << Best;
          else
            ASSERT_LE(Bounded, Best) << Lag << " " << Best;
        }
      }
    }
  }
}

}  // namespace

// The precise pitch detector: tones from a bass's to a child's, what it refuses
// to call a tone, and how TBuffer reports it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "audio/capture/Pitch.h"
#include "audio/capture/PitchPrecise.h"
#include "audio/synth/VoiceSynth.h"
#include "tests/audio/RecordFixture.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// Samples at 44100 Hz. AOffset adds a DC level, and each sample is clamped to the int16 range.
std::vector<std::int16_t> Sine(double AHz, double AAmplitude, int ACount = 4096, double AOffset = 0) {
  std::vector<std::int16_t> Out(static_cast<std::size_t>(ACount));
  for (int I = 0; I < ACount; ++I)
    Out[static_cast<std::size_t>(I)] = static_cast<std::int16_t>(
        std::clamp(std::lround(AOffset + AAmplitude * std::sin(2 * Pi * AHz * I / 44100)), -32768L, 32767L));
  return Out;
}

// Each MIDI note and vowel gets its own seed, so every case is repeatable. The result is a
// 4096-sample window taken 6000 samples into the synthesized tone.
std::vector<std::int16_t> Voice(int AMidi, TVoiceVowel AVowel, double ABreath = 0.03, double ASecond = 0) {
  TVoiceParams P;
  P.Vowel = AVowel;
  P.VibratoDepth = 25;
  P.BreathNoise = ABreath;
  P.SecondHarmonic = ASecond;
  P.Seed = static_cast<unsigned>(AMidi * 7 + AVowel);
  const auto Tone = SynthesizeVoiceTone(VoiceMidiFrequency(AMidi), 0.4, P);
  return {Tone.begin() + 6000, Tone.begin() + 6000 + 4096};
}

// Room noise: white noise from a fixed seed, low-passed towards pink (most energy in the bass).
std::vector<std::int16_t> RoomNoise(unsigned ASeed) {
  std::vector<std::int16_t> Out(4096);
  double Slow = 0, Fast = 0;
  for (auto& S : Out) {
    // A 32-bit linear congruential step. The top 16 bits, shifted by 32768, give a value from
    // -32768 to 32767.
    ASeed = ASeed * 1103515245u + 12345u;
    const double White = (static_cast<int>(ASeed >> 16) - 32768) / 32768.0;
    // Slow, with a 0.997 pole, carries the low end and Fast the middle. Together with some raw
    // white noise they are scaled by 6000 and clamped.
    Slow = 0.997 * Slow + 0.1 * White;
    Fast = 0.57 * Fast + 1.05 * White;
    S = static_cast<std::int16_t>(std::clamp(6000 * (Slow + Fast + 0.18 * White), -32768.0, 32767.0));
  }
  return Out;
}

// Full-scale white noise from a fixed seed.
std::vector<std::int16_t> WhiteNoise(unsigned ASeed) {
  std::vector<std::int16_t> Out(4096);
  for (auto& S : Out) {
    ASeed = ASeed * 1103515245u + 12345u;
    S = static_cast<std::int16_t>(static_cast<int>(ASeed >> 16) - 32768);
  }
  return Out;
}

// Positive when AHz is above ASung: 440 against 220 gives 1200.
double CentsOff(double AHz, double ASung) { return 1200 * std::log2(AHz / ASung); }

TEST(PitchPrecise, SungVoicesAreFoundFromBassToChild) {
  // 9 notes times 5 vowels times 2 second-harmonic levels makes 90 windows, every one of which
  // must be a tone.
  TPitchPrecise Detector;
  // C2 .. C6 in fifths and fourths, each vowel, a plain and a nasal voice.
  for (int Midi : {36, 43, 48, 55, 60, 67, 72, 79, 84})
    for (int Vowel = 0; Vowel < 5; ++Vowel)
      for (double Second : {0.0, 4.0}) {
        const auto Window = Voice(Midi, static_cast<TVoiceVowel>(Vowel), 0.03, Second);
        const TPreciseEstimate E = Detector.Estimate(Window.data(), 4096, 0.03, PreciseClarityThreshold(0));
        ASSERT_EQ(E.Verdict, pvTone) << "midi " << Midi << " vowel " << Vowel << " second " << Second;
        // The octave does not count in the game, the tone within it does.
        const double Off = std::remainder(CentsOff(E.Frequency, VoiceMidiFrequency(Midi)), 1200.0);
        EXPECT_LT(std::abs(Off), 50) << "midi " << Midi << " vowel " << Vowel << " second " << Second;
      }
}

TEST(PitchPrecise, HighVoicesUnderStrongBreathAreFound) {
  // Above C5 a voice's harmonics can lie 20 dB below its breath; the breath still pulses
  // with each glottal cycle, and the band above 2 kHz carries that beat.
  TPitchPrecise Detector;
  for (int Midi : {72, 76, 79, 84})
    for (int Vowel = 0; Vowel < 5; ++Vowel) {
      const auto Window = Voice(Midi, static_cast<TVoiceVowel>(Vowel), 0.1);
      const TPreciseEstimate E = Detector.Estimate(Window.data(), 4096, 0.03, PreciseClarityThreshold(0));
      ASSERT_EQ(E.Verdict, pvTone) << "midi " << Midi << " vowel " << Vowel;
      const double Off = std::remainder(CentsOff(E.Frequency, VoiceMidiFrequency(Midi)), 1200.0);
      EXPECT_LT(std::abs(Off), 50) << "midi " << Midi << " vowel " << Vowel;
    }
}

TEST(PitchPrecise, SinesAreMeasuredToAFewCents) {
  TPitchPrecise Detector;
  // Covers A1 to C6, each of which must be within 5 cents and with clarity above 0.9.
  for (double Hz : {55.0, 65.406, 110.0, 220.0, 261.63, 440.0, 523.25, 880.0, 1046.5}) {
    const auto Window = Sine(Hz, 12000);
    const TPreciseEstimate E = Detector.Estimate(Window.data(), 4096, 0.03, 0.2);
    ASSERT_EQ(E.Verdict, pvTone) << Hz;
    EXPECT_NEAR(CentsOff(E.Frequency, Hz), 0, 5) << Hz;
    EXPECT_GT(E.Clarity, 0.9) << Hz;
  }
}

struct TBadCase {
  const char* Name;
  std::vector<std::int16_t> Samples;
  TPreciseVerdict Verdict;
};

std::vector<TBadCase> BadCases() {
  std::vector<std::int16_t> Clicks(4096, 0);
  // A 30000 spike every 300 samples, starting at sample 100.
  for (std::size_t I = 100; I < Clicks.size(); I += 300) Clicks[I] = 30000;
  std::vector<std::int16_t> Alternating(4096);
  // Alternates between the rails on every sample, the highest frequency a 44100 Hz stream can
  // hold.
  for (std::size_t I = 0; I < Alternating.size(); ++I) Alternating[I] = I % 2 ? 32767 : -32768;
  return {
      {"silence", std::vector<std::int16_t>(4096, 0), pvQuiet},
      {"DC offset", std::vector<std::int16_t>(4096, 9000), pvQuiet},
      {"stuck at full scale", std::vector<std::int16_t>(4096, 32767), pvQuiet},
      {"stuck at the negative rail", std::vector<std::int16_t>(4096, -32768), pvQuiet},
      {"a sine below the threshold", Sine(220, 500), pvQuiet},
      {"a click train", Clicks, pvClicks},
      {"full-scale alternation", Alternating, pvQuiet},
      {"full-scale white noise", WhiteNoise(12345), pvUnclear},
      {"shorter than two of the longest periods", Sine(220, 12000, PreciseMinimumLength - 1), pvTooShort},
      {"nothing at all", {}, pvTooShort},
  };
}

TEST(PitchPrecise, BadInputIsNoTone) {
  TPitchPrecise Detector;
  for (const TBadCase& C : BadCases()) {
    // Every rejected input must report frequency 0 and a finite clarity.
    const TPreciseEstimate E = Detector.Estimate(C.Samples.data(), static_cast<int>(C.Samples.size()), 0.03, 0.2);
    EXPECT_EQ(E.Verdict, C.Verdict) << C.Name;
    EXPECT_EQ(E.Frequency, 0) << C.Name;
    EXPECT_TRUE(std::isfinite(E.Clarity)) << C.Name;
  }
  // A null pointer counts as too short even with a count of 4096.
  EXPECT_EQ(Detector.Estimate(nullptr, 4096, 0.03, 0.2).Verdict, pvTooShort);
}

TEST(PitchPrecise, RoomNoiseAloneIsNoTone) {
  // Without a voice the clarity gate decides, whatever the noise's loudness.
  TPitchPrecise Detector;
  for (unsigned Seed = 1; Seed <= 40; ++Seed) {
    auto Noise = RoomNoise(Seed);
    // Divides by 1 to 4 by seed, so the gate is tried at four loudness levels.
    for (auto& S : Noise) S = static_cast<std::int16_t>(S / (1 + Seed % 4));
    const TPreciseEstimate E = Detector.Estimate(Noise.data(), 4096, 0.03, PreciseClarityThreshold(0));
    EXPECT_NE(E.Verdict, pvTone) << "seed " << Seed << " clarity " << E.Clarity;
  }
}

TEST(PitchPrecise, AClippedVoiceKeepsItsTone) {
  // Shouted into the microphone: the voice at four times full scale, cut at the rails.
  auto Window = Voice(57, vvA);
  // 4 * S is computed as int, so it cannot wrap before the clamp.
  for (auto& S : Window) S = static_cast<std::int16_t>(std::clamp(4 * S, -32768, 32767));
  TPitchPrecise Detector;
  const TPreciseEstimate E = Detector.Estimate(Window.data(), 4096, 0.03, 0.2);
  ASSERT_EQ(E.Verdict, pvTone);
  EXPECT_LT(std::abs(std::remainder(CentsOff(E.Frequency, VoiceMidiFrequency(57)), 1200.0)), 50);
}

TEST(PitchPrecise, OnlyTheNewestSamplesOfALongerInputCount) {
  // 220 Hz followed by 330 Hz: the newest 4096 samples are the 330 Hz ones.
  auto Input = Sine(220, 12000, 6000);
  const auto Newer = Sine(330, 12000);
  Input.insert(Input.end(), Newer.begin(), Newer.end());
  TPitchPrecise Detector;
  const TPreciseEstimate E = Detector.Estimate(Input.data(), static_cast<int>(Input.size()), 0.03, 0.2);
  ASSERT_EQ(E.Verdict, pvTone);
  EXPECT_NEAR(CentsOff(E.Frequency, 330), 0, 5);
}

TEST(PitchPrecise, LoudnessIsTheThresholdSettingWithoutTheOffset) {
  TPitchPrecise Detector;
  // Peak 6000 of 65536 is 9.2 %: loud for 5 % and 3 %, quiet for 10 %, whatever the offset.
  for (double Offset : {0.0, 20000.0}) {
    // With offset 20000 the peak reaches 26000, so the sine is not clipped.
    const auto Window = Sine(220, 6000, 4096, Offset);
    EXPECT_EQ(Detector.Estimate(Window.data(), 4096, PitchThreshold(1), 0.3).Verdict, pvTone) << Offset;
    EXPECT_EQ(Detector.Estimate(Window.data(), 4096, PitchThreshold(2), 0.3).Verdict, pvQuiet) << Offset;
  }
}

TEST(PitchPrecise, ClarityThresholdsRiseWithTheMicBoost) {
  EXPECT_LT(PreciseClarityThreshold(0), PreciseClarityThreshold(1));
  EXPECT_LT(PreciseClarityThreshold(1), PreciseClarityThreshold(2));
  EXPECT_LT(PreciseClarityThreshold(2), PreciseClarityThreshold(3));
  // Boost values outside 0..3, such as 9 and -1, fall back to level 0's threshold.
  EXPECT_EQ(PreciseClarityThreshold(9), PreciseClarityThreshold(0));
  EXPECT_EQ(PreciseClarityThreshold(-1), PreciseClarityThreshold(0));
}

TEST(PitchPrecise, TonesFoldIntoTheOctave) {
  struct TCase {
    double Tone, Folded;
  };
  // Folds into [0, 12): 21 and -3 both give 9, and 47.5 gives 11.5. Infinity and NaN give 0.
  for (const TCase& C : {TCase{0, 0}, TCase{9, 9}, TCase{21, 9}, TCase{-3, 9}, TCase{-12, 0}, TCase{47.5, 11.5},
                         TCase{std::numeric_limits<double>::infinity(), 0}, TCase{std::nan(""), 0}})
    EXPECT_DOUBLE_EQ(PitchFoldTone(C.Tone), C.Folded) << C.Tone;
  // Tone 0 is 65.405 Hz (C2). 440 Hz is two octaves and nine semitones above it, which is 33.
  EXPECT_NEAR(PitchToneOfFrequency(440), 33, 1e-3);
  EXPECT_NEAR(PitchToneOfFrequency(65.405), 0, 1e-9);
}

using PitchPreciseBuffer = RecordFixture;

TEST_F(PitchPreciseBuffer, ReportsTheToneWithinTheOctaveWholeOrFractional) {
  // PitchDetector 1 selects the precise detector.
  Settings.PitchDetector = 1;
  Settings.Threshold = 0;
  struct TCase {
    double Hz;
    int Difficulty;
    float Tone;  // whole semitones, or the expected fractional tone
  };
  // A quarter semitone above A3: it reads 9.25 at difficulty 3 and is rounded to 9 at the others.
  const double QuarterUp = 220 * std::pow(2.0, 0.25 / 12);
  // 1046.5 Hz (C6) is above the standard search: the precise detector hears it as C.
  for (const TCase& C : {TCase{220, 0, 9}, TCase{110, 1, 9}, TCase{1046.5, 2, 0}, TCase{QuarterUp, 0, 9},
                         TCase{QuarterUp, 3, 9.25f}, TCase{65.406 * std::pow(2.0, 11.9 / 12), 0, 0}}) {
    Settings.Difficulty = C.Difficulty;
    const auto Window = Sine(C.Hz, 12000);
    // Fills the start of player 1's buffer, which AnalyzeBuffer then reads.
    std::copy(Window.begin(), Window.end(), Player(1).BufferArray.begin());
    Player(1).AnalyzeBuffer();
    EXPECT_TRUE(Player(1).SzczytJest) << C.Hz;
    EXPECT_NEAR(Player(1).Ton, C.Tone, 0.02) << C.Hz << " difficulty " << C.Difficulty;
    EXPECT_EQ(Player(1).TonGamy, Player(1).Ton);
    // Only difficulty 3 keeps a fractional tone.
    if (C.Difficulty != 3) {
      EXPECT_EQ(Player(1).Ton, std::nearbyint(Player(1).Ton));
    }
  }
}

TEST_F(PitchPreciseBuffer, NoToneKeepsThePreviousOne) {
  Settings.PitchDetector = 1;
  // Starts at 4, so any overwrite of Ton or TonGamy shows.
  Player(1).Ton = 4;
  Player(1).TonGamy = 4;
  for (const TBadCase& C : BadCases()) {
    // Skips cases whose length differs from the 4096 samples copied in.
    if (C.Samples.size() != 4096) continue;
    std::copy(C.Samples.begin(), C.Samples.end(), Player(1).BufferArray.begin());
    // Set beforehand, so the test proves AnalyzeBuffer clears it.
    Player(1).SzczytJest = true;
    Player(1).AnalyzeBuffer();
    EXPECT_FALSE(Player(1).SzczytJest) << C.Name;
    EXPECT_EQ(Player(1).Ton, 4) << C.Name;
    EXPECT_EQ(Player(1).TonGamy, 4) << C.Name;
  }
}

TEST_F(PitchPreciseBuffer, TheStandardAnalysisStaysTheDefault) {
  // A loud, noisy window: the standard analysis always names a tone, the precise one does not.
  const auto Noise = WhiteNoise(99);
  std::copy(Noise.begin(), Noise.end(), Player(1).BufferArray.begin());
  // The fixture leaves PitchDetector at its default, the standard analysis, which reports a tone
  // for this noise.
  Player(1).AnalyzeBuffer();
  EXPECT_TRUE(Player(1).SzczytJest);
  Settings.PitchDetector = 1;
  Player(1).AnalyzeBuffer();
  EXPECT_FALSE(Player(1).SzczytJest);
}

}  // namespace

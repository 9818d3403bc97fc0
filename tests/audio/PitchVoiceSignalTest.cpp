// The voice-like test signals the pitch benchmarks and synthetic singers use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/synth/VoiceSynth.h"
#include "tests/audio/RecordFixture.h"

namespace {

int Peak(const std::vector<std::int16_t>& ASamples, std::size_t AFrom = 0, std::size_t ATo = SIZE_MAX) {
  int Result = 0;
  for (std::size_t I = AFrom; I < std::min(ATo, ASamples.size()); ++I)
    Result = std::max(Result, std::abs(static_cast<int>(ASamples[I])));
  return Result;
}

TEST(PitchVoiceSignal, IsDeterministicAndPeakNormalised) {
  TVoiceParams P;
  P.Amplitude = 0.4;
  const auto A = SynthesizeVoiceTone(220, 0.5, P);
  ASSERT_EQ(A.size(), 22050u);
  EXPECT_EQ(A, SynthesizeVoiceTone(220, 0.5, P));
  EXPECT_NEAR(Peak(A), 0.4 * 32767, 1);
  P.Seed = 2;
  EXPECT_NE(A, SynthesizeVoiceTone(220, 0.5, P));
  P.Seed = 1;
  P.Vowel = vvI;
  EXPECT_NE(A, SynthesizeVoiceTone(220, 0.5, P));
  EXPECT_EQ(SynthesizeVoiceTone(220, 0, P).size(), 0u);
}

TEST(PitchVoiceSignal, RestsAreSilentAndNotesFadeIn) {
  TVoiceParams P;
  const auto Melody = SynthesizeVoice({{0, 0.2, 220}, {0.3, 0.2, 0}, {0.5, 0.2, 330}}, 0.8, P);
  ASSERT_EQ(Melody.size(), 35280u);
  EXPECT_EQ(Peak(Melody, 8820, 22050), 0);   // the gap and the rest
  EXPECT_EQ(Peak(Melody, 30870), 0);         // after the last note
  EXPECT_LT(Peak(Melody, 0, 20), 2000);      // fade in
  EXPECT_GT(Peak(Melody, 2000, 6000), 10000);
  EXPECT_EQ(Melody[0], 0);
}

TEST(PitchVoiceSignal, VowelsAndNamesParse) {
  TVoiceVowel V = vvA;
  EXPECT_TRUE(ParseVoiceVowel("u", V));
  EXPECT_EQ(V, vvU);
  EXPECT_FALSE(ParseVoiceVowel("y", V));
  EXPECT_FALSE(ParseVoiceVowel("", V));
  EXPECT_DOUBLE_EQ(VoiceMidiFrequency(69), 440);
  EXPECT_NEAR(VoiceMidiFrequency(36), 65.406, 0.001);
}

using PitchVoiceAnalysis = RecordFixture;

// Sung in the grid's two lower octaves, every vowel is heard on its written tone
// (the top octave is measured by the accuracy benchmark).
TEST_F(PitchVoiceAnalysis, SungNotesAreHeardOnTheirTones) {
  Settings.Threshold = 0;
  for (int Note : {40, 45, 50, 55, 59}) {
    for (int Vowel = 0; Vowel < 5; ++Vowel) {
      TVoiceParams P;
      P.Vowel = static_cast<TVoiceVowel>(Vowel);
      P.VibratoDepth = 20;
      P.Seed = static_cast<unsigned>(Note * 5 + Vowel);
      const auto Voice = SynthesizeVoiceTone(VoiceMidiFrequency(Note), 0.4, P);
      std::copy(Voice.begin() + 6000, Voice.begin() + 6000 + 4096, Player(1).BufferArray.begin());
      Player(1).AnalyzeBuffer();
      EXPECT_TRUE(Player(1).SzczytJest);
      EXPECT_EQ(Player(1).Ton, (Note - 36) % 12) << "note " << Note << " vowel " << Vowel;
    }
  }
}

}  // namespace

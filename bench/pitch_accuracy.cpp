// Accuracy of the pitch analysis on voice-like signals: the share of 4096-sample
// windows whose detected tone is the sung tone within the octave, for the
// standard and the dynamic analysis and for aubio's yinfft on the same windows.
// The sung notes run from G#1 to C6: the grid's three octaves (C2..B4) and beyond.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "audio/synth/VoiceSynth.h"
#include "bench/PitchBench.h"

namespace {

constexpr int FirstNote = 32;  // G#1, 51.9 Hz
constexpr int LastNote = 84;   // C6, 1046.5 Hz
constexpr int GridFirst = 36;  // C2, the grid's lowest tone
constexpr int Hop = 2048;

enum TRange { rBelow, rOctave1, rOctave2, rOctave3, rAbove, rRangeCount };
const char* const RangeNames[] = {"below the grid (G#1-B1)", "grid octave 1 (C2-B2)", "grid octave 2 (C3-B3)",
                                  "grid octave 3 (C4-B4)", "above the grid (C5-C6)"};

TRange RangeOf(int ANote) {
  if (ANote < GridFirst) return rBelow;
  if (ANote >= GridFirst + 36) return rAbove;
  return static_cast<TRange>(rOctave1 + (ANote - GridFirst) / 12);
}

enum TMethod { mStandard, mDynamic, mAubio, mMethodCount };

struct TTally {
  std::array<long, mMethodCount> Right{};
  long Windows = 0;
};

// Semitone distance on the circle of twelve tones.
double ToneDistance(double A, double B) {
  const double D = std::fmod(std::abs(A - B), 12.0);
  return std::min(D, 12 - D);
}

// The variants each note is sung in: vowel, loudness, vibrato, drift, breath.
std::vector<TVoiceParams> Variants(int ANote) {
  std::vector<TVoiceParams> Result;
  const double Amplitudes[] = {0.1, 0.35, 0.9};
  const double Vibratos[] = {0, 25, 45};
  const double Drifts[] = {-20, 10, 25};
  const double Breaths[] = {0.01, 0.04, 0.1};
  for (int V = 0; V < 5; ++V) {
    TVoiceParams P;
    P.Vowel = static_cast<TVoiceVowel>((V + ANote) % 5);
    P.Amplitude = Amplitudes[(V + ANote) % 3];
    P.VibratoDepth = Vibratos[V % 3];
    P.VibratoRate = 4.5 + 0.5 * (V % 4);
    P.DriftCents = Drifts[(V + 2 * ANote) % 3];
    P.BreathNoise = Breaths[(2 * V + ANote) % 3];
    P.Seed = static_cast<unsigned>(ANote * 31 + V);
    Result.push_back(P);
  }
  return Result;
}

}  // namespace

int main() {
  std::array<TTally, rRangeCount> Tally{};
  TBuffer Buffer;
#ifdef CANTOVO_HAVE_AUBIO
  TAubioPitch Aubio;
#endif
  for (int Note = FirstNote; Note <= LastNote; ++Note) {
    const double Expected = (Note - GridFirst + 120) % 12;
    for (const TVoiceParams& Params : Variants(Note)) {
      const auto Voice = SynthesizeVoiceTone(VoiceMidiFrequency(Note), 0.6, Params);
      // Windows inside the held tone, after the onset and before the release.
      for (std::size_t Start = 2048; Start + TBuffer::WindowLength + 2048 <= Voice.size(); Start += Hop) {
        const std::int16_t* Window = Voice.data() + Start;
        TTally& T = Tally[RangeOf(Note)];
        ++T.Windows;
        LoadWindow(Buffer, Window);
        UsePitchSettings(false);
        Buffer.AnalyzeBuffer();
        if (Buffer.SzczytJest && Buffer.Ton == static_cast<float>(Expected)) ++T.Right[mStandard];
        UsePitchSettings(true);
        Buffer.AnalyzeBuffer();
        if (Buffer.SzczytJest && Buffer.Ton >= 0 && ToneDistance(Buffer.Ton, Expected) < 0.5) ++T.Right[mDynamic];
#ifdef CANTOVO_HAVE_AUBIO
        const double Hz = Aubio.Detect(Window);
        if (Hz > 0 && ToneDistance(12 * std::log2(Hz / PitchBaseFrequency), Expected) < 0.5) ++T.Right[mAubio];
#endif
      }
    }
  }
  SetCaptureSettingsSource(nullptr);

  auto Share = [](long ARight, long AWindows) { return AWindows ? 100.0 * ARight / AWindows : 0.0; };
  std::printf("Share of windows with the right tone within the octave\n");
  std::printf("%-26s %8s %10s %10s %10s\n", "range", "windows", "standard", "dynamic",
#ifdef CANTOVO_HAVE_AUBIO
              "yinfft"
#else
              "(no aubio)"
#endif
  );
  auto Row = [&](const std::string& AName, const TTally& T) {
    std::printf("%-26s %8ld %9.1f%% %9.1f%% %9.1f%%\n", AName.c_str(), T.Windows, Share(T.Right[mStandard], T.Windows),
                Share(T.Right[mDynamic], T.Windows), Share(T.Right[mAubio], T.Windows));
  };
  TTally Grid, All;
  for (int R = 0; R < rRangeCount; ++R) {
    Row(RangeNames[R], Tally[R]);
    for (TTally* Sum : {&All, R != rBelow && R != rAbove ? &Grid : nullptr}) {
      if (!Sum) continue;
      Sum->Windows += Tally[R].Windows;
      for (int M = 0; M < mMethodCount; ++M) Sum->Right[M] += Tally[R].Right[M];
    }
  }
  Row("the grid's three octaves", Grid);
  Row("all", All);
#ifdef CANTOVO_HAVE_AUBIO
  std::printf("\nagainst yinfft in the grid's octaves: standard %.2fx, dynamic %.2fx\n",
              Share(Grid.Right[mStandard], Grid.Windows) / Share(Grid.Right[mAubio], Grid.Windows),
              Share(Grid.Right[mDynamic], Grid.Windows) / Share(Grid.Right[mAubio], Grid.Windows));
#endif
  return 0;
}

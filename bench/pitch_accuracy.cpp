// Accuracy of the pitch analysis on voice-like signals: the share of 4096-sample
// windows whose detected tone is the sung tone within the octave, for the
// standard and dynamic grid search, the precise detector (whole and fractional
// tones) and aubio's yinfft on the same windows; "no tone" on a sung window
// counts as wrong. Octave errors (right tone, wrong octave: harmless in the
// game) are counted apart. The sung notes run from G#1 to C6, on four sets.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "audio/capture/PitchPrecise.h"
#include "bench/PitchBench.h"
#include "bench/PitchSets.h"

namespace {

constexpr int FirstNote = 32;  // G#1, 51.9 Hz
constexpr int LastNote = 84;   // C6, 1046.5 Hz
constexpr int GridFirst = 36;  // C2, the grid's lowest tone

enum TRange { rBelow, rOctave1, rOctave2, rOctave3, rOctave4, rRangeCount };
const char* const RangeNames[] = {"G#1-B1 (below the grid)", "C2-B2 (grid octave 1)", "C3-B3 (grid octave 2)",
                                  "C4-B4 (grid octave 3)", "C5-C6 (above the grid)"};

TRange RangeOf(int ANote) {
  if (ANote < GridFirst) return rBelow;
  return static_cast<TRange>(std::min<int>(rOctave4, rOctave1 + (ANote - GridFirst) / 12));
}
bool InGrid(int ARange) { return ARange >= rOctave1 && ARange <= rOctave3; }

enum TMethod { mStandard, mDynamic, mPrecise, mPreciseDynamic, mAubio, mMethodCount };
const char* const MethodNames[] = {"standard", "dynamic", "precise", "precise dyn", "yinfft"};

struct TTally {
  std::array<long, mMethodCount> Right{};
  long PreciseOctave = 0, AubioOctave = 0;  // right tone, another octave
  long Windows = 0;
  void Add(const TTally& A) {
    Windows += A.Windows;
    PreciseOctave += A.PreciseOctave;
    AubioOctave += A.AubioOctave;
    for (int M = 0; M < mMethodCount; ++M) Right[M] += A.Right[M];
  }
};

using TSetTally = std::array<TTally, rRangeCount>;

// Semitone distance on the circle of twelve tones.
double ToneDistance(double A, double B) {
  const double D = std::fmod(std::abs(A - B), 12.0);
  return std::min(D, 12 - D);
}

double Share(long ARight, long AWindows) { return AWindows ? 100.0 * ARight / AWindows : 0.0; }

// Right tone from a frequency (0 = none); AOctave is set when the octave differs.
bool RightFrequency(double AHz, double ASung, double AExpected, bool& AOctave) {
  AOctave = false;
  if (!(AHz > 0) || ToneDistance(PitchToneOfFrequency(AHz), AExpected) >= 0.5) return false;
  AOctave = std::abs(12 * std::log2(AHz / ASung)) > 6;
  return true;
}

class TBench {
 public:
  TSetTally Run(TPitchSet ASet) {
    TSetTally Tally{};
    for (int Note = FirstNote; Note <= LastNote; ++Note)
      for (const TVoiceParams& Params : PitchVariants(Note)) {
        const TSungNote Sung = SingPitchNote(Note, Params, ASet);
        for (std::size_t Start : Sung.Windows) Count(Sung.Samples.data() + Start, Note, Tally[RangeOf(Note)]);
      }
    return Tally;
  }

 private:
  void Count(const std::int16_t* AWindow, int ANote, TTally& T) {
    const double Expected = (ANote - GridFirst + 120) % 12;
    const double Sung = VoiceMidiFrequency(ANote);
    ++T.Windows;
    LoadWindow(FBuffer, AWindow);
    for (int M : {mStandard, mDynamic, mPrecise, mPreciseDynamic}) {
      UsePitchSettings(M == mDynamic || M == mPreciseDynamic, M == mPrecise || M == mPreciseDynamic);
      FBuffer.SzczytJest = false;
      FBuffer.AnalyzeBuffer();
      const bool Fractional = M == mDynamic || M == mPreciseDynamic;
      if (FBuffer.SzczytJest && FBuffer.Ton >= 0 &&
          (Fractional ? ToneDistance(FBuffer.Ton, Expected) < 0.5 : FBuffer.Ton == static_cast<float>(Expected)))
        ++T.Right[M];
    }
    bool Octave = false;
    const TPreciseEstimate Estimate = FPrecise.Estimate(AWindow, TBuffer::WindowLength, PitchThreshold(0),
                                                        PreciseClarityThreshold(0));
    if (RightFrequency(Estimate.Verdict == pvTone ? Estimate.Frequency : 0, Sung, Expected, Octave))
      T.PreciseOctave += Octave;
#ifdef CANTOVO_HAVE_AUBIO
    if (RightFrequency(FAubio.Detect(AWindow), Sung, Expected, Octave)) {
      ++T.Right[mAubio];
      T.AubioOctave += Octave;
    }
#endif
  }

  TBuffer FBuffer;
  TPitchPrecise FPrecise;
#ifdef CANTOVO_HAVE_AUBIO
  TAubioPitch FAubio;
#endif
};

void PrintSet(TPitchSet ASet, const TSetTally& ATally) {
  std::printf("\n%s: share of windows with the right tone within the octave\n", PitchSetNames[ASet]);
  std::printf("%-24s %7s", "range", "windows");
  for (const char* Name : MethodNames) std::printf(" %11s", Name);
  std::printf(" %9s %9s\n", "oct.prec", "oct.yin");
  auto Row = [](const std::string& AName, const TTally& T) {
    std::printf("%-24s %7ld", AName.c_str(), T.Windows);
    for (int M = 0; M < mMethodCount; ++M) std::printf(" %10.1f%%", Share(T.Right[M], T.Windows));
    std::printf(" %8.1f%% %8.1f%%\n", Share(T.PreciseOctave, T.Windows), Share(T.AubioOctave, T.Windows));
  };
  TTally Grid, All;
  for (int R = 0; R < rRangeCount; ++R) {
    Row(RangeNames[R], ATally[R]);
    All.Add(ATally[R]);
    if (InGrid(R)) Grid.Add(ATally[R]);
  }
  Row("the grid's octaves", Grid);
  Row("all", All);
}

}  // namespace

int main() {
  std::array<TSetTally, psSetCount> Results{};
  TBench Bench;
  for (int S = 0; S < psSetCount; ++S) {
    Results[S] = Bench.Run(static_cast<TPitchSet>(S));
    PrintSet(static_cast<TPitchSet>(S), Results[S]);
  }
  SetCaptureSettingsSource(nullptr);

  // The precise detector's goals, and the rule for the default of new configurations.
  bool AtLeastStandard = true, Goals = true, AboveAubio = true;
  for (int S = 0; S < psSetCount; ++S)
    for (int R = rOctave1; R < rRangeCount; ++R) {
      const TTally& T = Results[S][R];
      const double Precise = Share(T.Right[mPrecise], T.Windows);
      if (InGrid(R) && Precise < Share(T.Right[mStandard], T.Windows)) AtLeastStandard = false;
#ifdef CANTOVO_HAVE_AUBIO
      if (Precise < Share(T.Right[mAubio], T.Windows)) AboveAubio = false;
#endif
      if ((S == psClean && Precise < 97) || (S == psNoise && Precise < 90)) Goals = false;
    }
  std::printf("\nprecise >= 97 %% clean and >= 90 %% at 10 dB SNR on every octave C2-C6: %s\n", Goals ? "yes" : "no");
#ifdef CANTOVO_HAVE_AUBIO
  std::printf("precise never below yinfft on any octave C2-C6 or set: %s\n", AboveAubio ? "yes" : "no");
#endif
  std::printf("precise at least as good as standard on every grid octave of every set: %s\n",
              AtLeastStandard ? "yes" : "no");
  return 0;
}

#pragma once
// The precise pitch detector: McLeod's normalised square difference function
// over the whole window (computed through an FFT), its first key maximum near
// the highest one, refined by a parabola through three lags. A window counts
// as a tone only when it is periodic enough (the clarity, the height of that
// maximum), loud enough and not a train of clicks. 50 .. 1200 Hz: every voice
// from a low bass to a child's high notes.
#include <array>
#include <cstdint>
#include <memory>

#include "audio/capture/PitchFft.h"

constexpr double PreciseLowestFrequency = 50.0;
constexpr double PreciseHighestFrequency = 1200.0;
constexpr int PreciseSampleRate = 44100;
// Longest and shortest period looked for, in samples.
constexpr int PreciseLongestLag = 882;   // 44100 / 50
constexpr int PreciseShortestLag = 36;   // 44100 / 1225
// Analysed samples: the newest ones of the window.
constexpr int PreciseWindowLength = 4096;
// The first samples only settle the band filters.
constexpr int PreciseFilterWarmUp = 256;
// A shorter input cannot show two of the longest periods: no tone.
constexpr int PreciseMinimumLength = PreciseFilterWarmUp + 2 * PreciseLongestLag;

enum TPreciseVerdict {
  pvTone,       // a clear tone: Frequency and Clarity are set
  pvTooShort,   // fewer than PreciseMinimumLength samples
  pvQuiet,      // the loudness is below the threshold (or there is no signal at all)
  pvClicks,     // the energy sits in a few samples: clicks, not a voice
  pvUnclear,    // no maximum is clear enough
};

struct TPreciseEstimate {
  TPreciseVerdict Verdict = pvQuiet;
  double Frequency = 0;  // Hz, 0 unless Verdict = pvTone
  double Clarity = 0;    // height of the chosen maximum (at most about 1)
  int Peak = 0;          // largest magnitude after the mean is taken away, 0 .. 65535
};

// Clarity a tone needs with MicBoost index AIndex (stricter with more boost; the
// lowest for an index outside 0..3).
double PreciseClarityThreshold(int AMicBoostIndex);

// Semitones of AFrequency above the grid's lowest C (65.405 Hz), unfolded.
double PitchToneOfFrequency(double AFrequency);
// A tone folded into the octave: 0 <= result < 12.
double PitchFoldTone(double ATone);

class TPitchPrecise {
 public:
  TPitchPrecise();

  // Looks at the newest min(ACount, PreciseWindowLength) samples. ALoudness is
  // the smallest peak (share of 65536, like the threshold setting) that counts;
  // AClarity the smallest clarity.
  TPreciseEstimate Estimate(const std::int16_t* ASamples, int ACount, double ALoudness, double AClarity);

 private:
  // Mean height of the normalised difference at the multiples of APeriod.
  double Support(double APeriod) const;

  TPitchAutocorrelation FAutocorrelation;
  std::array<float, PreciseLongestLag + 2> FLags{};
  std::array<float, PreciseWindowLength> FSquares{};
};

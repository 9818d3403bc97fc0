#pragma once
// The precise pitch detector: a summary autocorrelation of two channels, the
// voice's band (its harmonics up to about 1.5 kHz, tilted towards the lowest)
// and the envelope of the band above 2 kHz (breath and high harmonics beat at
// the voice's period even where the harmonics themselves drown). Its first key
// maximum near the best one gives the period, refined by a parabola through
// three lags. A window counts as a tone only when it is periodic enough (the
// clarity, the height of that maximum), loud enough and not a train of clicks.
// 50 .. 1200 Hz: every voice from a low bass to a child's high notes.
#include <array>
#include <cstdint>

#include "audio/capture/PitchFft.h"

constexpr double PreciseLowestFrequency = 50.0;
constexpr double PreciseHighestFrequency = 1200.0;
constexpr int PreciseSampleRate = 44100;
// Longest and shortest period looked for, in samples.
constexpr int PreciseLongestLag = 882;   // 44100 / 50
constexpr int PreciseShortestLag = 36;   // 44100 / 1225
// Analysed samples: the newest 64 ms of the window. A longer stretch would lag
// behind the song: its middle would lie further back than the standard
// analysis' (which compares the newest 46 ms), and a short note's start would
// still be heard as the note before.
constexpr int PreciseWindowLength = 2816;
// A shorter input cannot show two of the longest periods: no tone.
constexpr int PreciseMinimumLength = 2 * PreciseLongestLag;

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
  // Mean height of the normalised autocorrelation at the multiples of APeriod,
  // each lag scaled to its overlap when AOverlap.
  double Support(double APeriod, bool AOverlap) const;
  // Analysed samples over those that overlap at lag ALag.
  double Overlap(double ALag) const;
  // McLeod's normalised square difference of FPlain at lags ALag - 1 .. ALag + 1.
  void Nsdf(int ALag, double (&AValues)[3]) const;
  // The summary autocorrelation of the window in FFft's signal, normalised to 1
  // at lag 0, into FLags; false when the voice's band is empty.
  bool SummaryAutocorrelation(int ACount);

  TPitchFft FFft;
  std::array<float, TPitchFft::Bins> FVoicePower{};
  std::array<float, PreciseLongestLag + 2> FLags{};
  std::array<float, PreciseWindowLength> FPlain{};  // the analysed samples, without their mean
  double FCount = PreciseWindowLength;               // samples analysed
  double FEnergy = 0;                                // the sum of their squares
};

#include "audio/capture/PitchPrecise.h"

#include <numbers>
#include <algorithm>
#include <cmath>

#include "audio/capture/Pitch.h"

namespace {

// A maximum this close to the highest one wins when it comes first: a period's
// multiples are nearly as clear as the period itself.
constexpr double KeyMaximumShare = 0.9;
// Multiples of a candidate period whose heights make up its support.
constexpr int SupportMultiples = 2;
// Fewer samples than this share above half the peak: a few clicks carry the
// window's energy, which no voice does.
constexpr int ClickShareDivisor = 128;
// The voice's band, and the samples the filters need to settle.
constexpr double FilterLowEdge = 45;
constexpr double FilterHighEdge = 1500;
// Above this the spectrum is tilted down by 6 dB per octave: a formant can lift
// one high harmonic of a low voice over the fundamental, and its short period
// would otherwise look as clear as the voice's own.
constexpr double TiltEdge = 150;
constexpr int FilterWarmUp = PreciseFilterWarmUp;

// A second-order section (direct form II transposed).
struct TBiquad {
  double B0, B1, B2, A1, A2;
  double Z1 = 0, Z2 = 0;
  double Step(double X) {
    const double Y = B0 * X + Z1;
    Z1 = B1 * X - A1 * Y + Z2;
    Z2 = B2 * X - A2 * Y;
    return Y;
  }
};

// Butterworth-style sections after the usual audio cookbook.
TBiquad LowPass(double AFrequency, double AQ) {
  const double W = 2 * std::numbers::pi * AFrequency / PreciseSampleRate;
  const double Alpha = std::sin(W) / (2 * AQ), C = std::cos(W), A0 = 1 + Alpha;
  return {(1 - C) / 2 / A0, (1 - C) / A0, (1 - C) / 2 / A0, -2 * C / A0, (1 - Alpha) / A0};
}
TBiquad HighPass(double AFrequency, double AQ) {
  const double W = 2 * std::numbers::pi * AFrequency / PreciseSampleRate;
  const double Alpha = std::sin(W) / (2 * AQ), C = std::cos(W), A0 = 1 + Alpha;
  return {(1 + C) / 2 / A0, -(1 + C) / A0, (1 + C) / 2 / A0, -2 * C / A0, (1 - Alpha) / A0};
}

// Vertex of the parabola through (-1, A), (0, B), (1, C): offset and height.
void ParabolaVertex(double A, double B, double C, double& AOffset, double& AHeight) {
  const double Curvature = A - 2 * B + C;
  AOffset = Curvature < 0 ? std::clamp(0.5 * (A - C) / Curvature, -0.5, 0.5) : 0.0;
  AHeight = B - 0.25 * (A - C) * AOffset;
}

}  // namespace

double PreciseClarityThreshold(int AMicBoostIndex) {
  static constexpr double Values[] = {0.3, 0.35, 0.4, 0.5};
  return AMicBoostIndex >= 0 && AMicBoostIndex < 4 ? Values[AMicBoostIndex] : Values[0];
}

double PitchToneOfFrequency(double AFrequency) { return 12 * std::log2(AFrequency / PitchBaseFrequency); }

double PitchFoldTone(double ATone) {
  if (!std::isfinite(ATone)) return 0;
  double Folded = std::fmod(ATone, 12.0);
  if (Folded < 0) Folded += 12;
  return Folded >= 12 ? 0 : Folded;
}

TPitchPrecise::TPitchPrecise() = default;

double TPitchPrecise::Support(double APeriod) const {
  // A true period repeats at each of its multiples; a stray peak does not. The
  // mean over all multiples in range also evens out the noise of single lags.
  double Sum = 0;
  int Terms = 0;
  for (int M = 1; M <= SupportMultiples && M * APeriod <= PreciseLongestLag; ++M) {
    const auto Centre = static_cast<std::size_t>(std::lround(M * APeriod));
    Sum += std::max({FLags[Centre - 1], FLags[Centre], FLags[Centre + 1]});
    ++Terms;
  }
  return Terms ? Sum / Terms : 0;
}

TPreciseEstimate TPitchPrecise::Estimate(const std::int16_t* ASamples, int ACount, double ALoudness,
                                         double AClarity) {
  TPreciseEstimate Result;
  if (!ASamples || ACount < PreciseMinimumLength) {
    Result.Verdict = pvTooShort;
    return Result;
  }
  const int Count = std::min(ACount, PreciseWindowLength);
  const std::int16_t* Samples = ASamples + (ACount - Count);

  // The mean goes first: an offset is neither loudness nor periodicity.
  long long Sum = 0;
  for (int I = 0; I < Count; ++I) Sum += Samples[I];
  const double Mean = static_cast<double>(Sum) / Count;
  double Peak = 0;
  for (int I = 0; I < Count; ++I) Peak = std::max(Peak, std::abs(Samples[I] - Mean));
  Result.Peak = static_cast<int>(std::lround(Peak));
  if (Peak < 1 || Peak / 65536.0 < ALoudness) return Result;  // pvQuiet

  // Band-limited to the voice: breath and hiss above the first harmonics and
  // rumble below the lowest tone blur the periodicity more than they help.
  // The first samples only settle the filters.
  TBiquad Filters[] = {HighPass(FilterLowEdge, 0.7071), LowPass(FilterHighEdge, 0.5412),
                       LowPass(FilterHighEdge, 1.3066)};
  float* In = FAutocorrelation.Input();
  const int Analysed = Count - FilterWarmUp;
  const double TiltPole = std::exp(-2 * std::numbers::pi * TiltEdge / PreciseSampleRate);
  double Tilt = 0;
  float Filtered = 0, FilteredPeak = 0;
  for (int I = 0; I < Count; ++I) {
    double X = (Samples[I] - Mean) / 32768.0;
    for (TBiquad& F : Filters) X = F.Step(X);
    Tilt = TiltPole * Tilt + (1 - TiltPole) * X;
    X = Tilt;
    Filtered = static_cast<float>(X);
    if (I >= FilterWarmUp) {
      In[I - FilterWarmUp] = Filtered;
      FilteredPeak = std::max(FilteredPeak, std::abs(Filtered));
    }
  }
  std::fill(In + Analysed, In + TPitchAutocorrelation::Size, 0.0f);
  // Nothing in the voice's band (40 dB below the whole signal): pvQuiet.
  if (!(FilteredPeak > 0.01 * Peak / 32768.0)) return Result;

  // Clicks are told apart before the filters smear them into pulses.
  int Strong = 0;
  for (int I = 0; I < Count; ++I) Strong += std::abs(Samples[I] - Mean) >= 0.5 * Peak;
  for (int I = 0; I < Analysed; ++I) FSquares[I] = In[I] * In[I];
  if (Strong * ClickShareDivisor < Count) {
    Result.Verdict = pvClicks;
    return Result;
  }

  constexpr int LagCount = PreciseLongestLag + 2;
  FAutocorrelation.Compute(FLags.data(), LagCount);
  // Normalised square difference: 2 r(τ) / Σ (x[j]² + x[j+τ]²) over the overlap.
  double Energy = 0;
  for (int I = 0; I < Analysed; ++I) Energy += FSquares[I];
  double Overlap = 2 * Energy;
  for (int Lag = 0; Lag < LagCount; ++Lag) {
    if (Lag > 0) Overlap -= FSquares[Lag - 1] + FSquares[Analysed - Lag];
    FLags[Lag] = Overlap > 1e-9 ? static_cast<float>(2 * FLags[Lag] / Overlap) : 0.0f;
  }

  // Key maxima: the highest point of each positive stretch after the first
  // fall below zero (the lobe around lag 0 says nothing about the period).
  struct TKey {
    double Period, Support;
  };
  std::array<TKey, LagCount / 2 + 1> Keys;
  int KeyCount = 0;
  double Best = 0;
  int Lag = 1;
  while (Lag < LagCount && FLags[Lag] > 0) ++Lag;
  while (Lag < LagCount - 1) {
    if (FLags[Lag] <= 0) {
      ++Lag;
      continue;
    }
    int Top = Lag;
    for (; Lag < LagCount - 1 && FLags[Lag] > 0; ++Lag)
      if (FLags[Lag] > FLags[Top]) Top = Lag;
    // A stretch may run past the last lag (a low voice's); its top counts when it lies inside.
    if (Top < PreciseShortestLag || Top > PreciseLongestLag) continue;
    double Offset = 0, Height = 0;
    ParabolaVertex(FLags[Top - 1], FLags[Top], FLags[Top + 1], Offset, Height);
    const TKey Key{Top + Offset, Support(Top + Offset)};
    Keys[static_cast<std::size_t>(KeyCount++)] = Key;
    Best = std::max(Best, Key.Support);
  }
  // The shortest period whose support comes near the best one: a period's
  // multiples are supported as well as the period itself, a harmonic's lag is not.
  Result.Verdict = pvUnclear;
  for (int K = 0; K < KeyCount; ++K) {
    const TKey& Key = Keys[static_cast<std::size_t>(K)];
    if (Key.Support < KeyMaximumShare * Best) continue;
    Result.Clarity = Key.Support;
    if (Key.Support >= AClarity) {
      Result.Verdict = pvTone;
      Result.Frequency = PreciseSampleRate / Key.Period;
    }
    break;
  }
  return Result;
}

#include "audio/capture/PitchPrecise.h"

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
constexpr double BinHz = static_cast<double>(PreciseSampleRate) / TPitchFft::Size;
// No lag looked at wraps around the transform.
static_assert(TPitchFft::Size >= PreciseWindowLength + PreciseLongestLag + 2);
// The voice channel: 45 .. 1500 Hz, tilted down by 6 dB per octave above
// 150 Hz, so that a formant lifting one high harmonic of a low voice cannot
// pass for the voice's own period. Above 4 kHz its weights are below -60 dB.
constexpr double VoiceLowEdge = 45, VoiceHighEdge = 1500, VoiceTiltEdge = 150;
constexpr int VoiceTopBin = static_cast<int>(4000 / BinHz);
// The envelope channel: the magnitude of everything above 2 kHz, whose beat
// at the voice's period (45 .. 1200 Hz) carries a high voice that its breath
// drowns out below.
constexpr double EnvelopeEdge = 2000, EnvelopeLowEdge = 45, EnvelopeHighEdge = 1200;
// The envelope's weight against the voice's band. Both channels add up as
// they come (energies), so a voice without breath or high harmonics is heard
// in its band alone.
constexpr double EnvelopeWeight = 0.8;
// The plain window's difference function refines a period when it is this
// clear itself and peaks within this share of the summary's period (17 cents).
constexpr double PlainClarity = 0.5;
constexpr double PlainShare = 0.01;
// Less energy than this share of the whole in 45 Hz .. 4 kHz: nothing to hear.
constexpr double VoiceBandShare = 1e-4;

// Vertex of the parabola through (-1, A), (0, B), (1, C): offset and height.
void ParabolaVertex(double A, double B, double C, double& AOffset, double& AHeight) {
  const double Curvature = A - 2 * B + C;
  AOffset = Curvature < 0 ? std::clamp(0.5 * (A - C) / Curvature, -0.5, 0.5) : 0.0;
  AHeight = B - 0.25 * (A - C) * AOffset;
}

// Squared magnitude response of the voice channel's band and tilt at each bin.
const std::array<float, VoiceTopBin + 1>& VoiceWeights() {
  static const auto Table = [] {
    std::array<float, VoiceTopBin + 1> Result{};
    for (std::size_t K = 1; K < Result.size(); ++K) {
      const double F = static_cast<double>(K) * BinHz;
      const double Low = std::pow(F / VoiceLowEdge, 4), High = std::pow(F / VoiceHighEdge, 8);
      const double Tilt = (F / VoiceTiltEdge) * (F / VoiceTiltEdge);
      Result[K] = static_cast<float>(Low / (1 + Low) / (1 + High) / (1 + Tilt));
    }
    return Result;
  }();
  return Table;
}

}  // namespace

double PreciseClarityThreshold(int AMicBoostIndex) {
  static constexpr double Values[] = {0.5, 0.55, 0.6, 0.7};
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

double TPitchPrecise::Overlap(double ALag) const { return FCount / (FCount - ALag); }

void TPitchPrecise::Nsdf(int ALag, double (&AValues)[3]) const {
  // McLeod's normalised square difference of the plain window at ALag - 1 .. ALag + 1.
  // Sums in lanes: short single-precision runs that the compiler can vectorise.
  constexpr int Lanes = 8;
  const int Count = static_cast<int>(FCount);
  const float* X = FPlain.data();
  const int Common = Count - ALag - 1;  // terms all three lags have
  double Cross[3] = {0, 0, 0};
  for (int D = 0; D < 3; ++D) {
    const float* Y = X + ALag - 1 + D;
    float Lane[Lanes] = {};
    int I = 0;
    for (; I + Lanes <= Common; I += Lanes)
      for (int J = 0; J < Lanes; ++J) Lane[J] += X[I + J] * Y[I + J];
    for (const float L : Lane) Cross[D] += L;
    for (; I < Common; ++I) Cross[D] += static_cast<double>(X[I]) * Y[I];
  }
  Cross[0] += static_cast<double>(X[Count - ALag - 1]) * X[Count - 2] + static_cast<double>(X[Count - ALag]) * X[Count - 1];
  Cross[1] += static_cast<double>(X[Count - ALag - 1]) * X[Count - 1];
  // Squares of the samples each lag compares: all of them but its first and last Lag ones.
  double Head = 0, Tail = 0;
  for (int K = 0; K < ALag - 1; ++K) {
    Head += static_cast<double>(X[K]) * X[K];
    Tail += static_cast<double>(X[Count - 1 - K]) * X[Count - 1 - K];
  }
  for (int D = 0; D < 3; ++D) {
    const double Squares = 2 * FEnergy - Head - Tail;
    AValues[D] = Squares > 0 ? 2 * Cross[D] / Squares : 0;
    const int Next = ALag - 1 + D;
    Head += static_cast<double>(X[Next]) * X[Next];
    Tail += static_cast<double>(X[Count - 1 - Next]) * X[Count - 1 - Next];
  }
}

double TPitchPrecise::Support(double APeriod, bool AOverlap) const {
  // A true period repeats at each of its multiples; a stray peak does not. The
  // mean over all multiples in range also evens out the noise of single lags.
  double Sum = 0;
  int Terms = 0;
  for (int M = 1; M <= SupportMultiples && M * APeriod <= PreciseLongestLag; ++M) {
    const auto Centre = static_cast<std::size_t>(std::lround(M * APeriod));
    double Height = 0;
    for (std::size_t Lag = Centre - 1; Lag <= Centre + 1; ++Lag)
      Height = std::max(Height, FLags[Lag] * (AOverlap ? Overlap(static_cast<double>(Lag)) : 1.0));
    Sum += Height;
    ++Terms;
  }
  return Terms ? Sum / Terms : 0;
}

bool TPitchPrecise::SummaryAutocorrelation(int ACount) {
  using TComplex = std::complex<float>;
  FFft.Forward();
  TComplex* Spectrum = FFft.Spectrum();
  double Total = 0, Band = 0;
  for (int K = 0; K < TPitchFft::Bins; ++K) {
    const double Power = std::norm(Spectrum[K]);
    Total += Power;
    if (K * BinHz >= VoiceLowEdge && K <= VoiceTopBin) Band += Power;
  }
  if (!(Band > VoiceBandShare * Total)) return false;

  // The voice channel's power spectrum waits while the envelope is made.
  const auto& Weights = VoiceWeights();
  for (int K = 0; K <= VoiceTopBin; ++K) FVoicePower[static_cast<std::size_t>(K)] = std::norm(Spectrum[K]) * Weights[K];
  // The band above the envelope's edge, back in time; its magnitude is the envelope.
  std::fill(Spectrum, Spectrum + static_cast<int>(EnvelopeEdge / BinHz), TComplex());
  FFft.Inverse();
  float* Signal = FFft.Signal();
  // Without its mean: the window's edges would otherwise cut the envelope's
  // steady level into a pulse whose spectrum covers the whole channel.
  double EnvelopeSum = 0;
  for (int I = 0; I < ACount; ++I) EnvelopeSum += Signal[I] = std::abs(Signal[I]);
  const auto EnvelopeMean = static_cast<float>(EnvelopeSum / ACount);
  for (int I = 0; I < ACount; ++I) Signal[I] -= EnvelopeMean;
  std::fill(Signal + ACount, Signal + TPitchFft::Size, 0.0f);
  FFft.Forward();

  // Both channels' power spectra add up (the envelope without its slowest
  // swells) and go back through one inverse transform.
  const int EnvelopeLow = static_cast<int>(std::ceil(EnvelopeLowEdge / BinHz));
  const int EnvelopeHigh = static_cast<int>(EnvelopeHighEdge / BinHz);
  for (int K = 0; K < TPitchFft::Bins; ++K) {
    float Power = K >= EnvelopeLow && K <= EnvelopeHigh ? static_cast<float>(EnvelopeWeight) * std::norm(Spectrum[K]) : 0.0f;
    if (K <= VoiceTopBin) Power += FVoicePower[static_cast<std::size_t>(K)];
    Spectrum[K] = TComplex(Power, 0);
  }
  FFft.Inverse();
  const float Zero = Signal[0];
  if (!(Zero > 0)) return false;  // nothing periodic left in either channel
  for (std::size_t Lag = 0; Lag < FLags.size(); ++Lag) FLags[Lag] = Signal[Lag] / Zero;
  return true;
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

  // The mean goes first: an offset is neither loudness nor periodicity. Whole
  // numbers keep these passes exact and let the compiler vectorise them.
  int Sum = 0, Lowest = 32767, Highest = -32768;
  for (int I = 0; I < Count; ++I) {
    Sum += Samples[I];
    Lowest = std::min<int>(Lowest, Samples[I]);
    Highest = std::max<int>(Highest, Samples[I]);
  }
  const double Mean = static_cast<double>(Sum) / Count;
  const double Peak = std::max(Highest - Mean, Mean - Lowest);
  Result.Peak = static_cast<int>(std::lround(Peak));
  if (Peak < 1 || Peak / 65536.0 < ALoudness) return Result;  // pvQuiet

  // Samples at least half the peak away from the mean.
  const auto Above = static_cast<int>(std::ceil(Mean + 0.5 * Peak)), Below = static_cast<int>(std::floor(Mean - 0.5 * Peak));
  int Strong = 0;
  for (int I = 0; I < Count; ++I) Strong += (Samples[I] >= Above) | (Samples[I] <= Below);
  if (Strong * ClickShareDivisor < Count) {
    Result.Verdict = pvClicks;
    return Result;
  }

  float* Signal = FFft.Signal();
  const auto Offset = static_cast<float>(Mean);
  constexpr int Lanes = 8;
  float Energy[Lanes] = {};
  for (int I = 0; I < Count; ++I) {
    Signal[I] = (Samples[I] - Offset) * (1.0f / 32768);
    Energy[I % Lanes] += Signal[I] * Signal[I];
  }
  FEnergy = 0;
  for (const float E : Energy) FEnergy += E;
  std::copy(Signal, Signal + Count, FPlain.begin());
  std::fill(Signal + Count, Signal + TPitchFft::Size, 0.0f);
  FCount = Count;
  // Nothing between 45 Hz and 4 kHz (40 dB below the whole signal): pvQuiet.
  if (!SummaryAutocorrelation(Count)) return Result;

  // Key maxima: the highest point of each positive stretch after the first
  // fall below zero (the lobe around lag 0 says nothing about the period).
  constexpr int LagCount = PreciseLongestLag + 2;
  struct TKey {
    int Top;
    double Support;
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
    const TKey Key{Top, Support(Top + Offset, false)};
    Keys[static_cast<std::size_t>(KeyCount++)] = Key;
    Best = std::max(Best, Key.Support);
  }
  // The shortest period whose support comes near the best one: a period's
  // multiples are supported as well as the period itself, a harmonic's lag is
  // not. Fewer samples overlap at longer lags, which keeps the choice on the
  // shortest period; the chosen one is then measured with each lag scaled to
  // its overlap, so that a steady tone has clarity 1 and no bias to short lags.
  Result.Verdict = pvUnclear;
  for (int K = 0; K < KeyCount; ++K) {
    const TKey& Key = Keys[static_cast<std::size_t>(K)];
    if (Key.Support < KeyMaximumShare * Best) continue;
    // The overlap's slope pulls a long period's peak towards shorter lags: the
    // peak is found again with each lag scaled to its overlap.
    auto Scaled = [this](int ALag) { return FLags[static_cast<std::size_t>(ALag)] * Overlap(ALag); };
    int Top = Key.Top;
    while (Top < PreciseLongestLag && Scaled(Top + 1) > Scaled(Top)) ++Top;
    while (Top > PreciseShortestLag && Scaled(Top - 1) > Scaled(Top)) --Top;
    double Offset = 0, Height = 0;
    ParabolaVertex(Scaled(Top - 1), Scaled(Top), Scaled(Top + 1), Offset, Height);
    Result.Clarity = Support(Top + Offset, true);
    // A window's edges still bend that peak a little; where the plain window's
    // own difference function peaks next to it, its vertex is exact.
    int Plain = Top;
    double Values[3];
    Nsdf(Plain, Values);
    const int Steps = 1 + static_cast<int>(PlainShare * Top);
    for (int Step = 0; Step < Steps && (Values[0] > Values[1] || Values[2] > Values[1]); ++Step) {
      const int Next = Plain + (Values[2] > Values[0] ? 1 : -1);
      if (Next <= PreciseShortestLag || Next >= PreciseLongestLag) break;
      Plain = Next;
      Nsdf(Plain, Values);
    }
    double PlainOffset = 0, PlainHeight = 0;
    ParabolaVertex(Values[0], Values[1], Values[2], PlainOffset, PlainHeight);
    if (Values[1] >= PlainClarity && Values[1] >= Values[0] && Values[1] >= Values[2] &&
        std::abs(Plain + PlainOffset - (Top + Offset)) <= PlainShare * (Top + Offset)) {
      Top = Plain;
      Offset = PlainOffset;
    }
    if (Result.Clarity >= AClarity) {
      Result.Verdict = pvTone;
      Result.Frequency = PreciseSampleRate / (Top + Offset);
    }
    break;
  }
  return Result;
}

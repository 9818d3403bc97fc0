#include "audio/calibrate/Calibration.h"

#include <numbers>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Options.h"

namespace {

constexpr double ClickMs = 8;  // length of one click
constexpr double ClickHz = 2000;
constexpr double ClickLevel = 16000;  // about -6 dBFS
// The detector: a sample must rise well above the room's noise and above an absolute floor; after
// an onset nothing counts for a while, and the signal must calm down before the next one.
constexpr double MinOnsetLevel = 1500;
constexpr double NoiseFactor = 6;
constexpr double HoldMs = 120;
constexpr double NoiseSeconds = 0.2;
constexpr double EnvelopeMs = 10;
constexpr double MatchBeforeMs = 20;  // an onset this early still belongs to its click

// Linear interpolation between the order statistics of a sorted list.
double Quantile(const std::vector<double>& ASorted, double AQ) {
  const double Pos = AQ * static_cast<double>(ASorted.size() - 1);
  const auto Low = static_cast<std::size_t>(std::floor(Pos));
  const std::size_t High = std::min(Low + 1, ASorted.size() - 1);
  return ASorted[Low] + (ASorted[High] - ASorted[Low]) * (Pos - static_cast<double>(Low));
}

}  // namespace

double ClickTimeMs(const TClickSeries& ASeries, int AClick) { return ASeries.LeadMs + AClick * ASeries.IntervalMs; }

std::int64_t ClickFrame(const TClickSeries& ASeries, int AClick) {
  // The first frame whose time is not before the click (as ClickSampleAt counts).
  const double Frame = ClickTimeMs(ASeries, AClick) * ASeries.Rate / 1000;
  return static_cast<std::int64_t>(std::ceil(Frame - 1e-9));
}

std::int64_t SeriesFrames(const TClickSeries& ASeries) {
  return static_cast<std::int64_t>(std::ceil(ClickTimeMs(ASeries, ASeries.Clicks) * ASeries.Rate / 1000));
}

std::int16_t ClickSampleAt(const TClickSeries& ASeries, std::int64_t AFrame) {
  if (AFrame < 0 || ASeries.IntervalMs <= 0 || ASeries.Rate <= 0) return 0;
  const double Ms = static_cast<double>(AFrame) * 1000 / ASeries.Rate - ASeries.LeadMs;
  if (Ms < 0) return 0;
  const double Index = std::floor(Ms / ASeries.IntervalMs);
  if (Index >= ASeries.Clicks) return 0;
  const double Into = Ms - Index * ASeries.IntervalMs;
  if (Into >= ClickMs) return 0;
  // Full level from the first sample, fading out, so the onset is sharp wherever it is heard.
  const double Fade = 1 - Into / ClickMs;
  // A cosine starts at its peak: the very first sample of a click is loud.
  return static_cast<std::int16_t>(std::lround(ClickLevel * Fade * std::cos(2 * std::numbers::pi * ClickHz * Into / 1000)));
}

TOnsetDetector::TOnsetDetector(int ARate) : FRate(ARate > 0 ? ARate : 44100) {}

void TOnsetDetector::Feed(const std::int16_t* ASamples, std::size_t ACount) {
  const double NoiseAlpha = 1 / (NoiseSeconds * FRate);
  const double EnvelopeDecay = std::exp(-1000 / (EnvelopeMs * FRate));
  const auto Hold = static_cast<std::int64_t>(HoldMs * FRate / 1000);
  for (std::size_t I = 0; I < ACount; ++I, ++FFrames) {
    const double Level = std::abs(static_cast<double>(ASamples[I]));
    FEnvelope = std::max(Level, FEnvelope * EnvelopeDecay);
    const double Threshold = std::max(MinOnsetLevel, NoiseFactor * FNoise);
    if (FFrames < FHoldUntil) continue;
    if (!FArmed) {
      // A long sound (a sung "ta") must end before the next onset counts.
      if (FEnvelope < Threshold / 2) FArmed = true;
      continue;
    }
    if (Level > Threshold) {
      FOnsets.push_back(static_cast<double>(FFrames) * 1000 / FRate);
      FHoldUntil = FFrames + Hold;
      FArmed = false;
      continue;
    }
    FNoise += (Level - FNoise) * NoiseAlpha;
  }
}

int MinCalibrationOnsets(int AClicks) { return std::max(3, (AClicks + 1) / 2); }

bool TCalibrationResult::TooFewOnsets() const { return Onsets < MinCalibrationOnsets(Clicks); }

double RoundToTenth(double AMilliseconds) { return std::nearbyint(AMilliseconds * 10) / 10; }

TCalibrationResult EvaluateCalibration(const TClickSeries& ASeries, const std::vector<double>& AOnsetsMs) {
  std::vector<double> Clicks;
  for (int K = 0; K < ASeries.Clicks; ++K) Clicks.push_back(ClickTimeMs(ASeries, K));
  return EvaluateCalibration(ASeries, Clicks, AOnsetsMs);
}

TCalibrationResult EvaluateCalibration(const TClickSeries& ASeries, const std::vector<double>& AClickMs,
                                       const std::vector<double>& AOnsetsMs) {
  TCalibrationResult R;
  R.Clicks = std::max(0, ASeries.Clicks);
  std::vector<double> Found;
  for (int K = 0; K < R.Clicks; ++K) {
    const bool Heard = static_cast<std::size_t>(K) < AClickMs.size();
    const double Click = Heard ? AClickMs[static_cast<std::size_t>(K)] : 0;
    const double From = Click - MatchBeforeMs;
    const double To = From + ASeries.IntervalMs;
    const auto At = std::lower_bound(AOnsetsMs.begin(), AOnsetsMs.end(), From);
    if (Heard && At != AOnsetsMs.end() && *At < To) {
      R.Offsets.push_back(*At - Click);
      Found.push_back(R.Offsets.back());
    } else {
      R.Offsets.push_back(std::numeric_limits<double>::quiet_NaN());
    }
  }
  R.Onsets = static_cast<int>(Found.size());
  if (!Found.empty()) {
    std::sort(Found.begin(), Found.end());
    R.DelayMs = Quantile(Found, 0.5);
    R.SpreadMs = Quantile(Found, 0.75) - Quantile(Found, 0.25);
  }
  if (R.TooFewOnsets()) {
    R.Reason = "too few onsets";
  } else if (R.SpreadMs > MaxCalibrationSpreadMs) {
    R.Reason = "the onsets do not agree";
  } else {
    R.Ok = true;
    R.SettingMs = MicDelayMs(MicDelayIndex(R.DelayMs));
  }
  return R;
}

void TCalibration::FeedOutput(std::int64_t AFrames, double AHeardMs) {
  if (AFrames <= 0) return;
  if (FOutputFrames == 0) FOriginMs = AHeardMs;
  const double FrameMs = 1000.0 / FSeries.Rate;
  while (ClicksPlayed() < FSeries.Clicks) {
    const std::int64_t Click = ClickFrame(FSeries, ClicksPlayed());
    if (Click >= FOutputFrames + AFrames) break;
    FClickMs.push_back(AHeardMs + static_cast<double>(Click - FOutputFrames) * FrameMs);
  }
  FOutputFrames += AFrames;
}

void TCalibration::FeedCapture(const std::int16_t* ASamples, std::size_t ACount, double ADeliveredMs) {
  const std::size_t Known = FDetector.Onsets().size();
  FDetector.Feed(ASamples, ACount);
  // The block's last sample arrived with it; the earlier ones one frame apart before.
  const double LastMs = static_cast<double>(FDetector.Frames() - 1) * 1000 / FSeries.Rate;
  for (std::size_t I = Known; I < FDetector.Onsets().size(); ++I)
    FOnsetMs.push_back(ADeliveredMs - (LastMs - FDetector.Onsets()[I]));
  if (ACount > 0) FDeliveredMs = ADeliveredMs;
}

bool TCalibration::Complete() const {
  return ClicksPlayed() == FSeries.Clicks && FSeries.Clicks > 0 &&
         FDeliveredMs >= FClickMs.back() + FSeries.IntervalMs - MatchBeforeMs;
}

std::vector<double> TCalibration::Onsets() const {
  std::vector<double> Out;
  for (double Ms : FOnsetMs) Out.push_back(Ms - FOriginMs);
  return Out;
}

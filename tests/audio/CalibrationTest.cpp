// The microphone delay measurement on generated captures: the click track shifted by a known
// delay, with noise and missed clicks, measured to within 5 ms; captures that must fail.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "audio/MusicSoundCards.h"
#include "audio/calibrate/Calibration.h"
#include "audio/calibrate/CalibrationRun.h"

namespace {

struct TCapture {
  double DelayMs = 0;
  double NoiseLevel = 400;
  std::set<int> Missed;          // clicks the microphone did not hear
  std::vector<double> JitterMs;  // per click, added to the delay (cycled)
  double Gain = 0.5;             // the click as heard, relative to the played one
  double SungMs = 0;             // a held vowel after each click, as a singer's "ta"
};

TCapture Cap(double ADelayMs, double ANoise, std::set<int> AMissed, std::vector<double> AJitterMs = {},
             double AGain = 0.5, double ASungMs = 0) {
  return TCapture{ADelayMs, ANoise, std::move(AMissed), std::move(AJitterMs), AGain, ASungMs};
}

// What the microphone delivers: the played click track delayed, quieter, over noise.
std::vector<std::int16_t> MakeCapture(const TClickSeries& ASeries, const TCapture& AC, unsigned ASeed = 7) {
  std::vector<std::int16_t> Out(static_cast<std::size_t>(SeriesFrames(ASeries)));
  std::mt19937 Random(ASeed);
  std::uniform_real_distribution<double> Noise(-AC.NoiseLevel, AC.NoiseLevel);
  std::vector<double> Mix(Out.size());
  for (double& S : Mix) S = Noise(Random);
  for (int K = 0; K < ASeries.Clicks; ++K) {
    if (AC.Missed.count(K)) continue;
    const double Jitter = AC.JitterMs.empty() ? 0 : AC.JitterMs[static_cast<std::size_t>(K) % AC.JitterMs.size()];
    const auto Shift = static_cast<std::int64_t>(std::lround((AC.DelayMs + Jitter) * ASeries.Rate / 1000));
    const auto Start = static_cast<std::int64_t>(std::lround(ClickTimeMs(ASeries, K) * ASeries.Rate / 1000));
    const auto Length = static_cast<std::int64_t>(std::max(10.0, AC.SungMs) * ASeries.Rate / 1000);
    const auto Sung = static_cast<std::int64_t>(AC.SungMs * ASeries.Rate / 1000);
    for (std::int64_t F = 0; F < Length; ++F) {
      const std::int64_t At = Start + Shift + F;
      if (At < 0 || At >= static_cast<std::int64_t>(Mix.size())) continue;
      double S = AC.Gain * ClickSampleAt(ASeries, Start + F);
      if (F < Sung) S += 4000 * std::sin(2 * 3.14159265 * 220 * static_cast<double>(F) / ASeries.Rate);
      Mix[static_cast<std::size_t>(At)] += S;
    }
  }
  for (std::size_t I = 0; I < Out.size(); ++I)
    Out[I] = static_cast<std::int16_t>(std::clamp(Mix[I], -32768.0, 32767.0));
  return Out;
}

// Feeds the click track as the output hands it over (1024-frame blocks, the first heard at
// AOutputMs) and the capture in 20 ms blocks as the capture callback delivers it (its first sample
// recorded at ACaptureMs), on one clock.
TCalibrationResult Measure(const TClickSeries& ASeries, const std::vector<std::int16_t>& ACapture,
                           double AOutputMs = 0, double ACaptureMs = 0) {
  TCalibration Calibration(ASeries);
  const double FrameMs = 1000.0 / ASeries.Rate;
  for (std::int64_t At = 0; At < SeriesFrames(ASeries); At += 1024)
    Calibration.FeedOutput(1024, AOutputMs + static_cast<double>(At) * FrameMs);
  for (std::size_t At = 0; At < ACapture.size(); At += 882) {
    const std::size_t Count = std::min<std::size_t>(882, ACapture.size() - At);
    Calibration.FeedCapture(ACapture.data() + At, Count,
                            ACaptureMs + static_cast<double>(At + Count - 1) * FrameMs);
  }
  EXPECT_EQ(Calibration.ClicksPlayed(), ASeries.Clicks);
  return Calibration.Result();
}

TEST(Calibration, ClickTrackTiming) {
  const TClickSeries S{4, 600, 500, 44100};
  EXPECT_DOUBLE_EQ(ClickTimeMs(S, 0), 500);
  EXPECT_DOUBLE_EQ(ClickTimeMs(S, 3), 2300);
  EXPECT_EQ(SeriesFrames(S), 2900 * 441 / 10);
  EXPECT_EQ(ClickSampleAt(S, 22049), 0);
  EXPECT_GT(ClickSampleAt(S, 22050), 10000);    // a click is loud from its first sample
  EXPECT_EQ(ClickSampleAt(S, 22050 + 441), 0);  // and over within 10 ms
  EXPECT_GT(ClickSampleAt(S, 3 * 26460 + 22051), 10000);
  EXPECT_EQ(ClickSampleAt(S, 4 * 26460 + 22050), 0);  // no fifth click
  EXPECT_EQ(ClickSampleAt(S, -1), 0);
}

struct TDelayCase {
  const char* Name;
  TCapture Capture;
};

class CalibrationDelay : public testing::TestWithParam<TDelayCase> {};

TEST_P(CalibrationDelay, MeasuresTheDelayWithinFiveMs) {
  const TDelayCase& C = GetParam();
  const TClickSeries Series;
  const TCalibrationResult R = Measure(Series, MakeCapture(Series, C.Capture));
  EXPECT_TRUE(R.Ok) << R.Reason;
  EXPECT_NEAR(R.DelayMs, C.Capture.DelayMs, 5);
  EXPECT_EQ(R.SettingMs, 10 * std::lround(C.Capture.DelayMs / 10));
  EXPECT_EQ(R.Clicks, Series.Clicks);
  EXPECT_EQ(R.Onsets, Series.Clicks - static_cast<int>(C.Capture.Missed.size()));
  EXPECT_LE(R.SpreadMs, MaxCalibrationSpreadMs);
  ASSERT_EQ(R.Offsets.size(), static_cast<std::size_t>(Series.Clicks));
  for (int K : C.Capture.Missed) EXPECT_TRUE(std::isnan(R.Offsets[static_cast<std::size_t>(K)])) << K;
}

INSTANTIATE_TEST_SUITE_P(Captures, CalibrationDelay,
                         testing::Values(TDelayCase{"Delay60", Cap(60, 400, {2, 7})},
                                         TDelayCase{"Delay150", Cap(150, 800, {0, 5, 11})},
                                         TDelayCase{"Delay300", Cap(300, 1000, {4})},
                                         TDelayCase{"Delay0", Cap(0, 200, {})},
                                         TDelayCase{"Delay490", Cap(490, 400, {1})},
                                         TDelayCase{"Jittered", Cap(150, 400, {}, {-8, 3, 6, -2, 0, 9})},
                                         TDelayCase{"SungTa", Cap(220, 400, {3}, {}, 0.3, 250)}),
                         [](const testing::TestParamInfo<TDelayCase>& AInfo) { return AInfo.param.Name; });

// The capture opens later than the output starts: the delay still counts from when each click was
// heard, not from the capture's first sample.
TEST(Calibration, TimesClicksWhenHeardAndOnsetsWhenTheyArrive) {
  const TClickSeries Series;
  struct TCase {
    double OutputMs, CaptureMs, DelayMs;
  } Cases[] = {{0, 0, 60}, {40, 95, 60}, {23.2, 0, 150}, {500, 730, 300}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.CaptureMs - C.OutputMs);
    // What arrives at the capture's frame i (at CaptureMs + i) is the click heard DelayMs before.
    const std::vector<std::int16_t> Capture =
        MakeCapture(Series, Cap(C.DelayMs + C.OutputMs - C.CaptureMs, 400, {}));
    TCalibration Calibration(Series);
    // Nothing but the capture is no measurement yet.
    Calibration.FeedCapture(Capture.data(), 882, C.CaptureMs + 881 * 1000.0 / 44100);
    EXPECT_FALSE(Calibration.Complete());
    const TCalibrationResult R = Measure(Series, Capture, C.OutputMs, C.CaptureMs);
    EXPECT_TRUE(R.Ok) << R.Reason;
    EXPECT_NEAR(R.DelayMs, C.DelayMs, 2);
  }
  // Output handed over with a pause: the clicks after it are heard later, and so timed.
  TCalibration Calibration(Series);
  Calibration.FeedOutput(441, 10);
  EXPECT_EQ(Calibration.ClicksPlayed(), 0);
  Calibration.FeedOutput(22050, 100);  // frames 441..22490 hold click 0 at frame 22050
  ASSERT_EQ(Calibration.ClicksPlayed(), 1);
  std::vector<std::int16_t> Click(882);
  Click[400] = 20000;
  // Its onset arrives in the block whose last sample came at 700 ms: 481 frames after the click.
  Calibration.FeedCapture(Click.data(), Click.size(), 700);
  ASSERT_EQ(Calibration.Onsets().size(), 1u);
  const double HeardMs = 100 + (22050 - 441) * 1000.0 / 44100;
  const double OnsetMs = 700 - 481 * 1000.0 / 44100;
  EXPECT_NEAR(Calibration.Onsets()[0], OnsetMs - 10, 1e-6);  // on the click track's time line
  EXPECT_NEAR(Calibration.Result().Offsets[0], OnsetMs - HeardMs, 1e-6);
}

TEST(Calibration, FailuresKeepTheOldValue) {
  const TClickSeries Series;
  struct TCase {
    const char* Name;
    TCapture Capture;
    const char* Reason;
    int Onsets;
  } Cases[] = {
      {"silence", Cap(0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), "too few onsets", 0},
      {"noise only", Cap(0, 1000, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), "too few onsets", 0},
      {"most clicks missed", Cap(100, 400, {0, 1, 2, 3, 5, 6, 8, 9}), "too few onsets", 4},
      {"offsets all over", Cap(100, 400, {}, {0, 180, -60, 320, 90, 250, 40, 400}), "the onsets do not agree", 12},
  };
  for (const TCase& C : Cases) {
    const TCalibrationResult R = Measure(Series, MakeCapture(Series, C.Capture));
    EXPECT_FALSE(R.Ok) << C.Name;
    EXPECT_EQ(R.Reason, C.Reason) << C.Name;
    EXPECT_EQ(R.Onsets, C.Onsets) << C.Name;
    EXPECT_EQ(R.SettingMs, 0) << C.Name;
  }
}

TEST(Calibration, MatchingAndDecisionOnOnsetLists) {
  const TClickSeries Series{6, 600, 500, 44100};
  // Clicks at 500, 1100, 1700, 2300, 2900, 3500.
  struct TCase {
    std::vector<double> Onsets;
    bool Ok;
    double Delay, Spread;
    int Matched;
  } Cases[] = {
      {{600, 1200, 1800, 2400, 3000, 3600}, true, 100, 0, 6},
      {{490, 1090, 1690, 2290, 2890, 3490}, true, -10, 0, 6},   // slightly early: still its click
      {{300, 620, 1220, 1820, 2420}, true, 120, 0, 4},          // an onset before the first click is no match
      {{610, 1210, 1800, 2420, 3030}, true, 110, 10, 5},        // 100 110 110 120 130: quartiles 110 and 120
      {{1000, 1600, 2200, 2800, 3400, 4000}, true, 500, 0, 6},  // late, still inside the interval
      {{600, 1200}, false, 100, 0, 2},                          // too few
      {{}, false, 0, 0, 0},
  };
  for (const TCase& C : Cases) {
    const TCalibrationResult R = EvaluateCalibration(Series, C.Onsets);
    EXPECT_EQ(R.Ok, C.Ok) << C.Onsets.size();
    EXPECT_DOUBLE_EQ(R.DelayMs, C.Delay);
    EXPECT_DOUBLE_EQ(R.SpreadMs, C.Spread);
    EXPECT_EQ(R.Onsets, C.Matched);
  }
  EXPECT_EQ(MinCalibrationOnsets(12), 6);
  EXPECT_EQ(MinCalibrationOnsets(2), 3);
}

TEST(Calibration, FirstSingersCapturePath) {
  struct TCase {
    std::vector<TMusicCardRouting> Cards;
    int Device, Channel;
  } Cases[] = {
      {{}, 0, 0},
      {{{1, 0, true}}, 0, 0},
      {{{2, 1, true}}, 0, 1},
      {{{1, 0, false}, {0, 1, true}}, 1, 1},  // a device that is not plugged in is passed over
      {{{2, 0, true}, {3, 0, true}}, 0, 0},   // nobody is player 1: the first device's left channel
  };
  for (const TCase& C : Cases) {
    const TCapturePath P = FirstSingerPath(C.Cards);
    EXPECT_EQ(P.Device, C.Device);
    EXPECT_EQ(P.Channel, C.Channel);
  }
}

}  // namespace

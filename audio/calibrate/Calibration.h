#pragma once
// Measuring the microphone path's delay: a steady series of clicks is played, the onsets in the
// capture are found, and each click is matched to the first onset after it. The median offset is
// the delay; the offsets must agree for the result to count. Clicks and onsets are timed on one
// clock: a click when the output hands it over (the moment the sing clock takes as heard), an
// onset when its capture block arrives. Pure: no device is touched here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The click track: click k sounds LeadMs + k * IntervalMs after its first frame. Listening goes on
// for one interval after the last click, so the interval bounds the delay that can be measured.
struct TClickSeries {
  int Clicks = 12;
  double IntervalMs = 600;
  double LeadMs = 500;
  int Rate = 44100;
};

double ClickTimeMs(const TClickSeries& ASeries, int AClick);
// The frame of the click track where click AClick starts (its first loud sample).
std::int64_t ClickFrame(const TClickSeries& ASeries, int AClick);
// Frames of capture the measurement needs: up to one interval after the last click.
std::int64_t SeriesFrames(const TClickSeries& ASeries);
// Sample AFrame of the click track (mono): a short, sharp 2 kHz burst on each click.
std::int16_t ClickSampleAt(const TClickSeries& ASeries, std::int64_t AFrame);

// Finds onsets in a mono capture fed in pieces: a sample above the threshold after a quiet
// stretch. The threshold follows the background noise, so a noisy room needs a louder click.
class TOnsetDetector {
 public:
  explicit TOnsetDetector(int ARate = 44100);
  void Feed(const std::int16_t* ASamples, std::size_t ACount);
  // Onset times in ms from the first sample fed, in order.
  const std::vector<double>& Onsets() const { return FOnsets; }
  std::int64_t Frames() const { return FFrames; }

 private:
  double FRate;
  std::int64_t FFrames = 0;
  double FNoise = 0;            // running mean of |x| while quiet
  double FEnvelope = 0;         // peak follower
  std::int64_t FHoldUntil = 0;  // no new onset before this frame
  bool FArmed = true;           // quiet since the last onset
  std::vector<double> FOnsets;
};

struct TCalibrationResult {
  bool Ok = false;
  std::string Reason;   // why not, when not Ok
  double DelayMs = 0;   // the median offset (0 without offsets)
  double SpreadMs = 0;  // interquartile range of the offsets
  int Onsets = 0;       // clicks with an onset
  int Clicks = 0;
  int SettingMs = 0;            // the delay on the setting's 10 ms steps (when Ok)
  std::vector<double> Offsets;  // per click, NaN for a click without an onset

  // Too few clicks were heard for a result (the first reason to fail).
  bool TooFewOnsets() const;
};

// Fewer matched clicks than this fail as too few onsets.
int MinCalibrationOnsets(int AClicks);
// Milliseconds as reported: to a tenth.
double RoundToTenth(double AMilliseconds);
// Offsets spread wider than this (interquartile range) fail as disagreeing.
inline constexpr double MaxCalibrationSpreadMs = 25;

// Matches each click (heard at AClickMs[k], on the clock of the onsets; clicks beyond the list
// were not heard) to the first onset from 20 ms before it up to 20 ms before the next interval,
// then decides.
TCalibrationResult EvaluateCalibration(const TClickSeries& ASeries, const std::vector<double>& AClickMs,
                                       const std::vector<double>& AOnsetsMs);
// The same with every click at its nominal time (a capture that starts with the click track).
TCalibrationResult EvaluateCalibration(const TClickSeries& ASeries, const std::vector<double>& AOnsetsMs);

// A measurement fed as the output hands the clicks over and as the capture arrives, both timed in
// ms on one clock.
class TCalibration {
 public:
  explicit TCalibration(const TClickSeries& ASeries) : FSeries(ASeries), FDetector(ASeries.Rate) {}
  // The next AFrames frames of the click track were handed over, the first heard at AHeardMs.
  void FeedOutput(std::int64_t AFrames, double AHeardMs);
  // A capture block whose last sample arrived at ADeliveredMs.
  void FeedCapture(const std::int16_t* ASamples, std::size_t ACount, double ADeliveredMs);
  // Every click was heard and the capture reaches one interval past the last.
  bool Complete() const;
  // Clicks heard so far.
  int ClicksPlayed() const { return static_cast<int>(FClickMs.size()); }
  // The onsets found so far, on the click track's time line (click k at ClickTimeMs(k)).
  std::vector<double> Onsets() const;
  TCalibrationResult Result() const { return EvaluateCalibration(FSeries, FClickMs, FOnsetMs); }
  const TClickSeries& Series() const { return FSeries; }

 private:
  TClickSeries FSeries;
  TOnsetDetector FDetector;
  std::int64_t FOutputFrames = 0;  // click track frames handed over
  double FOriginMs = 0;            // when the click track's first frame was heard
  std::vector<double> FClickMs;    // when each click was heard
  std::vector<double> FOnsetMs;    // capture onsets
  double FDeliveredMs = -1;        // the newest capture block's arrival; -1 before the first
};

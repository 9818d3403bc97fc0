#pragma once
// The frame clock. All time in the program comes from one clock source, which
// tests replace with a manual one to step time by hand.
#include <cstdint>
#include <functional>
#include <memory>

// Source of the high-resolution counter, in seconds.
class TClockSource {
 public:
  virtual ~TClockSource() = default;
  virtual long double Now() = 0;
};

class TSteadyClockSource : public TClockSource {
 public:
  long double Now() override;
};

// A clock stepped by hand (tests, offline singing).
class TManualClockSource : public TClockSource {
 public:
  long double Now() override { return FNow; }
  void Set(long double ASeconds) { FNow = ASeconds; }
  void Advance(long double ASeconds) { FNow += ASeconds; }

 private:
  long double FNow = 0;
};

class TCVTime {
 public:
  TCVTime();
  // Seconds of the process-wide clock source.
  static long double GetTime();
  // Restart the frame measurement: the next NextFrame measures from now.
  void FirstFrame();
  // Seconds since the previous NextFrame or FirstFrame.
  float NextFrame();
  float TimeSkip() const { return FTimeSkip; }

  // Replaces the process-wide source (nullptr restores the steady clock).
  static void SetSource(std::shared_ptr<TClockSource> ASource);

 private:
  void Measure();
  float FTimeSkip = 0;
  long double FLast = 0;
  long double FPrevious = 0;
};

// The last frame time in seconds, read by drawing code for its own animation steps.
extern float GlobalTimeSkip;
extern std::unique_ptr<TCVTime> TimeClock;

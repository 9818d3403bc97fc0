#pragma once
// Frame-rate statistics of the main loop (pure: time comes in as arguments).
#include <limits>

struct TFpsCounter {
  float FPS = 0;
  float FPSAvg = 60;
  float FPSMin = 1000;
  float FPSMax = 1;
  // Not a number until the first frame is measured, so the first second's minimum is a real one.
  float FPSMinCur = std::numeric_limits<float>::quiet_NaN();
  float FPSMaxCur = 0;
  double FPSTime = 0;

  // AFrameTime: seconds of the last pass; AClockSeconds: the clock's current time.
  void Update(float AFrameTime, long double AClockSeconds);
};

#pragma once
// Frame-rate statistics of the main loop (pure: time comes in as arguments).

struct TFpsCounter {
  float FPS = 0;
  float FPSAvg = 60;
  float FPSMin = 1000;
  float FPSMax = 1;
  float FPSMinCur = 0;
  float FPSMaxCur = 0;
  double FPSTime = 0;

  // AFrameTime: seconds of the last pass; AClockSeconds: the clock's current time.
  void Update(float AFrameTime, long double AClockSeconds);
};

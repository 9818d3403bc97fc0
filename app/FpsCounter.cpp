#include "app/FpsCounter.h"

#include <cmath>

void TFpsCounter::Update(float AFrameTime, long double AClockSeconds) {
  // A frame time of 0 gives an infinite rate, as the statistics expect.
  FPS = AFrameTime == 0 ? INFINITY : 1.0f / AFrameTime;
  FPSAvg += (FPS - FPSAvg) / 40;
  if (std::isnan(FPSMinCur) || std::isnan(FPS) || FPSMinCur > FPS) FPSMinCur = FPS;
  if (FPSMaxCur < FPS) FPSMaxCur = FPS;
  const double Second = std::nearbyint(static_cast<double>(AClockSeconds));
  if (Second != FPSTime) {
    FPSTime = Second;
    FPSMin = FPSMinCur;
    FPSMinCur = 10000;
    FPSMax = FPSMaxCur;
    FPSMaxCur = 0;
  }
}

/*
 * Maps a loader's progress into its share of the bar and turns a bar value into a drawn width and
 * texture edge. ProgressInSegment(0.2, 0.6, 0.5) gives 0.4, and ProgressBarLook(300, 0.5) draws
 * 150 wide showing half the texture.
 */
#include "screens/loading/LoadingProgress.h"

#include <algorithm>

namespace {
float Clamp01(float AValue) { return AValue > 0 ? std::min(AValue, 1.0f) : 0.0f; }  // NaN gives 0
}  // namespace

float ProgressInSegment(float AFrom, float ATo, float AProgress) { return AFrom + (ATo - AFrom) * Clamp01(AProgress); }

TProgressBarLook ProgressBarLook(float AFullW, float AValue) {
  const float V = Clamp01(AValue);
  return TProgressBarLook{V * AFullW, V};
}

/*
 * Converts song seconds into stream tick positions and decides when decoding should give way to a
 * seek. Every function is pure.
 */
#include "video/VideoTiming.h"

#include <algorithm>
#include <cmath>

namespace {
// Positions beyond what 64 bits hold (a time that is no number, a rate gone wild) stay at 0.
std::int64_t ToPosition(double AValue) {
  // The 9e18 bound lies below the int64 maximum of about 9.22e18, so the cast after floor cannot
  // overflow.
  if (!std::isfinite(AValue) || std::fabs(AValue) > 9.0e18) return 0;
  return static_cast<std::int64_t>(std::floor(AValue));
}
}  // namespace

std::int64_t SeekPosition(double ASeconds, double ATicksPerSecond) {
  return ToPosition(std::max(0.0, ASeconds - SeekPreroll) * ATicksPerSecond);
}

std::int64_t UpdateTarget(double ASeconds, double ATicksPerSecond) {
  // The 0.05 tick nudge keeps a product such as 29.9999 from flooring to 29 instead of 30.
  return ToPosition(ATicksPerSecond * ASeconds + 0.05);
}

bool NeedsCatchUpSeek(std::int64_t AReached, std::int64_t ATarget, std::int64_t ASeekTarget, double ATicksPerSecond) {
  if (AReached < ASeekTarget) return false;
  const double Distance = static_cast<double>(ATarget - AReached);
  return std::fabs(Distance) > MaxDecodeDistance * ATicksPerSecond;
}

int MaxPicturesPerUpdate(double AFramesPerSecond) {
  if (!std::isfinite(AFramesPerSecond) || AFramesPerSecond <= 0 || AFramesPerSecond > 1000) AFramesPerSecond = 25;
  // Example: at 25 fps this gives ceil(5 * 25) + 1 = 126 pictures. That covers decoding from a
  // seek's landing through the preroll and the full distance limit.
  return static_cast<int>(std::ceil((SeekPreroll + MaxDecodeDistance) * AFramesPerSecond)) + 1;
}

std::int64_t PicturePosition(std::optional<std::int64_t> ABestEffort, std::int64_t AStreamStart, std::int64_t ALast,
                             std::int64_t ATicksPerPicture) {
  if (!ABestEffort) return std::max<std::int64_t>(ALast, 0) + ATicksPerPicture;
  return *ABestEffort - AStreamStart;
}

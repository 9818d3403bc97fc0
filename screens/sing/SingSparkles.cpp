/*
 * Places the sparkles for a perfectly sung line at random points in a box around the lane,
 * drifting away from the box's centre. All randomness comes from ARandom.
 */
#include "screens/sing/SingSparkles.h"

#include <cmath>

std::vector<TLineSparkle> PerfectLineSparkles(float ATop, float ALeft, float AWidth, float ASpace,
                                              const std::function<double()>& ARandom) {
  const float X1 = ALeft - 10, X2 = ALeft + AWidth + 10;
  const float Y1 = ATop - 5 * ASpace, Y2 = ATop + ASpace / 2;
  const float CX = (X1 + X2) / 2, CY = (Y1 + Y2) / 2;
  const double Count = std::nearbyint(2.0 * (Y2 - Y1));
  std::vector<TLineSparkle> Result;
  // Returns an empty list when the count is zero, negative, NaN or above 10000. For example,
  // ASpace 10 gives a box 55 high and 110 sparkles.
  if (!(Count > 0) || Count > 10000) return Result;
  Result.reserve(static_cast<std::size_t>(Count));
  for (int I = 0; I < static_cast<int>(Count); ++I) {
    TLineSparkle S;
    S.X = X1 + static_cast<float>(ARandom()) * (X2 - X1);
    S.Y = Y1 + static_cast<float>(ARandom()) * (Y2 - Y1);
    S.X2 = S.X + (S.X - CX) / 2;
    S.Y2 = S.Y + 1.2f * (S.Y - CY);
    Result.push_back(S);
  }
  return Result;
}

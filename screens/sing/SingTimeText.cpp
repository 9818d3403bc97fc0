#include "screens/sing/SingTimeText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string RemainingTimeText(double ATotal, double ANow) {
  double Rest = std::nearbyint(ATotal - ANow);
  // A song past its end, or without a length, has nothing left (and no nonsense to print).
  if (!std::isfinite(Rest) || Rest < 0) Rest = 0;
  const long long Seconds = static_cast<long long>(std::min(Rest, 359999.0));
  char Buffer[32];
  std::snprintf(Buffer, sizeof Buffer, "-%02lld:%02lld", Seconds / 60, Seconds % 60);
  return Buffer;
}

float TimeBarFraction(double ANow, double ATotal) {
  if (!(ATotal > 0) || !std::isfinite(ANow)) return 0;
  return static_cast<float>(std::clamp(ANow / ATotal, 0.0, 1.0));
}

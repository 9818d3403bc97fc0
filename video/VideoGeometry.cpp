/*
 * Fits decoded picture sizes into the texture and works out which part of the texture covers the
 * screen. Both functions are pure and share no state.
 */
#include "video/VideoGeometry.h"

#include <algorithm>
#include <cmath>

TPictureSize FitToTexture(int AWidth, int AHeight, int AMaxW, int AMaxH) {
  if (AWidth <= 0 || AHeight <= 0) return {};
  if (AWidth <= AMaxW && AHeight <= AMaxH) return {AWidth, AHeight};
  // The tighter of the two limits wins, so both sides fit. For example, 3840x1600 into 1920x1080
  // gives min(0.5, 0.675) = 0.5, which yields 1920x800.
  const double Scale = std::min(static_cast<double>(AMaxW) / AWidth, static_cast<double>(AMaxH) / AHeight);
  const int W = std::clamp(static_cast<int>(std::lround(AWidth * Scale)), 1, AMaxW);
  const int H = std::clamp(static_cast<int>(std::lround(AHeight * Scale)), 1, AMaxH);
  return {W, H};
}

TTexRect VideoTexRect(TVideoDrawType AType, int AWidth, int AHeight, float AVideoAspect, float AScreenAspect,
                      int ATextureSize) {
  const float W = static_cast<float>(AWidth) / static_cast<float>(ATextureSize);
  const float H = static_cast<float>(AHeight) / static_cast<float>(ATextureSize);
  TTexRect R{0, W, 0, H};
  // A picture or screen without a proper aspect is shown whole rather than cut by nonsense.
  const bool Usable =
      std::isfinite(AVideoAspect) && std::isfinite(AScreenAspect) && AVideoAspect > 0 && AScreenAspect > 0;
  if (AType != vdtCrop || !Usable) return R;
  // Example: a 16/9 screen over a 4/3 picture gives A = 0.375. T then runs from 0.125H to 0.875H,
  // so the middle three quarters of the rows are kept.
  if (AScreenAspect >= AVideoAspect) {
    const float A = AVideoAspect / AScreenAspect / 2;
    R.T1 = (0.5f - A) * H;
    R.T2 = (0.5f + A) * H;
  } else {
    const float A = AScreenAspect / AVideoAspect / 2;
    R.S1 = (0.5f - A) * W;
    R.S2 = (0.5f + A) * W;
  }
  return R;
}

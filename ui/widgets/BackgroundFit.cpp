/*
 * Stretches the object over the render area, then crops the texture's vertical or horizontal range
 * so the picture keeps its proportions.
 */
#include "ui/widgets/BackgroundFit.h"

void FitBackground(TDrawObject& AObject, float AScreenAspect, float AScreenAspectW, float ARenderW, float ARenderH) {
  AObject.X = 0;
  AObject.Y = 0;
  AObject.W = ARenderW;
  AObject.H = ARenderH;
  if (AObject.TexWPix <= 0 || AObject.TexHPix <= 0 || !(AScreenAspectW > 0)) return;
  const float Picture = static_cast<float>(AObject.TexWPix) / static_cast<float>(AObject.TexHPix);
  const float Relative = Picture / (4.0f / 3.0f);
  // For an 800x600 picture Relative is 1; with AScreenAspectW 4/3, K is 0.375 and rows 0.125 to
  // 0.875 are shown.
  if (AScreenAspect >= Picture) {
    const float K = Relative / AScreenAspectW / 2;
    AObject.TexY1 = 0.5f - K;
    AObject.TexY2 = 0.5f + K;
  } else {
    const float K = AScreenAspectW / Relative / 2;
    AObject.TexX1 = 0.5f - K;
    AObject.TexX2 = 0.5f + K;
  }
}

/*
 * Holds the default element data and turns element data and mouse pixels into render-unit
 * coordinates. Results are rounded with RoundEven, which uses the current rounding mode.
 */
#include "ui/element/ElementData.h"

#include <cmath>

namespace {

// Rounds half to even; values that cannot be rounded (0/0 of an empty screen) count as 0.
float RoundEven(float AValue) { return std::isfinite(AValue) ? std::nearbyint(AValue) : 0.0f; }

}  // namespace

TElementData ThemeElementDefaults() {
  TElementData Data;
  Data.Visible = true;
  Data.Alpha = 1.0f;
  Data.Color = "white";
  Data.Size = 1.0f;
  Data.Enabled = true;
  Data.TexType = "rgb";
  Data.Animator = "default";
  return Data;
}

TElementData BareElementData() {
  TElementData Data;
  Data.ShowAnimationType = "normal";
  Data.ShowAnimationTime = 1.0f;
  Data.HideAnimationType = "hidden";
  Data.HideAnimationTime = 1.0f;
  return Data;
}

TRecS ElementRect(const TElementData& AData, float AAspectW) {
  const float A = AAspectW;
  const float Width = AData.W * AData.Size;
  const float WidthS = AData.WS * AData.Size;
  TRecS Rect;
  // AlignH sets which point of the width X marks. Example: X 100, W 50, Size 1, AlignH 1 and no
  // scaled part give Left 75 and Right 125.
  Rect.Left = RoundEven(AData.X - Width * AData.AlignH / 2 + (AData.XS - WidthS * AData.AlignH / 2) / A);
  Rect.Right = Rect.Left + RoundEven(Width + WidthS / A);
  Rect.Top = RoundEven(AData.Y);
  Rect.Bottom = RoundEven(AData.Y + AData.H);
  // A negative width yields a swapped rectangle, which is set right here.
  if (Rect.Right < Rect.Left) std::swap(Rect.Left, Rect.Right);
  return Rect;
}

void MouseToRender(const TMouseScreen& AScreen, int AX, int AY, float& ARenderX, float& ARenderY) {
  // Example: with 2 screens, ScreenW 1600 and AX 1200, Across is 1.5, Frac is 0.5 and RenderW 800
  // gives 400. A zero ScreenW maps to 0.
  const double Across = AScreen.ScreenW > 0 ? AScreen.Screens * static_cast<double>(AX) / AScreen.ScreenW : 0.0;
  const double Frac = Across - std::floor(Across);
  // The result is capped at RenderW.
  ARenderX = std::min(RoundEven(static_cast<float>(Frac * AScreen.RenderW)), AScreen.RenderW);
  ARenderY = AScreen.ScreenH > 0
                 ? RoundEven(static_cast<float>(AY / static_cast<double>(AScreen.ScreenH) * AScreen.RenderH))
                 : 0.0f;
}

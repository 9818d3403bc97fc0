/*
 * Pure helpers for the OpenGL device: sizes of the screen-copy textures, pixel rectangles for
 * copying, filtering settings and GL error names. Only constants are read from GL; no GL state is
 * touched.
 */
#include "graphics/device/DeviceMath.h"

#include <epoxy/gl.h>

#include <cmath>

#include "app/CommandLine.h"

int NextPowerOfTwo(int AValue) {
  int P = 1;
  while (P < AValue) P *= 2;
  return P;
}

// Sized for one monitor: a ScreenW of 3840 over 2 Screens gives 1920, so TexW is 2048 and W is
// 0.9375. A ScreenH of 1080 gives TexH 2048 and H about 0.527. Screens 0 is treated as one.
TFadeSize ComputeFadeSize(const TScreenGeometry& G) {
  const int SW = G.Screens > 0 ? G.ScreenW / G.Screens : G.ScreenW;
  const int SH = G.ScreenH;
  TFadeSize Out;
  Out.TexW = NextPowerOfTwo(SW);
  Out.TexH = NextPowerOfTwo(SH);
  Out.W = static_cast<float>(SW) / static_cast<float>(Out.TexW);
  Out.H = static_cast<float>(SH) / static_cast<float>(Out.TexH);
  return Out;
}

// Virtual units scale to one monitor's pixels, and y is flipped to GL's bottom-left origin. With
// RenderW 800 and ScreenWSingle 1600, AX 100 gives X = viewport + 200. A rectangle reaching the
// bottom (AY + AH = RenderH) gets Y 0.
TPixelRect ScreenCopyRect(const TScreenGeometry& G, int AViewportX, float AX, float AY, float AW, float AH) {
  const auto Round = [](double V) { return static_cast<int>(std::nearbyint(V)); };
  TPixelRect R;
  R.X = AViewportX + Round(AX / G.RenderW * G.ScreenWSingle);
  R.Y = Round((1.0 - (AY + AH) / G.RenderH) * G.ScreenH);
  R.W = Round(AW / G.RenderW * G.ScreenWSingle);
  R.H = Round(AH / G.RenderH * G.ScreenH);
  return R;
}

// Later switches win: FilteringLow together with FilteringHigh gives 3. No settings, or no switch
// at all, gives 4.
int FilteringLevel(const TCommandLineSettings* S) {
  int Level = 4;
  if (!S) return Level;
  if (S->FilteringVeryLow) Level = 0;
  if (S->FilteringLow) Level = 1;
  if (S->FilteringMedium) Level = 2;
  if (S->FilteringHigh) Level = 3;
  if (S->FilteringVeryHigh) Level = 4;
  return Level;
}

// Any level outside 0..3 takes the level-4 row. Levels 2 and 3 leave the LOD bias unset.
TFilteringParams FilteringParams(int ALevel) {
  switch (ALevel) {
    case 0: return {GL_LINEAR_MIPMAP_NEAREST, 2, 10.0f};
    case 1: return {GL_LINEAR_MIPMAP_NEAREST, 2, 0.5f};
    case 2: return {GL_LINEAR_MIPMAP_NEAREST, 1, std::nullopt};
    case 3: return {GL_LINEAR_MIPMAP_LINEAR, 1, std::nullopt};
    default: return {GL_LINEAR_MIPMAP_LINEAR, 1, -0.5f};
  }
}

std::string GLErrorText(unsigned ACode) {
  switch (ACode) {
    case 0x0500: return "GL_INVALID_ENUM";
    case 0x0501: return "GL_INVALID_VALUE";
    case 0x0502: return "GL_INVALID_OPERATION";
    case 0x0503: return "GL_STACK_OVERFLOW";
    case 0x0504: return "GL_STACK_UNDERFLOW";
    case 0x0505: return "GL_OUT_OF_MEMORY";
    default: return "unknown code #" + std::to_string(ACode);
  }
}

#pragma once
// The pure arithmetic of the rendering device: screen-copy texture sizes, screen-copy
// rectangles, texture filtering levels and GL error texts.
#include <optional>
#include <string>

struct TCommandLineSettings;

// The window's layout: ScreenW pixels wide holding Screens monitors of ScreenWSingle each,
// drawn in a virtual screen of RenderW x RenderH units per monitor.
struct TScreenGeometry {
  int ScreenW = 800;
  int ScreenWSingle = 800;
  int ScreenH = 600;
  int Screens = 1;
  float RenderW = 800;
  float RenderH = 600;
};

// The smallest power of two not below AValue (1 for values below 1).
int NextPowerOfTwo(int AValue);

struct TFadeSize {
  int TexW = 0, TexH = 0;  // power-of-two texture size
  float W = 0, H = 0;      // fraction of the texture one screen covers
};
TFadeSize ComputeFadeSize(const TScreenGeometry& AGeometry);

struct TPixelRect {
  int X = 0, Y = 0, W = 0, H = 0;
};
// Window pixels (origin bottom left) of a virtual rectangle on the monitor whose viewport starts
// at AViewportX, so every monitor copies its own pixels.
TPixelRect ScreenCopyRect(const TScreenGeometry& AGeometry, int AViewportX, float AX, float AY, float AW, float AH);

// Filtering level 0..4 from the command-line switches (4 without any).
int FilteringLevel(const TCommandLineSettings* ASwitches);
struct TFilteringParams {
  int MinFilter = 0;  // GL enum
  int MaxLevel = 0;
  std::optional<float> LodBias;
};
TFilteringParams FilteringParams(int ALevel);

// "GL_INVALID_ENUM" ..., "unknown code #1286".
std::string GLErrorText(unsigned ACode);

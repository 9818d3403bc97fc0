#pragma once
// The geometry of drawing a TDrawObject: corners, culling, slice pieces, reflection and
// shadow quads. Pure functions in virtual-screen units.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "graphics/textures/TextureEntry.h"

struct TVec2 {
  float X = 0, Y = 0;
};
// Corner 0 = left top, 1 = left bottom, 2 = right bottom, 3 = right top.
using TCorners = std::array<TVec2, 4>;

struct TTexRect {
  float S1 = 0, S2 = 1, T1 = 0, T2 = 1;
};

struct TQuadPiece {
  std::array<TVec2, 4> V;  // vertices in corner order
  std::array<TVec2, 4> T;  // texture coordinates
};

// Corners after size, alignment, aspect correction (AAspectW = screen aspect / (4/3)),
// rotation about the unscaled box centre, and the offset.
TCorners ObjectCorners(const TDrawObject& D, float AAspectW, float AX, float AY);
// At least one corner at x >= 0 and one at x <= ARenderW.
bool HorizontallyVisible(const TCorners& C, float ARenderW = 800);
// The texture window of the object (its sub-rectangle times the padded fraction).
TTexRect TextureWindow(const TDrawObject& D);
// The pieces of ASlice ("", "width", "height2", "height4", "height8"); nullopt for any other name.
std::optional<std::vector<TQuadPiece>> SlicePieces(const std::string& ASlice, const TCorners& C, const TTexRect& T);

struct TReflection {
  TQuadPiece Quad;
  float TopAlpha = 0;  // the bottom edge fades to 0
};
TReflection ReflectionQuad(const TDrawObject& D, const TCorners& C, const TTexRect& T);

// The drop-shadow quad: moved 10 screen pixels right and down and grown by 7 on every side,
// with the texture window grown in the same ratio. APixelW/APixelH: virtual units per pixel.
std::pair<TCorners, TTexRect> ShadowQuad(const TCorners& C, const TTexRect& T, float APixelW, float APixelH);
// The texture distance of one screen pixel across the shadow quad (SC, ST), for the blur's taps;
// 0 along a side of no length.
TVec2 ShadowTextureStep(const TCorners& SC, const TTexRect& ST, float APixelW, float APixelH);

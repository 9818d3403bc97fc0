#pragma once
// The one way the sing elements draw: a list of quads, each with its texture window, colour and
// an alpha per corner. Builders fill lists (tests read them); SendQuads hands them to OpenGL.
#include <array>
#include <vector>

#include "graphics/colors/ColorTypes.h"
#include "graphics/textures/TextureEntry.h"

struct TLaneQuad {
  const TTextureEntry* Tex = nullptr;  // untextured when null
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  float U0 = 0, V0 = 0, U1 = 1, V1 = 1;
  TRGB Color{1, 1, 1};
  // Alpha at (X1, Y1), (X1, Y2), (X2, Y2), (X2, Y1).
  std::array<float, 4> Alpha{1, 1, 1, 1};

  void SetAlpha(float A) { Alpha = {A, A, A, A}; }
};

TLaneQuad MakeQuad(const TTextureEntry* ATex, float AX1, float AY1, float AX2, float AY2, const TRGB& AColor,
                   float AAlpha);

// Sends the quads with blending on; one glBegin/glEnd batch per run of the same texture.
void SendQuads(const std::vector<TLaneQuad>& AQuads);

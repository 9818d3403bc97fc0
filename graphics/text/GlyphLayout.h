#pragma once
// Where one glyph lands on the 800 x 600 virtual screen: pure functions of the glyph record, its
// font and the print state, so the whole text layout is testable without a window.
#include <array>
#include <cstdint>
#include <optional>

#include "graphics/colors/ColorTypes.h"
#include "graphics/text/FontFile.h"

struct TTextPoint {
  float X = 0, Y = 0;
};

// One textured glyph quad: corners top-right, top-left, bottom-left, bottom-right (the drawing
// order) with their page texture coordinates and the colour it is drawn in.
struct TTextQuad {
  std::array<TTextPoint, 4> Corners{};
  std::array<TTextPoint, 4> Tex{};
  TRGBA Color;
};

struct TCharacterPrintData {
  int Font = 0;
  TTextPoint Position;
  float Size = 1;  // the requested size / 20
  bool Italic = false;
  TRGBA Color{1, 1, 1, 1};
  float ScaleDisplayAspect = 1;
  float ScaleWidth = 1;
};

// Virtual units per font pixel, vertically (S) and horizontally (SX). Both 0 for a font without
// a size (an unknown font number), so nothing divides by zero.
struct TGlyphScale {
  float S = 0, SX = 0;
};
TGlyphScale GlyphScale(const TFontData& AFont, const TCharacterPrintData& APrint);

// How far the pen moves after the glyph: 0 for a code the font has no glyph for.
float GlyphAdvance(const TFontCharacter& AChar, const TFontData& AFont, const TCharacterPrintData& APrint);

// The quad of the horizontal part AStart..AFinish (fractions of the glyph width) of the glyph at
// the pen position; nothing for a glyph without pixels.
std::optional<TTextQuad> GlyphQuad(const TFontCharacter& AChar, const TFontData& AFont,
                                   const TCharacterPrintData& APrint, float AStart = 0, float AFinish = 1);

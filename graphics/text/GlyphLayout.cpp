/*
 * Places one glyph on the virtual screen using only font metrics and the print state. GlyphScale
 * turns font pixels into virtual units. GlyphAdvance uses the horizontal factor to move the pen.
 * GlyphQuad builds a quad for a horizontal slice of the glyph, optionally slanted, together with
 * the matching slice of the page texture. Nothing here keeps state, so each call depends only on
 * its arguments.
 */
#include "graphics/text/GlyphLayout.h"

namespace {

// Rows above this font row lean right in italic text, rows below it lean left.
constexpr float ItalicPivotRow = 25;
constexpr float ItalicSlant = 0.6f;

}  // namespace

TGlyphScale GlyphScale(const TFontData& AFont, const TCharacterPrintData& APrint) {
  if (AFont.Size == 0) return {};
  // Example: a font of Size 50 and Scale 1 printed at Size 1 gives S = 1, one virtual unit per
  // font pixel; a font of Size 25 gives S = 2.
  const float S = 50.0f / AFont.Size * AFont.Scale * APrint.Size;
  // Only the horizontal factor takes the font's ScaleX, the display aspect and the width scale, so
  // these stretch glyphs sideways without changing their height.
  return {S, S * AFont.ScaleX * APrint.ScaleDisplayAspect * APrint.ScaleWidth};
}

float GlyphAdvance(const TFontCharacter& AChar, const TFontData& AFont, const TCharacterPrintData& APrint) {
  if (!AChar.Present) return 0;
  // Padding is added to every glyph's advance and scaled like the glyph itself, so it adds the
  // same gap after each glyph.
  return GlyphScale(AFont, APrint).SX * (AChar.XAdvance + AFont.Padding);
}

std::optional<TTextQuad> GlyphQuad(const TFontCharacter& AChar, const TFontData& AFont,
                                   const TCharacterPrintData& APrint, float AStart, float AFinish) {
  // A glyph with zero width or height, such as a space, gets no quad but still moves the pen
  // through GlyphAdvance.
  if (!AChar.Present || AChar.W == 0 || AChar.H == 0) return std::nullopt;
  const auto [S, SX] = GlyphScale(AFont, APrint);
  const float Top = APrint.Position.Y + S * AChar.YOffset;
  const float Bottom = Top + S * AChar.H;
  // Example: W = 20, AStart 0.25 and AFinish 1 start the slice 5 font pixels right of XOffset and
  // make it 15 pixels wide.
  const float Left = APrint.Position.X + (AChar.XOffset + AChar.W * AStart) * SX;
  const float Right = Left + SX * AChar.W * (AFinish - AStart);
  float TopShift = 0, BottomShift = 0;
  if (APrint.Italic) {
    // The shift grows with the edge's distance from the pivot row. A top edge at row 5 moves right
    // by 0.6 * 20 * SX = 12 * SX, and an edge on row 25 does not move.
    TopShift = -ItalicSlant * SX * (AChar.YOffset - ItalicPivotRow);
    BottomShift = -ItalicSlant * SX * (AChar.YOffset + AChar.H - ItalicPivotRow);
  }
  // The texture columns are cut by the same fractions as the geometry, so a partial slice shows
  // its own part of the glyph without stretching.
  const float S1 = AChar.TexX + AStart * AChar.TexW;
  const float S2 = S1 + (AFinish - AStart) * AChar.TexW;
  const float T1 = AChar.TexY, T2 = AChar.TexY + AChar.TexH;
  TTextQuad Q;
  // The corners are listed top-right, top-left, bottom-left, bottom-right, and Tex below uses the
  // same order, so each corner gets its own texture coordinate.
  Q.Corners = {
      {{Right + TopShift, Top}, {Left + TopShift, Top}, {Left + BottomShift, Bottom}, {Right + BottomShift, Bottom}}};
  Q.Tex = {{{S2, T1}, {S1, T1}, {S1, T2}, {S2, T2}}};
  Q.Color = APrint.Color;
  return Q;
}

// Feeds arbitrary bytes to the font metrics reader; what it accepts is laid out glyph by glyph,
// which must give finite quads and advances.
#include <cmath>
#include <cstdint>
#include <span>

#include "app/Log.h"
#include "graphics/text/FontFile.h"
#include "graphics/text/GlyphLayout.h"

namespace {

bool Finite(const TTextQuad& AQuad) {
  for (const auto* Points : {&AQuad.Corners, &AQuad.Tex})
    for (const TTextPoint& P : *Points)
      if (!std::isfinite(P.X) || !std::isfinite(P.Y)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  static const bool Quiet = [] {
    Log.SetListener([](TLogLevel, const std::string&) {});
    return true;
  }();
  (void)Quiet;
  TFontMetrics Font;
  try {
    Font = ReadFontMetrics(std::span<const std::uint8_t>(AData, ASize), "fuzz.fnt", {1, 0.95f, 4, false});
  } catch (const EFontError&) {
    return 0;
  }
  if (Font.Data.Size == 0 || Font.Data.TexW == 0 || Font.Data.TexH == 0) __builtin_trap();
  TCharacterPrintData Print;
  Print.Italic = true;
  for (const TFontCharacter& C : Font.Character) {
    if (!C.Present) continue;
    if (!std::isfinite(GlyphAdvance(C, Font.Data, Print))) __builtin_trap();
    if (const auto Quad = GlyphQuad(C, Font.Data, Print, 0.25f, 1); Quad && !Finite(*Quad)) __builtin_trap();
  }
  return 0;
}

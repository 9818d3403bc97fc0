/*
 * Lays out and draws single glyphs from the owned fonts with one print state, FPrint, whose pen
 * each whole glyph moves on, so characters must come in drawing order.
 */
#include "graphics/text/Characters.h"

#include <cmath>

#include "graphics/text/TextDraw.h"

TCharacters::TCharacters(std::unique_ptr<TFonts> AFonts) : FFonts(std::move(AFonts)) {}

TFontCharacter TCharacters::Glyph(std::uint32_t ACharacter) const {
  // Codes above the font's range stay above it as ints too.
  const int Code = ACharacter > MaxFontCharacter ? MaxFontCharacter + 1 : static_cast<int>(ACharacter);
  return FFonts->GetCharacterData(FPrint.Font, Code);
}

float TCharacters::GetWidth(std::uint32_t ACharacter) const {
  return GlyphAdvance(Glyph(ACharacter), FFonts->GetFontData(FPrint.Font), FPrint);
}

void TCharacters::Layout(std::uint32_t ACharacter, std::vector<TTextQuad>& AOut) {
  LayoutSlide(ACharacter, 0, 1, AOut);
}

void TCharacters::LayoutSlide(std::uint32_t ACharacter, float AStart, float AFinish, std::vector<TTextQuad>& AOut) {
  const TFontCharacter C = Glyph(ACharacter);
  const TFontData Font = FFonts->GetFontData(FPrint.Font);
  if (auto Quad = GlyphQuad(C, Font, FPrint, AStart, AFinish)) AOut.push_back(*Quad);
  // Compared exactly: any partial slide, even 0.999, leaves the pen where it is.
  if (AFinish == 1) FPrint.Position.X += GlyphAdvance(C, Font, FPrint);
}

void TCharacters::Print(std::uint32_t ACharacter) { PrintSlide(ACharacter, 0, 1); }

void TCharacters::PrintSlide(std::uint32_t ACharacter, float AStart, float AFinish) {
  std::vector<TTextQuad> Quads;
  LayoutSlide(ACharacter, AStart, AFinish, Quads);
  SendTextQuads(PageTexture(), Quads);
}

void TCharacters::SetDisplayAspect(float AAspect) {
  // A 16:9 screen gives (4/3) / (16/9) = 0.75; zero, negative, infinite or NaN leave the old
  // value.
  if (AAspect > 0 && std::isfinite(AAspect)) FPrint.ScaleDisplayAspect = 4.0f / 3.0f / AAspect;
}

void TCharacters::SetPositionRelative(float AX, float AY) {
  FPrint.Position.X += AX;
  FPrint.Position.Y += AY;
}

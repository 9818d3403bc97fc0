#pragma once
// Single glyphs with the current print state (font, pen, size, italic, colour, aspect). Layout
// appends quads and moves the pen; Print also draws what it laid out.
#include <memory>
#include <vector>

#include "graphics/text/Fonts.h"
#include "graphics/text/GlyphLayout.h"

class TCharacters {
 public:
  explicit TCharacters(std::unique_ptr<TFonts> AFonts);

  void Print(std::uint32_t ACharacter);
  void PrintSlide(std::uint32_t ACharacter, float AStart, float AFinish);
  float GetWidth(std::uint32_t ACharacter) const;

  // The whole glyph; the pen moves on by its advance.
  void Layout(std::uint32_t ACharacter, std::vector<TTextQuad>& AOut);
  // The part AStart..AFinish of the glyph; the pen moves on only when AFinish is exactly 1.
  void LayoutSlide(std::uint32_t ACharacter, float AStart, float AFinish, std::vector<TTextQuad>& AOut);

  // Stores 4/3 / AAspect, so glyphs keep their shape on a screen of that aspect (ignored unless positive).
  void SetDisplayAspect(float AAspect);
  void SetFont(int AFont) { FPrint.Font = AFont; }
  void SetPosition(float AX, float AY) { FPrint.Position = {AX, AY}; }
  void SetPositionRelative(float AX, float AY);
  void SetSize(float ASize) { FPrint.Size = ASize / 20; }
  void SetItalic(bool AItalic) { FPrint.Italic = AItalic; }
  void SetColor(const TRGBA& AColor) { FPrint.Color = AColor; }
  void SetScaleWidth(float AScale) { FPrint.ScaleWidth = AScale; }

  const TCharacterPrintData& PrintData() const { return FPrint; }
  const TFonts& Fonts() const { return *FFonts; }
  // The page texture of the current font: every glyph of one string is on it.
  std::int32_t PageTexture() const { return FFonts->PageTexture(FPrint.Font); }

 private:
  TFontCharacter Glyph(std::uint32_t ACharacter) const;

  std::unique_ptr<TFonts> FFonts;
  TCharacterPrintData FPrint;
};

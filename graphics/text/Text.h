#pragma once
// Strings on screen: alignment about the pen and the two-colour split of sung lyrics. Strings are
// UTF-8; each code point is one glyph.
#include <memory>
#include <string_view>
#include <vector>

#include "graphics/text/Characters.h"

struct TTextPrintData {
  float Align = 0;  // 0 left, 1 centre, 2 right of the pen
  TRGBA Color2{1, 1, 1, 1};
};

class TText {
 public:
  explicit TText(std::unique_ptr<TFonts> AFonts);

  void Print(std::string_view AText);
  // The first ADone of the text's width in the current colour, the rest in Color2.
  void PrintSlide(std::string_view AText, float ADone);
  float GetWidth(std::string_view AText) const;

  // What Print and PrintSlide draw, with the same effect on the pen and the colour.
  std::vector<TTextQuad> Layout(std::string_view AText);
  std::vector<TTextQuad> LayoutSlide(std::string_view AText, float ADone);

  void SetDisplayAspect(float AAspect) { FCharacters.SetDisplayAspect(AAspect); }
  void SetFont(int AFont) { FCharacters.SetFont(AFont); }
  void SetAlign(float AAlign) { FPrint.Align = AAlign; }
  void SetPosition(float AX, float AY) { FCharacters.SetPosition(AX, AY); }
  void SetSize(float ASize) { FCharacters.SetSize(ASize); }
  void SetItalic(bool AItalic) { FCharacters.SetItalic(AItalic); }
  void SetColor(const TRGBA& AColor) { FCharacters.SetColor(AColor); }
  void SetScaleWidth(float AScale) { FCharacters.SetScaleWidth(AScale); }
  void SetColor2(const TRGBA& AColor) { FPrint.Color2 = AColor; }

  const TCharacters& Characters() const { return FCharacters; }
  TTextPoint Pen() const { return FCharacters.PrintData().Position; }

 private:
  float Width(const std::vector<std::uint32_t>& ACodes) const;
  void AlignPen(float AWidth);

  TCharacters FCharacters;
  TTextPrintData FPrint;
};

// The one text printer of the run; created with the basic textures and freed with the graphics.
extern std::unique_ptr<TText> Text;

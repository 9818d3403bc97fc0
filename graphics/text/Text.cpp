#include "graphics/text/Text.h"

#include "graphics/text/TextDraw.h"
#include "graphics/text/Utf8Decode.h"

std::unique_ptr<TText> Text;

namespace {

// The shares of the glyphs add up to the whole only up to float rounding: a glyph the sung part
// reaches to within this fraction of the text is sung whole, so a fully sung line is never cut
// into a sliver.
constexpr float SlideTolerance = 1e-6f;

}  // namespace

TText::TText(std::unique_ptr<TFonts> AFonts) : FCharacters(std::move(AFonts)) {}

float TText::Width(const std::vector<std::uint32_t>& ACodes) const {
  float Sum = 0;
  for (std::uint32_t Code : ACodes) Sum += FCharacters.GetWidth(Code);
  return Sum;
}

float TText::GetWidth(std::string_view AText) const { return Width(DecodeUtf8(AText)); }

void TText::AlignPen(float AWidth) { FCharacters.SetPositionRelative(-AWidth * FPrint.Align / 2, 0); }

std::vector<TTextQuad> TText::Layout(std::string_view AText) {
  std::vector<TTextQuad> Quads;
  if (AText.empty()) return Quads;
  const auto Codes = DecodeUtf8(AText);
  AlignPen(Width(Codes));
  Quads.reserve(Codes.size());
  for (std::uint32_t Code : Codes) FCharacters.Layout(Code, Quads);
  return Quads;
}

std::vector<TTextQuad> TText::LayoutSlide(std::string_view AText, float ADone) {
  std::vector<TTextQuad> Quads;
  if (AText.empty()) return Quads;
  const auto Codes = DecodeUtf8(AText);
  const float Total = Width(Codes);
  AlignPen(Total);
  Quads.reserve(Codes.size() + 1);
  if (Total <= 0) {
    // Nothing to divide: the text is sung as a whole or not at all.
    if (ADone <= 0) FCharacters.SetColor(FPrint.Color2);
    for (std::uint32_t Code : Codes) FCharacters.Layout(Code, Quads);
    return Quads;
  }
  for (std::uint32_t Code : Codes) {
    const float Share = FCharacters.GetWidth(Code) / Total;
    if (ADone > 0 && ADone >= Share - SlideTolerance) {
      FCharacters.Layout(Code, Quads);
    } else if (ADone > 0) {
      FCharacters.LayoutSlide(Code, 0, ADone / Share, Quads);
      FCharacters.SetColor(FPrint.Color2);
      FCharacters.LayoutSlide(Code, ADone / Share, 1, Quads);
    } else {
      FCharacters.SetColor(FPrint.Color2);
      FCharacters.Layout(Code, Quads);
    }
    ADone -= Share;
  }
  return Quads;
}

void TText::Print(std::string_view AText) {
  const auto Quads = Layout(AText);
  SendTextQuads(FCharacters.PageTexture(), Quads);
}

void TText::PrintSlide(std::string_view AText, float ADone) {
  const auto Quads = LayoutSlide(AText, ADone);
  SendTextQuads(FCharacters.PageTexture(), Quads);
}

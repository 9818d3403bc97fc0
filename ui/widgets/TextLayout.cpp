/*
 * Implements word wrapping and the squeeze scale using a caller-given measure, with no font
 * needed.
 */
#include "ui/widgets/TextLayout.h"

#include <cmath>

std::optional<std::vector<std::string>> WrapText(std::string_view AText, float AW, float AWS, float AAspectW,
                                                 const TTextMeasure& AMeasure) {
  // Written as a negated test so that NaN widths also give no result.
  if (!(AW + AWS > 0)) return std::nullopt;
  const float Box = AW + AWS / AAspectW;
  std::vector<std::string> Lines(1);
  const float Space = AMeasure(" ");
  float Used = 0;
  std::size_t Pos = 0;
  while (Pos < AText.size()) {
    if (AText[Pos] == '\r') {
      ++Pos;
      Lines.emplace_back();
      Used = 0;
      continue;
    }
    std::size_t End = Pos;
    while (End < AText.size() && AText[End] != ' ' && AText[End] != '\r') ++End;
    const std::string_view Word = AText.substr(Pos, End - Pos);
    // One blank after a word is consumed here; a carriage return is left for the check at the top
    // of the loop.
    Pos = (End < AText.size() && AText[End] == ' ') ? End + 1 : End;
    const float W = AMeasure(Word);
    // Every word costs a space, even the first on a line. With box 100 and space 5, two 40-wide
    // words use 90, and a third breaks the line. A word wider than the box still goes on a line of
    // its own.
    if (Used + Space + W > Box) {
      Lines.emplace_back();
      Used = 0;
    }
    if (!Lines.back().empty()) Lines.back() += ' ';
    Lines.back() += Word;
    Used += Space + W;
  }
  return Lines;
}

float StretchScale(float ALineW, float ABoxW) {
  // A box of no width, an infinite line or a line that already fits all give 1.
  if (!(ABoxW > 0) || !std::isfinite(ALineW) || ALineW <= ABoxW) return 1;
  return ABoxW / ALineW;
}

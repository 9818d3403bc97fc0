#pragma once
// The binary bitmap-font metrics (BMFont version 3) the three game fonts are stored in, read into
// per-glyph records the text layout indexes directly by character code.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// Highest character code a font holds; lookups of other codes give an empty glyph.
inline constexpr int MaxFontCharacter = 14000;

struct TFontData {
  std::uint16_t Size = 0;  // the font size the page was rendered at
  std::uint16_t TexW = 0, TexH = 0;
  float Scale = 0, ScaleX = 0, Padding = 0;
};

struct TFontCharacter {
  std::int32_t TexNum = 0;
  std::uint16_t W = 0, H = 0;  // page pixels
  float TexX = 0, TexY = 0, TexW = 0, TexH = 0;
  std::int16_t XOffset = 0;
  float YOffset = 0;
  std::int16_t XAdvance = 0;
  bool Rotated = false;
  // False for codes the font has no glyph for: they draw nothing and do not move the pen, even
  // in a font whose padding widens every glyph.
  bool Present = false;
};

// A font file that cannot be used; the message names the file.
class EFontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TFontMetrics {
  TFontData Data;
  std::vector<TFontCharacter> Character;  // MaxFontCharacter + 1 entries
};

// How one font's glyphs are placed beyond what its file says.
struct TFontStyle {
  float Scale = 1, ScaleX = 1, Padding = 0;
  bool Bold = false;  // bold glyphs sit 10 % lower relative to the line top
};

// Reads the metrics of AData. AName names the file in errors. Throws EFontError for a truncated
// file, a glyph on a page other than 0, a font size of 0 or a page size of 0. A wrong magic only
// logs "Wrong font header".
TFontMetrics ReadFontMetrics(std::span<const std::uint8_t> AData, const std::string& AName, const TFontStyle& AStyle);

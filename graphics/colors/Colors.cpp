/*
 * Keeps a table of named colours, reached through the global Colors, and fills it from a fixed
 * palette of hue, saturation and lightness entries. Each palette index expands into five named
 * shades: one set per player at construction, and a "Color" set when the theme colour is chosen.
 * Names are stored and looked up in lower case, and an unknown name or unparsable colour text
 * falls back to white.
 */
#include "graphics/colors/Colors.h"

#include <charconv>
#include <stdexcept>

#include "app/FileUtil.h"
#include "app/Log.h"

std::unique_ptr<TColors> Colors;

namespace {

struct TPaletteEntry {
  float Degrees, S, L;
};

constexpr TPaletteEntry Palette[PaletteSize] = {
    {0, 1.0f, 0.6f},    {8, 1.0f, 0.6f},    {15, 1.0f, 0.6f},   {30, 1.0f, 0.6f},  {30, 0.8f, 0.5f},
    {45, 1.0f, 0.6f},   {51, 1.0f, 0.55f},  {48, 1.0f, 0.6f},   {75, 0.8f, 0.55f}, {84, 0.8f, 0.6f},
    {105, 1.0f, 0.6f},  {120, 1.0f, 0.55f}, {140, 0.8f, 0.5f},  {175, 0.9f, 0.4f}, {180, 1.0f, 0.55f},
    {197, 1.0f, 0.6f},  {210, 1.0f, 0.6f},  {219, 0.8f, 0.55f}, {240, 1.0f, 0.6f}, {275, 1.0f, 0.4f},
    {280, 1.0f, 0.6f},  {300, 1.0f, 0.4f},  {350, 0.3f, 0.6f},  {338, 1.0f, 0.4f}, {348, 1.0f, 0.55f},
    {0, 0.0f, 0.6f},
};

}  // namespace

THSL PaletteColor(int AIndex) {
  // An index out of range gives a light grey (S 0, L 0.8) instead of failing.
  if (AIndex < 0 || AIndex >= PaletteSize) return {0, 0, 0.8f};
  const TPaletteEntry& E = Palette[AIndex];
  // Degrees are divided by 360 to match THSL, where 1 is a full turn.
  return {E.Degrees / 360.0f, E.S, E.L};
}

TColors::TColors() {
  for (int I = 0; I < 6; ++I) AddShades(std::string("P").append(std::to_string(I + 1)), PlayerPaletteIndex[I]);
}

TColorNames TColors::GetColorNames() const {
  TColorNames Names;
  for (const TColor& C : FColor) Names.push_back(C.Name);
  return Names;
}

void TColors::AddColor(const std::string& AColorName, const TRGB& ARGB) {
  // Appends without checking for an existing name, and GetColor returns the first match; SetColor
  // is the call that replaces a colour in place.
  FColor.push_back({LowerAscii(AColorName), ARGB});
}

void TColors::SetColor(const std::string& AColorName, const TRGB& ARGB) {
  const std::string Name = LowerAscii(AColorName);
  for (TColor& C : FColor)
    if (C.Name == Name) {
      C.RGB = ARGB;
      return;
    }
  AddColor(Name, ARGB);
}

TRGB TColors::GetColor(const std::string& AColorName) const {
  // Unknown names are a theme-file slip, not worth stopping for: they draw white.
  try {
    const std::string Name = LowerAscii(AColorName);
    for (const TColor& C : FColor)
      if (C.Name == Name) return C.RGB;
    throw std::runtime_error("Could not find color: " + AColorName);
  } catch (const std::runtime_error&) {
    return {1, 1, 1};
  }
}

// Darkest2 is the palette colour at 70 % lightness and Darkest is the palette colour itself. Dark,
// Light and Lightest each take one more Lighten step than the shade before. With base name "P1"
// the stored names run from "p1darkest2" to "p1lightest".
void TColors::AddShades(const std::string& ABaseName, int AIndex) {
  const THSL Hsl = PaletteColor(AIndex);
  const TRGB Base = ::HSLToRGB(Hsl);
  // Appending (rather than operator+) keeps g++ 12's -Wrestrict false alarm away in release builds.
  const auto Name = [&ABaseName](const char* AShade) { return std::string(ABaseName).append(AShade); };
  SetColor(Name("Darkest2"), ::HSLToRGB({Hsl.H, Hsl.S, Hsl.L * 0.7f}));
  SetColor(Name("Darkest"), Base);
  const TRGB Dark = Lighten(Base);
  SetColor(Name("Dark"), Dark);
  const TRGB Light = Lighten(Dark);
  SetColor(Name("Light"), Light);
  SetColor(Name("Lightest"), Lighten(Light));
}

void TColors::SetThemeColor(int AColorNum) {
  AddShades("Color", AColorNum);
  // The callback runs only after the shades are stored, so they can already be found by name when
  // it runs.
  FSelColorHSL = PaletteColor(AColorNum);
  if (OnThemeColor) OnThemeColor(FSelColorHSL);
}

bool TColors::IsThemeColor(const std::string& AColorName) {
  const std::string Name = LowerAscii(AColorName);
  return Name == "colordarkest" || Name == "colordark" || Name == "colorlight" || Name == "colorlightest";
}

TRGB TColors::ExtractColor(const std::string& AText) {
  const auto Malformed = [&AText]() {
    Log.Error("TColors.ExtractColor: not a colour: " + AText);
    return TRGB{1, 1, 1};
  };
  int Values[3];
  const char* P = AText.data();
  const char* End = P + AText.size();
  for (int I = 0; I < 3; ++I) {
    if (I > 0) {
      // Values must be separated by exactly one space. from_chars skips no whitespace and takes no
      // plus sign, so "255  0 0" and " 255 0 0" are rejected, while "255 128 0" gives (1, about
      // 0.502, 0).
      if (P == End || *P != ' ') return Malformed();
      ++P;
    }
    const auto [Next, Error] = std::from_chars(P, End, Values[I]);
    if (Error != std::errc() || Values[I] < 0 || Values[I] > 255) return Malformed();
    P = Next;
  }
  // Any text after the third number is rejected.
  if (P != End) return Malformed();
  return {Values[0] / 255.0f, Values[1] / 255.0f, Values[2] / 255.0f};
}

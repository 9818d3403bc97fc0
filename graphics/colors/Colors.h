#pragma once
// The named colours of the game: five shades of each player colour and of the
// chosen theme colour, plus the 26-entry palette they are built from.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/colors/ColorConvert.h"
#include "graphics/colors/ColorTypes.h"

using TColorNames = std::vector<std::string>;

inline constexpr int PaletteSize = 26;
// The palette value of AIndex (H as a fraction of a turn); light grey for any other index.
THSL PaletteColor(int AIndex);
// Palette index of each player colour "P1" ... "P6".
inline constexpr int PlayerPaletteIndex[6] = {16, 0, 11, 6, 20, 14};

class TColors {
 public:
  // Builds the five shades of the six player colours.
  TColors();

  static TRGB RGB(float R, float G, float B) { return {R, G, B}; }
  static TRGBA RGBA(float R, float G, float B, float A) { return {R, G, B, A}; }
  static std::uint32_t RGBAByte(std::uint8_t R, std::uint8_t G, std::uint8_t B, std::uint8_t A) {
    return PackRGBAByte({R, G, B, A});
  }
  static THSL HSL(float H, float S, float L) { return {H, S, L}; }

  TColorNames GetColorNames() const;
  // Appends a colour; the name is stored in lower case.
  void AddColor(const std::string& AColorName, const TRGB& ARGB);
  // Replaces the colour of that name, or adds it (themes loaded again redefine their colours).
  void SetColor(const std::string& AColorName, const TRGB& ARGB);
  // Case-insensitive; white when the name is unknown.
  TRGB GetColor(const std::string& AColorName) const;

  // The five shades of palette index AColorNum as "color..." and the theme's selected colour.
  void SetThemeColor(int AColorNum);
  // Hue of the chosen theme colour, read by the themes and the texture colouring.
  const THSL& SelColorHSL() const { return FSelColorHSL; }
  // Called by SetThemeColor with the new theme colour (the themes install it).
  std::function<void(const THSL&)> OnThemeColor;

  static bool IsThemeColor(const std::string& AColorName);
  // "R G B" as three decimal integers 0..255 separated by single blanks; white when malformed.
  static TRGB ExtractColor(const std::string& AText);

  // Conversions, as members too so callers holding Colors need no other header.
  static THSL RGBToHSL(const TRGB& A) { return ::RGBToHSL(A); }
  static TRGB HSLToRGB(const THSL& A) { return ::HSLToRGB(A); }
  static THSLInt RGBToHSLInt(const TRGBInt& A) { return ::RGBToHSLInt(A); }
  static THSLInt RGBToSLInt(const TRGBInt& A) { return ::RGBToSLInt(A); }
  static TRGBInt HSLToRGBInt(const THSLInt& A) { return ::HSLToRGBInt(A); }
  static THSLByte RGBByteToHSLByteNew(const TRGBByte& A) { return ::RGBByteToHSLByteNew(A); }
  static TRGBByte HSLByteToRGBByteNew(const THSLByte& A) { return ::HSLByteToRGBByteNew(A); }
  static void ChangeHueInt(TRGBInt& A, std::int32_t AHue) { ::ChangeHueInt(A, AHue); }
  static void ChangeHueByte(TRGBByte& A, std::uint8_t AHue) { ::ChangeHueByte(A, AHue); }

 private:
  // Adds or overwrites the five shades of palette index AIndex under ABaseName.
  void AddShades(const std::string& ABaseName, int AIndex);

  std::vector<TColor> FColor;
  THSL FSelColorHSL;
};

extern std::unique_ptr<TColors> Colors;

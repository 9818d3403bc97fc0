#pragma once
// Pure colour conversions. The integer and byte forms are used on pixel buffers,
// also by the texture-colouring worker threads, so nothing here touches shared state.
#include <cstdint>

#include "graphics/colors/ColorTypes.h"

THSL RGBToHSL(const TRGB& AColor);
TRGB HSLToRGB(const THSL& AColor);

THSLInt RGBToHSLInt(const TRGBInt& AColor);
// Saturation and lightness only (hue 0).
THSLInt RGBToSLInt(const TRGBInt& AColor);
TRGBInt HSLToRGBInt(const THSLInt& AColor);

THSLByte RGBByteToHSLByteNew(const TRGBByte& AColor);
TRGBByte HSLByteToRGBByteNew(const THSLByte& AColor);

// The pixel keeps its saturation and lightness and takes AHue (0..255 scale).
void ChangeHueInt(TRGBInt& AColor, std::int32_t AHue);
void ChangeHueByte(TRGBByte& AColor, std::uint8_t AHue);

// Raises saturation half-way and lightness 30 % towards full.
TRGB Lighten(const TRGB& AColor);

// R + G*256 + B*65536 + A*16777216.
std::uint32_t PackRGBAByte(const TRGBAByte& AColor);
// R*65536 + G*256 + B with each component times 255 rounded half to even.
std::int32_t RGBToColorInt(const TRGB& AColor);

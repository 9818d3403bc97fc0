#pragma once
// How the pixels of a decoded picture become texture pixels, one pure function per texture
// type. Padded buffers hold the picture in their top-left corner, rows from the top.
#include <cstdint>
#include <string>
#include <vector>

#include "image/Image.h"

using TPixels = std::vector<std::uint8_t>;

// The smallest powers of two not below the picture's sides.
struct TPaddedSize {
  int W = 0, H = 0;
};
TPaddedSize PaddedSize(int AWidth, int AHeight);

// "plain" -> "rgb", "plain color" -> "rgb colored"; everything lower case.
std::string NormaliseTextureType(const std::string& AType);
// Types that share the fixed 1024 x 1024 buffer and its size limit.
bool IsSizeLimitedType(const std::string& ANormalisedType);
inline constexpr int FixedBufferSide = 1024;

// The colour argument R*65536 + G*256 + B as bytes.
struct TColorBytes {
  std::uint8_t R = 0, G = 0, B = 0;
};
TColorBytes ColorArgument(std::int32_t AColor);

// One output channel of "ba colored" for colour channel AC and red value AR.
std::uint8_t BAColoredChannel(std::uint8_t AC, std::uint8_t AR);
// "note transparent": the RGBA pixel for shading value AV.
void NoteTransparentPixel(TColorBytes AC, std::uint8_t AV, std::uint8_t* AOut);
// "font outline": luminance and alpha for blue value AB.
void FontOutlinePixel(std::uint8_t AB, std::uint8_t* AOut);

// RGB, 3 bytes a pixel, padding zero.
TPixels PixelsRGB(const TImage& AImage, TPaddedSize APad);
// RGB with each pixel's hue set to AHue (0..255 scale, ChangeHueInt), for rows [AFirstRow, AEndRow).
void ColorRowsRGB(const TImage& AImage, TPaddedSize APad, std::int32_t AHue, int AFirstRow, int AEndRow,
                  TPixels& AOut);
// RGBA from the picture (alpha 255 where it has none), optionally with each pixel's hue set
// (AHue >= 0). The first padding column and row repeat the alpha of the last image column and row.
TPixels PixelsRGBA(const TImage& AImage, TPaddedSize APad, std::int32_t AHue = -1);
// The fixed-buffer family, RGBA at the padded size.
TPixels PixelsBA(const TImage& AImage, TPaddedSize APad);
TPixels PixelsBAColored(const TImage& AImage, TPaddedSize APad, std::int32_t AColor);
TPixels PixelsBAColoredSimple(const TImage& AImage, TPaddedSize APad, std::int32_t AColor);
TPixels PixelsTransparent(const TImage& AImage, TPaddedSize APad, std::int32_t AColor);
TPixels PixelsFontBlack(const TImage& AImage, TPaddedSize APad);
// Luminance-alpha, 2 bytes a pixel at the padded size.
TPixels PixelsFont(const TImage& AImage, TPaddedSize APad);
TPixels PixelsFontOutline(const TImage& AImage, TPaddedSize APad);
// RGBA at the image size, no padding.
TPixels PixelsNoteTransparent(const TImage& AImage, std::int32_t AColor);

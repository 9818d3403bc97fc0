/*
 * Turns a decoded picture into texture bytes, with one builder per texture type. Most builders
 * allocate a zeroed buffer at the padded size and write only the picture's pixels, using APad.W as
 * the row stride, so the padding stays transparent black. PixelsFontBlack fills the whole buffer
 * with 255 instead, and PixelsRGBA copies edge alpha into the first padding column and row.
 * MapRGBA and MapLA handle the pixel loop for the rule-based types, and the per-pixel rules are
 * passed in as lambdas. Callers normalise the type name first, then use IsSizeLimitedType to pick
 * the fixed-buffer family.
 */
#include "graphics/textures/PixelRules.h"

#include <algorithm>

#include "app/FileUtil.h"
#include "graphics/colors/ColorConvert.h"
#include "graphics/device/DeviceMath.h"

namespace {

// Holds only the first three bytes of a pixel; the rule-based types ignore the picture's alpha.
struct TRgb {
  std::uint8_t R, G, B;
};

TRgb At(const TImage& AImage, int AX, int AY) {
  const std::uint8_t* P = AImage.Pixel(AX, AY);
  return {P[0], P[1], P[2]};
}

// Runs AFill(out pixel, source RGB) over the picture's pixels of an RGBA buffer at the padded size.
template <typename TFill>
TPixels MapRGBA(const TImage& AImage, TPaddedSize APad, TFill AFill) {
  // The buffer starts zeroed, so the padding right of each row and below the last row stays (0, 0,
  // 0, 0).
  TPixels Out(static_cast<std::size_t>(APad.W) * APad.H * 4, 0);
  for (int Y = 0; Y < AImage.Height; ++Y)
    for (int X = 0; X < AImage.Width; ++X)
      AFill(&Out[(static_cast<std::size_t>(Y) * APad.W + X) * 4], At(AImage, X, Y));
  return Out;
}

// Same loop as MapRGBA but with two bytes a pixel, for the luminance-alpha font types.
template <typename TFill>
TPixels MapLA(const TImage& AImage, TPaddedSize APad, TFill AFill) {
  TPixels Out(static_cast<std::size_t>(APad.W) * APad.H * 2, 0);
  for (int Y = 0; Y < AImage.Height; ++Y)
    for (int X = 0; X < AImage.Width; ++X)
      AFill(&Out[(static_cast<std::size_t>(Y) * APad.W + X) * 2], At(AImage, X, Y));
  return Out;
}

}  // namespace

// Example: a 300 x 200 picture gets a 512 x 256 buffer.
TPaddedSize PaddedSize(int AWidth, int AHeight) { return {NextPowerOfTwo(AWidth), NextPowerOfTwo(AHeight)}; }

std::string NormaliseTextureType(const std::string& AType) {
  // The comparison uses lower case, so "Plain" and "PLAIN" both become "rgb".
  const std::string Lower = LowerAscii(AType);
  if (Lower == "plain") return "rgb";
  if (Lower == "plain color") return "rgb colored";
  return Lower;
}

// This expects a normalised name; a mixed-case name such as "BA Colored" does not match.
bool IsSizeLimitedType(const std::string& T) {
  return T == "ba" || T == "ba colored" || T == "ba colored simple" || T == "font black" || T == "transparent" ||
         T == "transparent 192" || T == "note transparent";
}

// Example: 0x404040 gives (64, 64, 64). Bits above the low 24 are ignored.
TColorBytes ColorArgument(std::int32_t AColor) {
  return {static_cast<std::uint8_t>((AColor >> 16) & 0xFF), static_cast<std::uint8_t>((AColor >> 8) & 0xFF),
          static_cast<std::uint8_t>(AColor & 0xFF)};
}

// From red 0 to 192 the channel rises to the full colour, and above 192 it blends toward white.
// Example: AC 64 with AR 96 gives 64 * 96 / 191 = 32, and AR 255 gives 64 + 63 * 191 / 67 = 243.
// AR 191 already gives the full AC, the same as 192.
std::uint8_t BAColoredChannel(std::uint8_t AC, std::uint8_t AR) {
  if (AR == 0) return 0;
  if (AR < 192) return static_cast<std::uint8_t>(AC * AR / 191);
  if (AR == 192) return AC;
  // 67, not 63: the brightest value stays below white.
  return static_cast<std::uint8_t>(AC + (AR - 192) * (255 - AC) / 67);
}

// Only a shading value of 0 is transparent; 255 is always opaque white. Example: colour channel 64
// with AV 224 gives 64 + 32 * 191 * 4 / 255 = 159.
void NoteTransparentPixel(TColorBytes AC, std::uint8_t AV, std::uint8_t* AOut) {
  const std::uint8_t C[3] = {AC.R, AC.G, AC.B};
  AOut[3] = AV == 0 ? 0 : 255;
  for (int I = 0; I < 3; ++I) {
    if (AV == 0)
      AOut[I] = 0;
    else if (AV < 192)
      AOut[I] = static_cast<std::uint8_t>(C[I] * AV / 191);
    else if (AV == 192)
      AOut[I] = C[I];
    else if (AV < 255)
      AOut[I] = static_cast<std::uint8_t>(C[I] + (AV - 192) * (255 - C[I]) * 4 / 255);
    else
      AOut[I] = 255;
  }
}

// Blue values below 120 give black with alpha rising to full, which draws the outline. Higher
// values give opaque luminance rising to white, which draws the glyph body. Examples: B = 60 gives
// alpha 129, and B = 255 gives luminance 255.
void FontOutlinePixel(std::uint8_t AB, std::uint8_t* AOut) {
  if (AB < 120) {
    AOut[0] = 0;
    AOut[1] = static_cast<std::uint8_t>((AB * 15 * 2 + 7) / 14);  // round(b * 15 / 7), never a tie
  } else {
    AOut[0] = static_cast<std::uint8_t>((AB - 119) * 255 / 136);
    AOut[1] = 255;
  }
}

TPixels PixelsRGB(const TImage& AImage, TPaddedSize APad) {
  TPixels Out(static_cast<std::size_t>(APad.W) * APad.H * 3, 0);
  for (int Y = 0; Y < AImage.Height; ++Y)
    for (int X = 0; X < AImage.Width; ++X) {
      const TRgb P = At(AImage, X, Y);
      std::uint8_t* O = &Out[(static_cast<std::size_t>(Y) * APad.W + X) * 3];
      O[0] = P.R;
      O[1] = P.G;
      O[2] = P.B;
    }
  return Out;
}

// This writes into an AOut that the caller sized at 3 bytes a pixel for APad. The row range is
// clamped to the picture, so rows outside it are not touched.
void ColorRowsRGB(const TImage& AImage, TPaddedSize APad, std::int32_t AHue, int AFirstRow, int AEndRow,
                  TPixels& AOut) {
  for (int Y = std::max(AFirstRow, 0); Y < std::min(AEndRow, AImage.Height); ++Y)
    for (int X = 0; X < AImage.Width; ++X) {
      const TRgb P = At(AImage, X, Y);
      TRGBInt C{P.R, P.G, P.B};
      ChangeHueInt(C, AHue);
      std::uint8_t* O = &AOut[(static_cast<std::size_t>(Y) * APad.W + X) * 3];
      O[0] = static_cast<std::uint8_t>(C.R);
      O[1] = static_cast<std::uint8_t>(C.G);
      O[2] = static_cast<std::uint8_t>(C.B);
    }
}

TPixels PixelsRGBA(const TImage& AImage, TPaddedSize APad, std::int32_t AHue) {
  TPixels Out(static_cast<std::size_t>(APad.W) * APad.H * 4, 0);
  const auto Index = [&](int X, int Y) { return (static_cast<std::size_t>(Y) * APad.W + X) * 4; };
  for (int Y = 0; Y < AImage.Height; ++Y)
    for (int X = 0; X < AImage.Width; ++X) {
      const std::uint8_t* P = AImage.Pixel(X, Y);
      TRGBInt C{P[0], P[1], P[2]};
      // A negative AHue, which is the default -1, keeps the picture's own colours.
      if (AHue >= 0) ChangeHueInt(C, AHue);
      std::uint8_t* O = &Out[Index(X, Y)];
      O[0] = static_cast<std::uint8_t>(C.R);
      O[1] = static_cast<std::uint8_t>(C.G);
      O[2] = static_cast<std::uint8_t>(C.B);
      // Without an alpha channel every pixel becomes opaque; with one, the picture's fourth byte
      // is used.
      O[3] = AImage.HasAlpha() ? P[3] : 255;
    }
  // Edge alpha carried one pixel into the padding keeps filtered edges from fading; only
  // where there is padding to write into.
  if (AImage.Width < APad.W)
    for (int Y = 0; Y < AImage.Height; ++Y) Out[Index(AImage.Width, Y) + 3] = Out[Index(AImage.Width - 1, Y) + 3];
  // Only alpha is copied into the padding; its colour bytes stay 0. Example: a 300-row picture in
  // 512 rows copies row 299's alpha into row 300.
  if (AImage.Height < APad.H)
    for (int X = 0; X < AImage.Width; ++X) Out[Index(X, AImage.Height) + 3] = Out[Index(X, AImage.Height - 1) + 3];
  return Out;
}

TPixels PixelsBA(const TImage& AImage, TPaddedSize APad) {
  // Red becomes grey and green becomes alpha; blue is not used.
  return MapRGBA(AImage, APad, [](std::uint8_t* O, TRgb P) {
    O[0] = O[1] = O[2] = P.R;
    O[3] = P.G;
  });
}

TPixels PixelsBAColored(const TImage& AImage, TPaddedSize APad, std::int32_t AColor) {
  const TColorBytes C = ColorArgument(AColor);
  // Red shades the colour argument through BAColoredChannel, and green gives the alpha.
  return MapRGBA(AImage, APad, [C](std::uint8_t* O, TRgb P) {
    O[0] = BAColoredChannel(C.R, P.R);
    O[1] = BAColoredChannel(C.G, P.R);
    O[2] = BAColoredChannel(C.B, P.R);
    O[3] = P.G;
  });
}

TPixels PixelsBAColoredSimple(const TImage& AImage, TPaddedSize APad, std::int32_t AColor) {
  const TColorBytes C = ColorArgument(AColor);
  return MapRGBA(AImage, APad, [C](std::uint8_t* O, TRgb P) {
    // Blue shades the colour by dividing by 256, so full blue stays just under the colour: 255 *
    // 255 / 256 = 254.
    O[0] = static_cast<std::uint8_t>(C.R * P.B / 256);
    O[1] = static_cast<std::uint8_t>(C.G * P.B / 256);
    O[2] = static_cast<std::uint8_t>(C.B * P.B / 256);
    O[3] = P.G;
  });
}

TPixels PixelsTransparent(const TImage& AImage, TPaddedSize APad, std::int32_t AColor) {
  const TColorBytes C = ColorArgument(AColor);
  return MapRGBA(AImage, APad, [C](std::uint8_t* O, TRgb P) {
    // Only an exact match on all three channels is keyed out; a near match stays opaque.
    if (P.R == C.R && P.G == C.G && P.B == C.B) return;  // the key colour stays (0, 0, 0, 0)
    O[0] = P.R;
    O[1] = P.G;
    O[2] = P.B;
    O[3] = 255;
  });
}

TPixels PixelsFontBlack(const TImage& AImage, TPaddedSize APad) {
  // The whole enlarged picture is converted: its black padding becomes opaque white.
  TPixels Out(static_cast<std::size_t>(APad.W) * APad.H * 4, 255);
  for (int Y = 0; Y < AImage.Height; ++Y)
    for (int X = 0; X < AImage.Width; ++X)
      Out[(static_cast<std::size_t>(Y) * APad.W + X) * 4 + 3] = static_cast<std::uint8_t>(255 - At(AImage, X, Y).B);
  return Out;
}

TPixels PixelsFont(const TImage& AImage, TPaddedSize APad) {
  return MapLA(AImage, APad, [](std::uint8_t* O, TRgb P) {
    // Luminance is always full, so the page's blue value alone decides how much of the glyph
    // shows.
    O[0] = 255;
    O[1] = P.B;
  });
}

TPixels PixelsFontOutline(const TImage& AImage, TPaddedSize APad) {
  return MapLA(AImage, APad, [](std::uint8_t* O, TRgb P) { FontOutlinePixel(P.B, O); });
}

TPixels PixelsNoteTransparent(const TImage& AImage, std::int32_t AColor) {
  const TColorBytes C = ColorArgument(AColor);
  // The padded size equals the picture, so the row stride is the image width and there is no
  // padding.
  return MapRGBA(AImage, TPaddedSize{AImage.Width, AImage.Height},
                 [C](std::uint8_t* O, TRgb P) { NoteTransparentPixel(C, P.B, O); });
}

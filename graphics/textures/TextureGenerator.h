#pragma once
// Interface textures drawn in code instead of loaded: popup forms, the button, the song
// selection backgrounds and the sing line.
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/colors/ColorTypes.h"
#include "graphics/textures/TextureEntry.h"
#include "graphics/textures/TextureProcessor.h"

// A 4-byte RGBA canvas and the drawing primitives of the generated textures. Coordinates are
// inclusive pixel ranges, x to the right, y downwards; writes outside the canvas are dropped.
class TTextureCanvas {
 public:
  using TColor4 = TRGBAByte;
  TTextureCanvas(int AWidth, int AHeight);

  void FillRect(int X1, int X2, int Y1, int Y2, TColor4 C);
  void GradientH(int X1, int X2, int Y1, int Y2, TColor4 C1, TColor4 C2);
  void GradientV(int X1, int X2, int Y1, int Y2, TColor4 C1, TColor4 C2);
  void HLine(int X1, int X2, int Y, TColor4 C) { FillRect(X1, X2, Y, Y, C); }
  void VLine(int X, int Y1, int Y2, TColor4 C) { FillRect(X, X, Y1, Y2, C); }
  void FrameRect(int X1, int Y1, int X2, int Y2, int T, TColor4 C);
  void RoundCorner(int X, int Y, int R);
  void ShadedHLine(int X1, int X2, int Y, TColor4 C, int AInner, int AOuter);
  void ShadedVLine(int X, int Y1, int Y2, TColor4 C, int AInner, int AOuter);

  std::uint8_t* At(int X, int Y) { return &FData[(static_cast<std::size_t>(Y) * FWidth + X) * 4]; }
  bool Inside(int X, int Y) const { return X >= 0 && Y >= 0 && X < FWidth && Y < FHeight; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  std::vector<std::uint8_t>& Data() { return FData; }

 private:
  // Sets colour and alpha of one pixel (clipped).
  void Put(int X, int Y, TColor4 C);
  int FWidth, FHeight;
  std::vector<std::uint8_t> FData;
};

class TTextureGenerator {
 public:
  TTextureGenerator() = default;

  // The entry (RGBA in Data, 4 bytes a pixel) of a generated texture, or nullptr for a name
  // the generator does not draw. The name is compared in lower case.
  std::unique_ptr<TTextureEntry> GenerateTexture(const std::string& ATextureName);
  static bool IsGeneratedName(const std::string& ATextureName);

  const THSL& SelColorHSL() const { return FSelColorHSL; }
  void SetSelColorHSL(const THSL& AValue) {
    FSelColorHSL = AValue;
    FTextureProcessorManager.SelColorHSL = AValue;
  }
  // "-newprocessor": the byte-arithmetic hue shift for the large song selection background.
  bool NewProcessor = false;

 private:
  THSL FSelColorHSL;
  TTextureProcessorManager FTextureProcessorManager;
};

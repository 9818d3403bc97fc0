#pragma once
// A small anti-aliased painter for the theme's pictures: straight-alpha RGBA in floats, shapes
// given as signed distances (negative inside), so edges stay smooth at any size.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/Image.h"

struct TPaint {
  float R = 1, G = 1, B = 1, A = 1;
};

// A colour from 0xRRGGBB and an opacity.
TPaint Rgb(std::uint32_t AHex, float AAlpha = 1);
TPaint Mix(const TPaint& A, const TPaint& B, float AT);

class TCanvas {
 public:
  TCanvas(int AWidth, int AHeight);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // Paints every pixel whose centre lies inside the shape (distance < 0), blending over what is
  // there; APaint may vary with the position.
  void Fill(const std::function<float(float X, float Y)>& ADistance,
            const std::function<TPaint(float X, float Y)>& APaint);
  void Fill(const std::function<float(float X, float Y)>& ADistance, const TPaint& APaint);
  // A ring of AWidth along the shape's outline, inside it.
  void Stroke(const std::function<float(float X, float Y)>& ADistance, float AWidth, const TPaint& APaint);

  // 8-bit pictures; with alpha only when asked.
  TImage Image(bool AAlpha) const;

 private:
  int FWidth, FHeight;
  std::vector<TPaint> FPixels;
};

// Signed distances of the shapes the theme uses.
float RoundRectDistance(float X, float Y, float X0, float Y0, float X1, float Y1, float ARadius);
float CircleDistance(float X, float Y, float CX, float CY, float ARadius);
float SegmentDistance(float X, float Y, float AX, float AY, float BX, float BY, float AHalfWidth);
// A convex or concave polygon by the even-odd rule (distance to the outline, signed).
float PolygonDistance(float X, float Y, const std::vector<std::pair<float, float>>& APoints);
// Simple glyphs for key caps: 5 x 7 dots per character, AScale units a dot, top left at (X0, Y0).
float GlyphDistance(float X, float Y, const std::string& AText, float X0, float Y0, float AScale);
// The width GlyphDistance gives AText at AScale.
float GlyphWidth(const std::string& AText, float AScale);

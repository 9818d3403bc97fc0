/*
 * Renders an RGB picture from a style. Each pixel starts from a vertical gradient between two
 * colours. The style's motif then blends in the accent colour by a 0..1 coverage, and a vignette
 * and the optional background dimming scale the result last. Star and Disc give anti-aliased
 * coverage, softening each shape's edge over 1.5 pixels. The star positions come from a TRandom
 * seeded only by the motif, so one motif gets one layout.
 */
#include "assetgen/songsynth/Art.h"

#include <algorithm>
#include <cmath>

#include "assetgen/songsynth/Random.h"

namespace cantovo::songsynth {
namespace {

struct TColor {
  double R, G, B;
};

// Splits 0xRRGGBB into channels scaled to 0..1. For example, 0xFF8000 gives (1, 0.502, 0).
TColor Unpack(unsigned AValue) {
  return {((AValue >> 16) & 0xFF) / 255.0, ((AValue >> 8) & 0xFF) / 255.0, (AValue & 0xFF) / 255.0};
}
TColor Lerp(const TColor& A, const TColor& B, double T) {
  return {A.R + (B.R - A.R) * T, A.G + (B.G - A.G) * T, A.B + (B.B - A.B) * T};
}

// Coverage 0..1 of a five-pointed star with centre (CX, CY) and outer radius R at point (X, Y).
double Star(double X, double Y, double CX, double CY, double R) {
  const double DX = X - CX, DY = Y - CY;
  const double Dist = std::hypot(DX, DY);
  if (Dist > R) return 0.0;
  // Adding a quarter turn makes screen-up (negative DY) angle 0. There Sector is 0 and Edge
  // reaches R, so one point of the star faces up.
  const double Angle = std::atan2(DY, DX) + 1.5707963;
  // Adding 100 whole sectors keeps fmod's argument positive. The result runs 0..1 across each of
  // the five 72-degree sectors.
  const double Sector = std::fmod(std::fabs(Angle) + 100 * 1.2566370614, 1.2566370614) / 1.2566370614;  // 0..1 per point
  // The edge radius is R at Sector 0 or 1 (a point) and 0.4 R at Sector 0.5 (a notch). The 2.5
  // power narrows the points.
  const double Edge = R * (0.4 + 0.6 * std::pow(std::fabs(Sector * 2.0 - 1.0), 2.5));
  return std::clamp((Edge - Dist) / 1.5, 0.0, 1.0);
}

double Disc(double X, double Y, double CX, double CY, double R) {
  return std::clamp((R - std::hypot(X - CX, Y - CY)) / 1.5, 0.0, 1.0);
}

}  // namespace

TPicture DrawArt(const TArtStyle& AStyle, int AWidth, int AHeight, bool ABackground) {
  TPicture Pic{AWidth, AHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(AWidth) * AHeight * 3)};
  const TColor Top = Unpack(AStyle.Top), Bottom = Unpack(AStyle.Bottom), Accent = Unpack(AStyle.Accent);
  // Shape sizes scale with the shorter side, so square covers and wide backgrounds keep the same
  // proportions.
  const double S = std::min(AWidth, AHeight);
  // Motif shapes placed from a fixed seed so the pictures never change between runs.
  TRandom Random(static_cast<std::uint64_t>(AStyle.Motif) * 977 + 13);
  struct TShape {
    double X, Y, R;
  };
  std::vector<TShape> Shapes;
  // Places 14 small shapes in the upper 60% of the picture, with radius 1.5% to 4.5% of S. The
  // order of the Uniform calls fixes the layout. Only the Stars motif reads Shapes.
  for (int i = 0; i < 14; ++i)
    Shapes.push_back({Random.Uniform() * AWidth, Random.Uniform() * AHeight * 0.6, S * (0.015 + 0.03 * Random.Uniform())});
  Shapes.push_back({AWidth * 0.68, AHeight * 0.3, S * 0.16});  // the big one
  const double Dim = ABackground ? 0.45 : 1.0;

  for (int y = 0; y < AHeight; ++y)
    for (int x = 0; x < AWidth; ++x) {
      // The max with 1 avoids dividing by zero when the picture has a single row.
      const double V = static_cast<double>(y) / std::max(1, AHeight - 1);
      TColor C = Lerp(Top, Bottom, V);
      // A soft vignette keeps the edges darker.
      const double DX = (x - AWidth * 0.5) / AWidth, DY = (y - AHeight * 0.5) / AHeight;
      const double Vignette = 1.0 - 0.6 * (DX * DX + DY * DY);
      double Mark = 0;
      switch (AStyle.Motif) {
        case TArtMotif::Stars:
          for (const TShape& Sh : Shapes) Mark = std::max(Mark, Star(x, y, Sh.X, Sh.Y, Sh.R));
          break;
        case TArtMotif::Stripes: {
          const double Band = std::sin((x + y * 0.6) / S * 18.0);
          C = Lerp(C, Accent, Band > 0.7 ? 0.25 : 0.0);
          // Draws a ring (a disc of radius 0.2 S minus one of 0.15 S) beside a star. The max keeps
          // whichever covers the pixel more.
          Mark = std::max(Disc(x, y, AWidth * 0.3, AHeight * 0.62, S * 0.2) - Disc(x, y, AWidth * 0.3, AHeight * 0.62, S * 0.15),
                          Star(x, y, AWidth * 0.7, AHeight * 0.35, S * 0.14));
          break;
        }
        case TArtMotif::Sunrise: {
          const double Hill = AHeight * (0.72 + 0.06 * std::sin(x / S * 5.0));
          // The sun disc is centred on the mean hill line and cut off below the actual hill, so
          // only its upper part shows.
          Mark = Disc(x, y, AWidth * 0.5, AHeight * 0.72, S * 0.22) * (y < Hill ? 1.0 : 0.0);
          const double Ray = std::sin(std::atan2(y - AHeight * 0.72, x - AWidth * 0.5) * 14.0);
          if (y < Hill && Ray > 0.6) C = Lerp(C, Accent, 0.15);
          // Below the hill, pixels turn mostly dark green and get no ray tint.
          if (y >= Hill) C = Lerp(C, TColor{0.05, 0.12, 0.08}, 0.8);
          break;
        }
      }
      C = Lerp(C, Accent, Mark);
      const std::size_t P = (static_cast<std::size_t>(y) * AWidth + x) * 3;
      // Vignette and Dim multiply the final colour, so the accent marks are darkened too. The
      // clamp keeps each channel within a byte.
      Pic.Pixels[P] = static_cast<std::uint8_t>(std::clamp(C.R * Vignette * Dim * 255.0, 0.0, 255.0));
      Pic.Pixels[P + 1] = static_cast<std::uint8_t>(std::clamp(C.G * Vignette * Dim * 255.0, 0.0, 255.0));
      Pic.Pixels[P + 2] = static_cast<std::uint8_t>(std::clamp(C.B * Vignette * Dim * 255.0, 0.0, 255.0));
    }
  return Pic;
}

}  // namespace cantovo::songsynth

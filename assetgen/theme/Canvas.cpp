/*
 * Implements the float canvas. Fill visits every pixel centre, turns the shape's signed distance
 * into a coverage between 0 and 1, and blends the paint over the stored straight-alpha colour;
 * Stroke and the colour-only Fill both work through it. The distance functions below describe the
 * shapes, Glyphs feeds GlyphDistance, and Image turns the floats into 8-bit RGB or RGBA at the
 * end.
 */
#include "assetgen/theme/Canvas.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <map>

namespace {

// Clamps to 0..1 first, so out-of-range paint saturates instead of wrapping.
std::uint8_t Byte(float V) { return static_cast<std::uint8_t>(std::lround(std::clamp(V, 0.0f, 1.0f) * 255.0f)); }

// Rows of 5 dots, top to bottom, for the few characters the key caps need.
const std::map<char, std::array<const char*, 7>>& Glyphs() {
  // Built once on first use; a character missing from it draws nothing.
  static const std::map<char, std::array<const char*, 7>> Table = {
      {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
      {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
      {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
      {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
      {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
      {'-', {"     ", "     ", "     ", " ### ", "     ", "     ", "     "}},
  };
  return Table;
}

}  // namespace

TPaint Rgb(std::uint32_t AHex, float AAlpha) {
  // Channels are taken from bits 16, 8 and 0 and scaled to 0..1; any bits above 24 are ignored.
  return {((AHex >> 16) & 255) / 255.0f, ((AHex >> 8) & 255) / 255.0f, (AHex & 255) / 255.0f, AAlpha};
}

TPaint Mix(const TPaint& A, const TPaint& B, float AT) {
  const float T = std::clamp(AT, 0.0f, 1.0f);
  return {A.R + (B.R - A.R) * T, A.G + (B.G - A.G) * T, A.B + (B.B - A.B) * T, A.A + (B.A - A.A) * T};
}

TCanvas::TCanvas(int AWidth, int AHeight)
    : FWidth(AWidth), FHeight(AHeight), FPixels(static_cast<std::size_t>(AWidth) * AHeight, TPaint{0, 0, 0, 0}) {}

void TCanvas::Fill(const std::function<float(float, float)>& ADistance,
                   const std::function<TPaint(float, float)>& APaint) {
  for (int Y = 0; Y < FHeight; ++Y)
    for (int X = 0; X < FWidth; ++X) {
      const float PX = X + 0.5f, PY = Y + 0.5f;
      // Coverage spans half a pixel on each side of the outline: a distance of -0.2 gives 0.7, 0.5
      // or more gives nothing, and -0.5 or less gives full cover. A constant -1 therefore fills
      // the whole canvas.
      const float Coverage = std::clamp(0.5f - ADistance(PX, PY), 0.0f, 1.0f);
      if (Coverage <= 0) continue;
      const TPaint Src = APaint(PX, PY);
      TPaint& Dst = FPixels[static_cast<std::size_t>(Y) * FWidth + X];
      // Straight alpha "over".
      const float SA = Src.A * Coverage;
      // Example: opaque paint at coverage 0.5 over an opaque pixel gives SA 0.5, OutA 1 and a
      // colour halfway between the two.
      const float OutA = SA + Dst.A * (1 - SA);
      // Guards the divisions below when both the paint and the pixel are fully transparent.
      if (OutA <= 0) continue;
      Dst.R = (Src.R * SA + Dst.R * Dst.A * (1 - SA)) / OutA;
      Dst.G = (Src.G * SA + Dst.G * Dst.A * (1 - SA)) / OutA;
      Dst.B = (Src.B * SA + Dst.B * Dst.A * (1 - SA)) / OutA;
      Dst.A = OutA;
    }
}

void TCanvas::Fill(const std::function<float(float, float)>& ADistance, const TPaint& APaint) {
  Fill(ADistance, [&](float, float) { return APaint; });
}

void TCanvas::Stroke(const std::function<float(float, float)>& ADistance, float AWidth, const TPaint& APaint) {
  Fill(
      [&](float X, float Y) {
        const float D = ADistance(X, Y);
        // Keeps only the part within AWidth inside the outline: with AWidth 3, D -1 gives -1
        // (painted) and D -4 gives 1 (not painted).
        return std::max(D, -D - AWidth);
      },
      APaint);
}

TImage TCanvas::Image(bool AAlpha) const {
  TImage Out = TImage::Blank(FWidth, FHeight, AAlpha ? 4 : 3);
  for (int Y = 0; Y < FHeight; ++Y)
    for (int X = 0; X < FWidth; ++X) {
      const TPaint& P = FPixels[static_cast<std::size_t>(Y) * FWidth + X];
      std::uint8_t* D = Out.Pixel(X, Y);
      // Opaque pictures show their colour on black where nothing was painted.
      const float K = AAlpha ? 1.0f : P.A;
      D[0] = Byte(P.R * K);
      D[1] = Byte(P.G * K);
      D[2] = Byte(P.B * K);
      if (AAlpha) D[3] = P.A > 0 ? Byte(P.A) : 0;
      // Fully transparent pixels keep no colour, so the files compress and compare simply.
      if (AAlpha && D[3] == 0) D[0] = D[1] = D[2] = 0;
    }
  return Out;
}

float RoundRectDistance(float X, float Y, float X0, float Y0, float X1, float Y1, float ARadius) {
  const float CX = (X0 + X1) / 2, CY = (Y0 + Y1) / 2;
  // Half sizes of the inner box whose corners are then rounded outward by ARadius.
  const float HX = (X1 - X0) / 2 - ARadius, HY = (Y1 - Y0) / 2 - ARadius;
  const float QX = std::fabs(X - CX) - HX, QY = std::fabs(Y - CY) - HY;
  const float Outside = std::hypot(std::max(QX, 0.0f), std::max(QY, 0.0f));
  // Example: for a box from 0 to 10 with radius 2, the point (5, 5) gives QX and QY of -3 and
  // Outside 0, so the result is -3 - 2 = -5, the distance to the nearest edge.
  return Outside + std::min(std::max(QX, QY), 0.0f) - ARadius;
}

float CircleDistance(float X, float Y, float CX, float CY, float ARadius) {
  return std::hypot(X - CX, Y - CY) - ARadius;
}

float SegmentDistance(float X, float Y, float AX, float AY, float BX, float BY, float AHalfWidth) {
  const float DX = BX - AX, DY = BY - AY;
  const float Length2 = DX * DX + DY * DY;
  // T is the projection of the point onto the segment, clamped to its ends; a zero-length segment
  // uses point A, which makes a disc.
  const float T = Length2 > 0 ? std::clamp(((X - AX) * DX + (Y - AY) * DY) / Length2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(X - (AX + T * DX), Y - (AY + T * DY)) - AHalfWidth;
}

float PolygonDistance(float X, float Y, const std::vector<std::pair<float, float>>& APoints) {
  float Best = 1e30f;
  bool Inside = false;
  const std::size_t N = APoints.size();
  // J trails I, so each pass checks the edge from the previous point, and the first pass closes
  // the polygon back to the last point.
  for (std::size_t I = 0, J = N - 1; I < N; J = I++) {
    const auto [XI, YI] = APoints[I];
    const auto [XJ, YJ] = APoints[J];
    Best = std::min(Best, SegmentDistance(X, Y, XI, YI, XJ, YJ, 0));
    // Even-odd crossing test: a ray running right from the point toggles Inside at each edge it
    // crosses.
    if ((YI > Y) != (YJ > Y) && X < (XJ - XI) * (Y - YI) / (YJ - YI) + XI) Inside = !Inside;
  }
  return Inside ? -Best : Best;
}

float GlyphDistance(float X, float Y, const std::string& AText, float X0, float Y0, float AScale) {
  float Best = 1e30f;
  float Left = X0;
  for (const char C : AText) {
    const auto It = Glyphs().find(C);
    if (It != Glyphs().end())
      for (int Row = 0; Row < 7; ++Row)
        for (int Col = 0; Col < 5; ++Col)
          if (It->second[Row][Col] == '#') {
            const float DX0 = Left + Col * AScale, DY0 = Y0 + Row * AScale;
            // Each dot is an AScale square with corners rounded by a fifth of its size; the glyph
            // is the union (minimum) of its dots.
            Best = std::min(Best, RoundRectDistance(X, Y, DX0, DY0, DX0 + AScale, DY0 + AScale, AScale * 0.2f));
          }
    // The advance is 6 dots: 5 for the glyph and one blank column, taken even for characters that
    // draw nothing.
    Left += 6 * AScale;
  }
  return Best;
}

float GlyphWidth(const std::string& AText, float AScale) {
  // The trailing gap is dropped: "F2" at scale 4.5 is 11 * 4.5 = 49.5 wide.
  return AText.empty() ? 0 : (6 * static_cast<float>(AText.size()) - 1) * AScale;
}

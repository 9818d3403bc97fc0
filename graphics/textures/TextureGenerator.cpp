/*
 * Draws a fixed set of named textures into an RGBA canvas in code, without reading any file.
 * TTextureCanvas offers pixel writes clipped to the canvas, fills, gradients, frames, anti-aliased
 * round corners and shaded edges. GenerateTexture picks the size from the lower-cased name and
 * draws that texture. It then wraps the pixels in a TTextureEntry whose full size equals its image
 * size. For two of the names it runs a colour pass of FTextureProcessorManager after copying
 * FSelColorHSL into it.
 */
#include "graphics/textures/TextureGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Profiler.h"

namespace {

using TColor4 = TTextureCanvas::TColor4;

// Rounds to the nearest value. Example: A 160, B 96 and F 0.5 give 128. The bytes are promoted to
// int, so a negative B - A works.
std::uint8_t Lerp(std::uint8_t A, std::uint8_t B, double F) {
  return static_cast<std::uint8_t>(std::nearbyint(A + (B - A) * F));
}

TColor4 Mix(TColor4 A, TColor4 B, double F) {
  return {Lerp(A.R, B.R, F), Lerp(A.G, B.G, F), Lerp(A.B, B.B, F), Lerp(A.A, B.A, F)};
}

// Returns -1, 0 or 1.
int Sign(int A) { return (A > 0) - (A < 0); }

constexpr TColor4 White{255, 255, 255, 255};

// The bottom row stops at 479 and the right column at 223. This leaves the bottom-right 32 x 32
// block to RoundCorner, because 479 + 32 = 511 and 223 + 32 = 255.
void DrawPopupFrame(TTextureCanvas& C) {
  C.HLine(0, 511, 0, White);
  C.HLine(0, 479, 255, White);
  C.VLine(0, 0, 255, White);
  C.VLine(511, 0, 223, White);
  C.RoundCorner(479, 223, 32);
}

}  // namespace

// The canvas starts as transparent black.
TTextureCanvas::TTextureCanvas(int AWidth, int AHeight)
    : FWidth(AWidth), FHeight(AHeight), FData(static_cast<std::size_t>(AWidth) * AHeight * 4, 0) {}

void TTextureCanvas::Put(int X, int Y, TColor4 C) {
  // Writes outside the canvas are dropped. This lets callers pass ranges that run past the edges,
  // such as thick frames and outer shading.
  if (!Inside(X, Y)) return;
  std::uint8_t* P = At(X, Y);
  P[0] = C.R;
  P[1] = C.G;
  P[2] = C.B;
  P[3] = C.A;
}

// Both ranges include their ends. The arguments are X1, X2, Y1, Y2, which differs from FrameRect's
// X1, Y1, X2, Y2.
void TTextureCanvas::FillRect(int X1, int X2, int Y1, int Y2, TColor4 C) {
  for (int Y = Y1; Y <= Y2; ++Y)
    for (int X = X1; X <= X2; ++X) Put(X, Y, C);
}

void TTextureCanvas::GradientH(int X1, int X2, int Y1, int Y2, TColor4 C1, TColor4 C2) {
  for (int X = X1; X <= X2; ++X) {
    // The first column gets C1 and the last gets C2; a single column gets C1. Example: columns 1
    // to 510 mix by (X - 1) / 509.
    const TColor4 C = X2 == X1 ? C1 : Mix(C1, C2, static_cast<double>(X - X1) / (X2 - X1));
    for (int Y = Y1; Y <= Y2; ++Y) Put(X, Y, C);
  }
}

void TTextureCanvas::GradientV(int X1, int X2, int Y1, int Y2, TColor4 C1, TColor4 C2) {
  for (int Y = Y1; Y <= Y2; ++Y) {
    const TColor4 C = Y2 == Y1 ? C1 : Mix(C1, C2, static_cast<double>(Y - Y1) / (Y2 - Y1));
    for (int X = X1; X <= X2; ++X) Put(X, Y, C);
  }
}

// Thickness grows outward from the given edges. Example: T = 2 adds one pixel outside each edge,
// with the edge lines themselves included.
void TTextureCanvas::FrameRect(int X1, int Y1, int X2, int Y2, int T, TColor4 C) {
  FillRect(X1 - (T - 1), X2 + (T - 1), Y1 - (T - 1), Y1, C);
  FillRect(X1 - (T - 1), X2 + (T - 1), Y2, Y2 + (T - 1), C);
  FillRect(X1 - (T - 1), X1, Y1, Y2, C);
  FillRect(X2, X2 + (T - 1), Y1, Y2, C);
}

// Works on the area right of and below (X, Y), using each pixel's distance D from that point.
// Pixels at or beyond radius R become white with alpha 255 * (1 - |D - R|), so they are clear
// beyond R + 1. Pixels within one pixel inside the radius blend toward opaque white, and deeper
// pixels keep their colour. Example with R 32: D 32 gives alpha 255, and D 32.5 gives alpha 128.
void TTextureCanvas::RoundCorner(int X, int Y, int R) {
  for (int J = 0; Y + J < FHeight; ++J)
    for (int I = 0; X + I < FWidth; ++I) {
      // This guards against a negative X or Y; the loop bounds only cap the far side.
      if (!Inside(X + I, Y + J)) continue;
      const double D = std::sqrt(static_cast<double>(I * I + J * J));
      const double W = std::max(0.0, 1.0 - std::fabs(D - R));
      std::uint8_t* P = At(X + I, Y + J);
      if (D >= R) {
        P[0] = P[1] = P[2] = 255;
        P[3] = static_cast<std::uint8_t>(std::nearbyint(W * 255));
      } else if (D >= R - 1) {
        for (int K = 0; K < 4; ++K) P[K] = static_cast<std::uint8_t>(std::nearbyint(P[K] + (255 - P[K]) * W));
      }
    }
}

// Draws the line, then an inner band of |AInner| rows at Y + K on the side given by AInner's sign.
// The band takes colour C and scales each pixel's existing alpha by K / (AInner + sign). Example:
// AInner 10 keeps 1/11 of the alpha next to the line and 10/11 at row 10. Then the outer band of
// |AOuter| rows at Y - K is written, each row one pixel longer at both ends, with alpha C.A * (1 -
// K / (AOuter + sign)). Example: AOuter 3 gives 0.75, 0.5 and 0.25.
void TTextureCanvas::ShadedHLine(int X1, int X2, int Y, TColor4 C, int AInner, int AOuter) {
  HLine(X1, X2, Y, C);
  for (int K = std::min(AInner, Sign(AInner)); K <= std::max(AInner, Sign(AInner)); ++K)
    for (int X = X1 + 1; X <= X2 - 1; ++X) {
      // An AInner of 0 would divide by zero, so it draws no band.
      if (!Inside(X, Y + K) || AInner + Sign(AInner) == 0) continue;
      const std::uint8_t A = At(X, Y + K)[3];
      Put(X, Y + K, {C.R, C.G, C.B,
                     static_cast<std::uint8_t>(std::nearbyint(static_cast<double>(K) / (AInner + Sign(AInner)) * A))});
    }
  for (int K = std::min(AOuter, Sign(AOuter)); K <= std::max(AOuter, Sign(AOuter)); ++K) {
    if (AOuter + Sign(AOuter) == 0) continue;
    const double F = 1.0 - static_cast<double>(K) / (AOuter + Sign(AOuter));
    for (int X = X1 - std::abs(K); X <= X2 + std::abs(K); ++X)
      Put(X, Y - K, {C.R, C.G, C.B, static_cast<std::uint8_t>(std::nearbyint(F * C.A))});
  }
}

// The vertical counterpart uses the same ramps. The inner band covers columns X + K along Y1 + 1
// to Y2 - 1, and the outer band, also at X + K, is lengthened by |K| at both ends.
void TTextureCanvas::ShadedVLine(int X, int Y1, int Y2, TColor4 C, int AInner, int AOuter) {
  VLine(X, Y1, Y2, C);
  for (int K = std::min(AInner, Sign(AInner)); K <= std::max(AInner, Sign(AInner)); ++K)
    for (int Y = Y1 + 1; Y <= Y2 - 1; ++Y) {
      if (!Inside(X + K, Y) || AInner + Sign(AInner) == 0) continue;
      const std::uint8_t A = At(X + K, Y)[3];
      Put(X + K, Y, {C.R, C.G, C.B,
                     static_cast<std::uint8_t>(std::nearbyint(static_cast<double>(K) / (AInner + Sign(AInner)) * A))});
    }
  for (int K = std::min(AOuter, Sign(AOuter)); K <= std::max(AOuter, Sign(AOuter)); ++K) {
    if (AOuter + Sign(AOuter) == 0) continue;
    const double F = 1.0 - static_cast<double>(K) / (AOuter + Sign(AOuter));
    for (int Y = Y1 - std::abs(K); Y <= Y2 + std::abs(K); ++Y)
      Put(X + K, Y, {C.R, C.G, C.B, static_cast<std::uint8_t>(std::nearbyint(F * C.A))});
  }
}

// The match ignores case; only these seven names are generated.
bool TTextureGenerator::IsGeneratedName(const std::string& ATextureName) {
  const std::string Name = LowerAscii(ATextureName);
  for (const char* Known :
       {"popupform", "popupform2", "popupsongmenubg", "button", "songselectioninfo", "songselectionbg", "singline"})
    if (Name == Known) return true;
  return false;
}

// Any other name returns nullptr before a profiler event is opened.
std::unique_ptr<TTextureEntry> TTextureGenerator::GenerateTexture(const std::string& ATextureName) {
  if (!IsGeneratedName(ATextureName)) return nullptr;
  const std::string Name = LowerAscii(ATextureName);
  Profiler().Event("TTextureGenerator.GenerateTexture", petBegin, ptGraphics, 0, Name);
  Log.Debug("TTextureGenerator.GenerateTexture", " texname=" + ATextureName);
  // Every size here is a power of two, so the entry needs no padding.
  int W = 256, H = 256;
  if (Name == "popupform" || Name == "popupform2") W = 512;
  if (Name == "button") H = 128;
  if (Name == "songselectioninfo") W = 512, H = 1024;
  if (Name == "songselectionbg") W = 2048, H = 1024;
  if (Name == "singline") W = 1024, H = 16;
  TTextureCanvas C(W, H);
  bool Colour = false, Colour2 = false;
  if (Name == "popupform") {
    // A header band with alpha 224 and a body with alpha 192, separated by the white row 51.
    C.FillRect(1, 510, 1, 50, {0, 0, 0, 224});
    C.FillRect(1, 510, 52, 254, {0, 0, 0, 192});
    C.HLine(0, 511, 51, White);
    DrawPopupFrame(C);
  } else if (Name == "popupform2") {
    // The header fades from grey 160 to grey 96 and the body from 192 to 128, both across X.
    C.GradientH(1, 510, 1, 40, {160, 160, 160, 224}, {96, 96, 96, 224});
    C.GradientH(1, 511, 42, 254, {192, 192, 192, 224}, {128, 128, 128, 224});
    C.HLine(0, 511, 41, White);
    DrawPopupFrame(C);
  } else if (Name == "popupsongmenubg") {
    C.FillRect(0, 255, 0, 255, {192, 192, 192, 224});
    C.HLine(0, 255, 0, White);
    C.HLine(0, 255, 255, White);
    C.VLine(0, 0, 255, White);
    C.VLine(255, 0, 255, White);
  } else if (Name == "button") {
    // The whole button starts as clear white. The body is inset 3 pixels at alpha 192, then its
    // edges are shaded.
    C.FillRect(0, 255, 0, 127, {255, 255, 255, 0});
    C.FillRect(3, 252, 3, 124, {255, 255, 255, 192});
    C.ShadedHLine(3, 252, 3, White, 10, 3);
    C.ShadedHLine(3, 252, 124, White, -2, -3);
    C.ShadedVLine(3, 3, 124, White, 7, 3);
    C.ShadedVLine(252, 3, 124, White, -3, -3);
  } else if (Name == "songselectioninfo") {
    // Vertical bands alternate between the dim D and the brighter E. The boundary rows 128, 384,
    // 576 and 768 are drawn twice, and the later gradient wins, so each band starts with the
    // colour the previous one ended on.
    const TColor4 D{128, 0, 0, 64}, E{255, 32, 32, 96};
    C.GradientV(0, 511, 0, 128, D, E);
    C.GradientV(0, 511, 128, 384, E, D);
    C.GradientV(0, 511, 384, 576, D, E);
    C.GradientV(0, 511, 576, 768, E, E);
    C.GradientV(0, 511, 768, 1023, E, D);
    // The inner area is made fully clear (alpha 0), then the bright side columns, the top and
    // bottom rows and a 2-pixel frame around the clear area are drawn.
    C.FillRect(14, 497, 14, 498, {255, 128, 128, 0});
    C.GradientV(0, 1, 0, 1023, {255, 160, 160, 160}, {255, 128, 128, 64});
    C.GradientV(510, 511, 0, 1023, {255, 160, 160, 160}, {255, 128, 128, 64});
    C.FillRect(0, 511, 0, 1, {255, 160, 160, 160});
    C.FillRect(0, 511, 1022, 1023, {255, 128, 128, 64});
    C.FrameRect(13, 13, 498, 499, 2, {255, 160, 160, 160});
    Colour = true;
  } else if (Name == "songselectionbg") {
    C.GradientV(0, 2047, 0, 1023, {255, 128, 128, 64}, {255, 0, 0, 64});
    C.GradientV(0, 1, 0, 1023, {255, 160, 160, 160}, {255, 128, 128, 0});
    C.GradientV(2046, 2047, 0, 1023, {255, 160, 160, 160}, {255, 128, 128, 0});
    C.FillRect(0, 2047, 0, 1, {255, 160, 160, 160});
    // Exactly one of the two colour passes runs, chosen by NewProcessor.
    Colour = !NewProcessor;
    Colour2 = NewProcessor;
  } else {  // singline: a soft bar, brightest in the middle
    // Alpha is the product of a row factor and a column factor, each 0.2 at the edges and near 1
    // in the middle. Example: a corner gets 0.2 * 0.2 * 255 = 10, and row 7 at column 511 gets
    // about 244.
    for (int I = 0; I < H; ++I)
      for (int J = 0; J < W; ++J) {
        const double Row = (1 - std::fabs(1 - 2.0 * I / 15)) * 0.8 + 0.2;
        const double Col = (1 - std::fabs(1 - 2.0 * J / 1023)) * 0.8 + 0.2;
        std::uint8_t* P = C.At(J, I);
        P[0] = P[1] = P[2] = 255;
        P[3] = static_cast<std::uint8_t>(std::nearbyint(Row * Col * 255));
      }
  }
  auto Entry = std::make_unique<TTextureEntry>();
  Entry->Name = Name;
  Entry->DrawObject.Name = Name;
  // The full size equals the image size, so TexW() and TexH() are 1.
  Entry->TexWPix = Entry->TexWFullPix = W;
  Entry->TexHPix = Entry->TexHFullPix = H;
  Entry->DrawObject.TexWPix = W;
  Entry->DrawObject.TexHPix = H;
  Entry->BytesPerPixel = 4;
  Entry->Data = std::move(C.Data());
  // This is copied on every call, also for names that get no colour pass.
  FTextureProcessorManager.SelColorHSL = FSelColorHSL;
  if (Colour) FTextureProcessorManager.GenProcessRGBAColored(*Entry);
  if (Colour2) FTextureProcessorManager.GenProcessRGBAColoredNew2(*Entry);
  // This closes the begin event opened after the name check, so every begin event has a matching
  // end.
  Profiler().Event("TTextureGenerator.GenerateTexture", petEnd, ptGraphics);
  return Entry;
}

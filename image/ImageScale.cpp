/*
 * Resamples images with an area-weighted box filter and builds cover thumbnails from it. Spans
 * maps each target row or column to the source pixels it covers with fractional edge weights,
 * Weight reads those weights back, and ScaleBox multiplies a row weight by a column weight and
 * averages. CoverThumbnail converts to RGB and may crop columns before scaling.
 */
#include "image/ImageScale.h"

#include <algorithm>
#include <cmath>

namespace {
// The source span [AStart, AEnd) of one target cell, split into whole source pixels with
// their covered fractions. Reused for rows and columns.
struct TSpan {
  int First = 0;
  int Last = 0;  // inclusive
  double FirstWeight = 1;
  double LastWeight = 1;
};

std::vector<TSpan> Spans(int ASourceSize, int ATargetSize) {
  std::vector<TSpan> Result(static_cast<std::size_t>(ATargetSize));
  // Source pixels per target pixel: above 1 when shrinking, below 1 when enlarging.
  const double Step = static_cast<double>(ASourceSize) / ATargetSize;
  for (int I = 0; I < ATargetSize; ++I) {
    const double Start = I * Step;
    const double End = std::min<double>((I + 1) * Step, ASourceSize);
    TSpan& S = Result[static_cast<std::size_t>(I)];
    S.First = std::min(static_cast<int>(Start), ASourceSize - 1);
    // Example: source 5, target 2 gives Step 2.5; cell 0 spans [0, 2.5), so First 0, Last 2,
    // FirstWeight 1 and LastWeight 0.5, and cell 1 spans [2.5, 5), so First 2, Last 4, FirstWeight
    // 0.5 and LastWeight 1.
    S.Last = std::max(S.First, std::min(static_cast<int>(std::ceil(End)) - 1, ASourceSize - 1));
    if (S.First == S.Last) {
      // Enlarging puts a cell inside one source pixel: source 2, target 5 gives cell 1 the span
      // [0.4, 0.8), weight 0.4.
      S.FirstWeight = S.LastWeight = End - Start;
    } else {
      S.FirstWeight = (S.First + 1) - Start;
      S.LastWeight = End - S.Last;
    }
  }
  return Result;
}

// A one-pixel span has equal first and last weights, so returning FirstWeight is still correct.
double Weight(const TSpan& ASpan, int AIndex) {
  if (AIndex == ASpan.First) return ASpan.FirstWeight;
  if (AIndex == ASpan.Last) return ASpan.LastWeight;
  return 1.0;
}
}  // namespace

bool IsPowerOfTwo(int AValue) { return AValue > 0 && (AValue & (AValue - 1)) == 0; }

TImage ScaleBox(const TImage& ASource, int AWidth, int AHeight) {
  if (ASource.Empty() || AWidth < 1 || AHeight < 1) return TImage{};
  const int C = ASource.Channels;
  TImage Out = TImage::Blank(AWidth, AHeight, C);
  const std::vector<TSpan> Columns = Spans(ASource.Width, AWidth);
  const std::vector<TSpan> Rows = Spans(ASource.Height, AHeight);
  std::vector<double> Sum(static_cast<std::size_t>(C));
  for (int Y = 0; Y < AHeight; ++Y) {
    const TSpan& Row = Rows[static_cast<std::size_t>(Y)];
    for (int X = 0; X < AWidth; ++X) {
      const TSpan& Column = Columns[static_cast<std::size_t>(X)];
      std::fill(Sum.begin(), Sum.end(), 0.0);
      double Area = 0;
      for (int SY = Row.First; SY <= Row.Last; ++SY) {
        const double WY = Weight(Row, SY);
        for (int SX = Column.First; SX <= Column.Last; ++SX) {
          const double W = WY * Weight(Column, SX);
          const std::uint8_t* P = ASource.Pixel(SX, SY);
          for (int K = 0; K < C; ++K) Sum[static_cast<std::size_t>(K)] += W * P[K];
          Area += W;
        }
      }
      std::uint8_t* D = Out.Pixel(X, Y);
      for (int K = 0; K < C; ++K)
        D[K] = static_cast<std::uint8_t>(std::clamp(std::nearbyint(Sum[static_cast<std::size_t>(K)] / Area), 0.0, 255.0));
    }
  }
  return Out;
}

TImage CoverThumbnail(const TImage& ASource, int AWidth, int AHeight) {
  if (ASource.Empty()) return TImage{};
  const TImage Rgb = ConvertChannels(ASource, 3);
  const int W4 = (Rgb.Width / 4) * 4;
  if ((IsPowerOfTwo(Rgb.Width) && IsPowerOfTwo(Rgb.Height)) || W4 == 0 || W4 == Rgb.Width)
    return ScaleBox(Rgb, AWidth, AHeight);
  // Example: width 10 gives W4 8 and FirstColumn 1, so source columns 1 to 8 are copied.
  const int FirstColumn = (Rgb.Width / 2) % 2;
  TImage Cropped = TImage::Blank(W4, Rgb.Height, 3);
  for (int Y = 0; Y < Rgb.Height; ++Y)
    std::copy_n(Rgb.Pixel(FirstColumn, Y), Cropped.RowBytes(), Cropped.Pixel(0, Y));
  return ScaleBox(Cropped, AWidth, AHeight);
}

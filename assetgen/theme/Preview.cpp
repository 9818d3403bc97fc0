/*
 * Lays every picture of the model out on an 8-column checkerboard of 120-pixel cells, one per cell
 * in model order. Each picture is shrunk (never enlarged) to leave a 4-pixel margin, centred in
 * its cell and blended over the dark ground by its alpha. PNG pictures other than SongCover are
 * multiplied by a blue tint, and the rest keep their own colours.
 */
#include "assetgen/theme/Preview.h"

#include <algorithm>
#include <cmath>

#include "image/ImageScale.h"

TImage DrawPreviewSheet(const TThemeModel& AModel) {
  constexpr int Cell = 120, Columns = 8;
  const auto& Pictures = AModel.Pictures();
  // Rounds up so a partly filled last row still gets cells: 17 pictures give 3 rows.
  const int Rows = static_cast<int>((Pictures.size() + Columns - 1) / Columns);
  TImage Sheet = TImage::Blank(Cell * Columns, Cell * Rows, 3);
  for (int Y = 0; Y < Sheet.Height; ++Y)
    for (int X = 0; X < Sheet.Width; ++X) {
      std::uint8_t* P = Sheet.Pixel(X, Y);
      // Cells whose column and row indices add to an odd number get the darker shade, giving the
      // checkerboard.
      const bool Odd = ((X / Cell) + (Y / Cell)) % 2;
      P[0] = Odd ? 20 : 28, P[1] = Odd ? 26 : 36, P[2] = Odd ? 42 : 54;
    }
  for (std::size_t I = 0; I < Pictures.size(); ++I) {
    const TImage Picture = ConvertChannels(Pictures[I].Draw(), 4);
    // A 800 x 600 background gets 112 / 800 = 0.14 and becomes 112 x 84, while a 64 x 64 icon
    // keeps scale 1.
    const float Scale = std::min(1.0f, (Cell - 8.0f) / std::max(Picture.Width, Picture.Height));
    const int W = std::max(1, static_cast<int>(Picture.Width * Scale)),
              H = std::max(1, static_cast<int>(Picture.Height * Scale));
    const TImage Small = ScaleBox(Picture, W, H);
    const int X0 = static_cast<int>(I % Columns) * Cell + (Cell - W) / 2,
              Y0 = static_cast<int>(I / Columns) * Cell + (Cell - H) / 2;
    // Plates and icons are white: show them in an accent blue as the theme would tint them.
    const bool Tinted = Pictures[I].Format == pfPng && Pictures[I].Name != "SongCover";
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) {
        const std::uint8_t* S = Small.Pixel(X, Y);
        std::uint8_t* D = Sheet.Pixel(X0 + X, Y0 + Y);
        const float A = S[3] / 255.0f;
        const float Tint[3] = {Tinted ? 0.45f : 1.0f, Tinted ? 0.65f : 1.0f, 1.0f};
        // Straight alpha blending: the tinted source is weighted by its alpha and the ground by
        // one minus it, then rounded to a byte.
        for (int C = 0; C < 3; ++C) D[C] = static_cast<std::uint8_t>(std::lround(S[C] * Tint[C] * A + D[C] * (1 - A)));
      }
  }
  return Sheet;
}

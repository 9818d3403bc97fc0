// Draws the note-lane textures of the default skin into a skin folder:
//   gen_skin_textures <skin folder>
// Each picture is written in the colour-encoded form its texture type reads:
//   GrayLeft/Mid/Right.bmp     "ba colored": red = shade (192 = the player colour), green = alpha
//   NoteBGLeft/Mid/Right.bmp   "ba colored simple": blue = intensity, green = alpha
//   NoteStar.jpg, LineBonus.jpg "font black": white where the picture is dark
//   NoteStarStrip.jpg          "font black": 16 frames of a four-point sparkle side by side,
//                              growing from frame 0 (dying) to frame 15 (new)
//   Ball.bmp                   "transparent": magenta is see-through
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "image/Image.h"

namespace {

namespace fs = std::filesystem;

float Clamp01(float V) { return std::clamp(V, 0.0f, 1.0f); }
std::uint8_t Byte(float V) { return static_cast<std::uint8_t>(std::lround(std::clamp(V, 0.0f, 255.0f))); }

// Signed distance to a horizontal pill from X0 to X1 (the centres of its round ends) at height
// CY with radius R; negative inside.
float PillDistance(float X, float Y, float X0, float X1, float CY, float R) {
  const float NX = std::clamp(X, X0, X1);
  return std::hypot(X - NX, Y - CY) - R;
}

TImage Draw(int W, int H, const std::function<void(float X, float Y, std::uint8_t* P)>& APixel) {
  TImage Image = TImage::Blank(W, H, 3);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) APixel(X + 0.5f, Y + 0.5f, Image.Pixel(X, Y));
  return Image;
}

// The note bar: a pill 64 x 32 whose left 16, middle 32 and right 16 columns are the three pieces.
void NoteBar(float X, float Y, std::uint8_t* P) {
  const float Coverage = Clamp01(0.5f - PillDistance(X, Y, 16, 48, 16, 15));
  P[0] = Byte(232 - 84 * (Y / 32));  // light at the top, darker at the bottom; 192 a little above the middle
  P[1] = Byte(255 * Coverage);
  P[2] = 0;
}

// The glow behind a note: full inside a thin core, fading out over 12 pixels.
void NoteGlow(float X, float Y, std::uint8_t* P) {
  const float D = PillDistance(X, Y, 16, 48, 16, 4);
  P[0] = 0;
  P[1] = Byte(255 * Clamp01(1 - D / 12) * Clamp01(1 - D / 12));
  P[2] = 255;
}

bool PointInStar(float X, float Y, float CX, float CY, float ROuter, float RInner) {
  // Five points, the first straight up; even-odd rule over the ten-corner outline.
  float PX[10], PY[10];
  for (int I = 0; I < 10; ++I) {
    const float A = static_cast<float>(-M_PI / 2 + I * M_PI / 5);
    const float R = I % 2 ? RInner : ROuter;
    PX[I] = CX + R * std::cos(A);
    PY[I] = CY + R * std::sin(A);
  }
  bool Inside = false;
  for (int I = 0, J = 9; I < 10; J = I++)
    if ((PY[I] > Y) != (PY[J] > Y) && X < (PX[J] - PX[I]) * (Y - PY[I]) / (PY[J] - PY[I]) + PX[I]) Inside = !Inside;
  return Inside;
}

// A four-point sparkle: thin arms along the axes and a round core. Symmetric under swapping
// x and y, so it looks the same whichever way the strip runs across a quad.
float Sparkle(float X, float Y, float CX, float CY, float R) {
  const float DX = std::fabs(X - CX) / R, DY = std::fabs(Y - CY) / R;
  const float Arms = Clamp01(1 - DX - 6 * DY) + Clamp01(1 - DY - 6 * DX);
  const float Core = Clamp01(1 - std::hypot(DX, DY) * 3.5f);
  return Clamp01(Arms + Core);
}

bool SaveBmp(const TImage& AImage, const fs::path& AFile) {
  TImage Copy = AImage;
  SDL_Surface* Surface = SDL_CreateRGBSurfaceWithFormatFrom(Copy.Pixels.data(), Copy.Width, Copy.Height, 24,
                                                            Copy.Width * 3, SDL_PIXELFORMAT_RGB24);
  const bool Ok = Surface && SDL_SaveBMP(Surface, AFile.string().c_str()) == 0;
  if (Surface) SDL_FreeSurface(Surface);
  return Ok;
}

bool SaveJpeg(const TImage& AImage, const fs::path& AFile) {
  const std::vector<std::uint8_t> Bytes = EncodeJPEG(AImage, 95);
  std::ofstream Out(AFile, std::ios::binary);
  Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
  return !Bytes.empty() && static_cast<bool>(Out);
}

TImage Columns(const TImage& ASource, int AFirst, int ACount) {
  TImage Out = TImage::Blank(ACount, ASource.Height, 3);
  for (int Y = 0; Y < ASource.Height; ++Y)
    std::copy_n(ASource.Pixel(AFirst, Y), ACount * 3, Out.Pixel(0, Y));
  return Out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_skin_textures <skin folder>\n");
    return 2;
  }
  const fs::path Folder = argv[1];
  std::error_code Error;
  fs::create_directories(Folder, Error);
  bool Ok = true;

  const TImage Bar = Draw(64, 32, NoteBar);
  const TImage Glow = Draw(64, 32, NoteGlow);
  Ok &= SaveBmp(Columns(Bar, 0, 16), Folder / "GrayLeft.bmp");
  Ok &= SaveBmp(Columns(Bar, 16, 32), Folder / "GrayMid.bmp");
  Ok &= SaveBmp(Columns(Bar, 48, 16), Folder / "GrayRight.bmp");
  Ok &= SaveBmp(Columns(Glow, 0, 16), Folder / "NoteBGLeft.bmp");
  Ok &= SaveBmp(Columns(Glow, 16, 32), Folder / "NoteBGMid.bmp");
  Ok &= SaveBmp(Columns(Glow, 48, 16), Folder / "NoteBGRight.bmp");

  // Dark shapes on white: the texture is white where the picture is dark.
  Ok &= SaveJpeg(Draw(64, 64,
                      [](float X, float Y, std::uint8_t* P) {
                        int Hits = 0;  // 4 x 4 samples for smooth edges
                        for (int I = 0; I < 4; ++I)
                          for (int J = 0; J < 4; ++J)
                            Hits += PointInStar(X - 0.5f + (I + 0.5f) / 4, Y - 0.5f + (J + 0.5f) / 4, 32, 33, 30, 12);
                        P[0] = P[1] = P[2] = Byte(255 - 255.0f * Hits / 16);
                      }),
                 Folder / "NoteStar.jpg");
  Ok &= SaveJpeg(Draw(1024, 64,
                      [](float X, float Y, std::uint8_t* P) {
                        const int Frame = static_cast<int>(X) / 64;
                        const float R = 30 * (0.3f + 0.7f * static_cast<float>(Frame) / 15);
                        const float CX = static_cast<float>(Frame) * 64 + 32;
                        float Sum = 0;  // 4 x 4 samples for smooth edges
                        for (int I = 0; I < 4; ++I)
                          for (int J = 0; J < 4; ++J)
                            Sum += Sparkle(X - 0.5f + (I + 0.5f) / 4, Y - 0.5f + (J + 0.5f) / 4, CX, 32, R);
                        P[0] = P[1] = P[2] = Byte(255 - 255.0f * Sum / 16);
                      }),
                 Folder / "NoteStarStrip.jpg");
  Ok &= SaveJpeg(Draw(256, 32,
                      [](float X, float Y, std::uint8_t* P) {
                        const float D = PillDistance(X, Y, 16, 240, 16, 14);
                        const float Body = Clamp01(0.5f - D) * (0.55f + 0.45f * (1 - Y / 32));
                        P[0] = P[1] = P[2] = Byte(255 - 255 * Body);
                      }),
                 Folder / "LineBonus.jpg");
  // A lit white ball on the magenta key colour, hard-edged so no magenta bleeds into it.
  Ok &= SaveBmp(Draw(32, 32,
                     [](float X, float Y, std::uint8_t* P) {
                       const float DX = (X - 16) / 14, DY = (Y - 16) / 14;
                       if (DX * DX + DY * DY > 1) {
                         P[0] = 255, P[1] = 0, P[2] = 255;
                         return;
                       }
                       const float Light = Clamp01(0.45f + 0.55f * (1 - std::hypot(DX + 0.35f, DY + 0.35f)));
                       P[0] = P[1] = P[2] = Byte(90 + 165 * Light);
                     }),
                Folder / "Ball.bmp");
  if (!Ok) {
    std::fprintf(stderr, "gen_skin_textures: could not write every file into %s\n", Folder.string().c_str());
    return 1;
  }
  return 0;
}

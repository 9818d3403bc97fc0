#include "app/platform/WindowIcon.h"

#include <algorithm>
#include <cmath>

namespace {

// Coverage of a shape edge at signed distance ADist (pixels, negative inside): a one-pixel ramp.
float Coverage(float ADist) { return std::clamp(0.5f - ADist, 0.0f, 1.0f); }

float Ellipse(float X, float Y, float CX, float CY, float RX, float RY) {
  const float DX = (X - CX) / RX, DY = (Y - CY) / RY;
  return (std::sqrt(DX * DX + DY * DY) - 1.0f) * std::min(RX, RY);
}

float Box(float X, float Y, float X0, float Y0, float X1, float Y1) {
  return std::max({X0 - X, X - X1, Y0 - Y, Y - Y1});
}

}  // namespace

std::vector<std::uint8_t> DrawWindowIcon(int ASize) {
  std::vector<std::uint8_t> Pixels(static_cast<std::size_t>(ASize) * ASize * 4, 0);
  const float S = static_cast<float>(ASize);
  for (int Y = 0; Y < ASize; ++Y)
    for (int X = 0; X < ASize; ++X) {
      const float PX = X + 0.5f, PY = Y + 0.5f;
      const float Disc = Coverage((std::hypot(PX - S / 2, PY - S / 2) - S * 0.47f));
      // An eighth note: slanted head, stem and flag.
      const float Head = Ellipse(PX, PY, S * 0.40f, S * 0.68f, S * 0.13f, S * 0.10f);
      const float Stem = Box(PX, PY, S * 0.48f, S * 0.20f, S * 0.54f, S * 0.68f);
      const float Flag = Box(PX, PY, S * 0.48f, S * 0.20f, S * 0.70f, S * 0.28f) +
                         std::max(0.0f, (PX - S * 0.54f) * 0.5f - (PY - S * 0.20f));
      const float Note = std::max({Coverage(Head), Coverage(Stem), Coverage(Flag)});
      // Blue disc, lighter towards the top, white note on it.
      const float Shade = 1.0f - 0.35f * (PY / S);
      const float R = 51 * Shade, G = 153 * Shade, B = 255 * Shade;
      std::uint8_t* P = &Pixels[(static_cast<std::size_t>(Y) * ASize + X) * 4];
      P[0] = static_cast<std::uint8_t>(R + (255 - R) * Note);
      P[1] = static_cast<std::uint8_t>(G + (255 - G) * Note);
      P[2] = static_cast<std::uint8_t>(B + (255 - B) * Note);
      P[3] = static_cast<std::uint8_t>(255 * Disc);
    }
  return Pixels;
}

std::vector<std::uint8_t> DrawToolsIcon(int ASize) {
  std::vector<std::uint8_t> Pixels = DrawWindowIcon(ASize);
  const float S = static_cast<float>(ASize);
  const float CX = S * 0.74f, CY = S * 0.74f;
  for (int Y = 0; Y < ASize; ++Y)
    for (int X = 0; X < ASize; ++X) {
      const float PX = X + 0.5f - CX, PY = Y + 0.5f - CY;
      const float R = std::hypot(PX, PY);
      const float Badge = Coverage(R - S * 0.25f);
      if (Badge <= 0.0f) continue;
      // A cog of eight teeth around a hole: the radius of its edge alternates with the angle.
      const float Teeth = std::cos(8.0f * std::atan2(PY, PX)) > 0.0f ? S * 0.17f : S * 0.13f;
      const float Cog = std::min(Coverage(R - Teeth), Coverage(S * 0.06f - R));
      const float BR = 255, BG = 140 + (255 - 140) * Cog, BB = 30 + (255 - 30) * Cog;
      std::uint8_t* P = &Pixels[(static_cast<std::size_t>(Y) * ASize + X) * 4];
      const float A = P[3] / 255.0f;
      // The badge over the disc; where the disc ends the badge alone decides the coverage.
      P[0] = static_cast<std::uint8_t>(P[0] * (1 - Badge) + BR * Badge);
      P[1] = static_cast<std::uint8_t>(P[1] * (1 - Badge) + BG * Badge);
      P[2] = static_cast<std::uint8_t>(P[2] * (1 - Badge) + BB * Badge);
      P[3] = static_cast<std::uint8_t>(255 * std::max(A, Badge));
    }
  return Pixels;
}

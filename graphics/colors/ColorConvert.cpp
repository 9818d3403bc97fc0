/*
 * Converts colours between RGB and HSL in three scales: floats in 0..1 with hue as a fraction of a
 * turn, and integers or bytes in 0..255 with hue on a 0..255 turn. Each HSL-to-RGB form computes
 * the peak channel v and the floor m = 2L - v, then passes the sextant index and the rising and
 * falling ramps to Sextant. The integer and byte forms share FromV and differ only in how v is
 * computed. ChangeHueInt, ChangeHueByte and Lighten take a colour apart into these terms and
 * rebuild it.
 */
#include "graphics/colors/ColorConvert.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounding of the colour maths: to nearest, ties to even.
std::int32_t RoundEven(double AValue) { return static_cast<std::int32_t>(std::nearbyint(AValue)); }

// The six hue sextants shared by every HSL-to-RGB form: (v, up, m), (down, v, m), ...
template <typename T>
void Sextant(int K, T V, T Up, T Down, T M, T& R, T& G, T& B) {
  switch (K) {
    case 1: R = Down; G = V; B = M; break;
    case 2: R = M; G = V; B = Up; break;
    case 3: R = M; G = Down; B = V; break;
    case 4: R = Up; G = M; B = V; break;
    case 5: R = V; G = M; B = Down; break;
    default: R = V; G = Up; B = M; break;  // 0, and a full turn
  }
}

// Saturation on the 0..255 scale from the extremes of a pixel.
std::int32_t SaturationInt(std::int32_t Mn, std::int32_t Mx) {
  // A grey pixel has no saturation. For Mn 100 and Mx 200, L is 150, so the upper branch gives
  // round(100 * 255 / 210) = 121.
  if (Mn == Mx) return 0;
  const std::int32_t L = (Mn + Mx) / 2;
  if (L >= 128) return RoundEven((Mx - Mn) * 255.0 / (510 - Mx - Mn));
  return RoundEven((Mx - Mn) * 255.0 / (Mx + Mn));
}

std::int32_t HueInt(std::int32_t R, std::int32_t G, std::int32_t B, std::int32_t Mx, std::int32_t D) {
  std::int32_t H;
  if (Mx == R)
    H = RoundEven((G - B) * 47.7 / D);
  else if (Mx == G)
    H = RoundEven((B - R) * 42.7 / D + 85.3);
  else
    H = RoundEven((R - G) * 42.7 / D + 170.7);
  // A negative hue wraps onto the 0..255 turn by adding 256.
  if (H < 0) H += 256;
  return H;
}

// The integer HSL-to-RGB steps after v is known (shared by the integer and byte forms).
template <typename T>
void FromV(std::int32_t H, std::int32_t L, std::int32_t V, T& R, T& G, T& B) {
  // H 255 gives Six 6 and K 6, which Sextant handles as K 0. For H 128, L 128 and V 255: Six is
  // about 3.01, K is 3, M is 1 and Tt rounds to 3, giving R 1, G 252, B 255.
  const double Six = H / 255.0 * 6.0;
  const int K = static_cast<int>(Six);
  const std::int32_t M = 2 * L - V;
  const std::int32_t Tt = RoundEven((Six - K) * (V - M));
  std::int32_t Rr = 0, Gg = 0, Bb = 0;
  Sextant<std::int32_t>(K, V, M + Tt, V - Tt, M, Rr, Gg, Bb);
  R = static_cast<T>(Rr);
  G = static_cast<T>(Gg);
  B = static_cast<T>(Bb);
}

// v of the byte forms: 8-bit integer arithmetic.
std::int32_t ByteV(std::int32_t S, std::int32_t L) {
  // Integer division truncates S*L/255, whereas HSLToRGBInt rounds the same term in doubles, so v
  // here can come out one below the integer form's.
  if (L < 128) return L + S * L / 255;
  return L + S - S * L / 255;
}

}  // namespace

THSL RGBToHSL(const TRGB& C) {
  const float Mn = std::min({C.R, C.G, C.B});
  const float Mx = std::max({C.R, C.G, C.B});
  THSL Out;
  Out.L = (Mn + Mx) / 2;
  // Equal extremes are grey: S and H stay 0 and only L is set.
  if (Mn == Mx) return Out;
  // Pure red (1, 0, 0) has L 0.5, so it takes the second branch and gets S 1; its hue term is 0.
  Out.S = Out.L < 0.5f ? (Mx - Mn) / (Mx + Mn) : (Mx - Mn) / (2 - Mx - Mn);
  if (Out.S == 0) return Out;
  const float D = Mx - Mn;
  float H;
  if (Mx == C.R)
    H = (C.G - C.B) / D;
  else if (Mx == C.G)
    H = (C.B - C.R) / D + 2;
  else
    H = (C.R - C.G) / D + 4;
  // Scaling to degrees and folding into 0..360 keeps Out.H, a fraction of a turn, in 0..1. Blue
  // (0, 0, 1) gives 4 * 60 = 240, so H is about 0.667.
  H *= 60;
  if (H < 0) H += 360;
  if (H >= 360) H -= 360;
  Out.H = H / 360;
  return Out;
}

TRGB HSLToRGB(const THSL& C) {
  const float V = C.L < 0.5f ? C.L * (1 + C.S) : C.L + C.S - C.L * C.S;
  TRGB Out;
  // L of 0 or below gives v of 0 or below, which is returned as black.
  if (V <= 0) return Out;
  const float M = 2 * C.L - V;
  // For H 0.5, S 1 and L 0.5: V is 1, M is 0, K is 3 and F is 0, so sextant 3 gives R 0, G 1, B 1.
  const int K = static_cast<int>(6 * C.H);
  const float F = 6 * C.H - K;
  const float T = (V - M) * F;
  Sextant<float>(K, V, M + T, V - T, M, Out.R, Out.G, Out.B);
  // Inputs outside 0..1 can push a channel past 1, so each channel is capped there.
  Out.R = std::min(Out.R, 1.0f);
  Out.G = std::min(Out.G, 1.0f);
  Out.B = std::min(Out.B, 1.0f);
  return Out;
}

THSLInt RGBToHSLInt(const TRGBInt& C) {
  const std::int32_t Mn = std::min({C.R, C.G, C.B});
  const std::int32_t Mx = std::max({C.R, C.G, C.B});
  THSLInt Out;
  Out.L = (Mn + Mx) / 2;
  Out.S = SaturationInt(Mn, Mx);
  if (Out.S != 0) Out.H = HueInt(C.R, C.G, C.B, Mx, Mx - Mn);
  return Out;
}

THSLInt RGBToSLInt(const TRGBInt& C) {
  THSLInt Out = RGBToHSLInt(C);
  Out.H = 0;
  return Out;
}

TRGBInt HSLToRGBInt(const THSLInt& C) {
  const std::int32_t V =
      RoundEven(C.L > 127 ? C.S + C.L - C.S * C.L / 255.0 : (C.S / 255.0 + 1) * C.L);
  TRGBInt Out;
  if (V <= 0) return Out;
  FromV(C.H, C.L, V, Out.R, Out.G, Out.B);
  Out.R = std::min(Out.R, 255);
  Out.G = std::min(Out.G, 255);
  Out.B = std::min(Out.B, 255);
  return Out;
}

THSLByte RGBByteToHSLByteNew(const TRGBByte& C) {
  const THSLInt Hsl = RGBToHSLInt({C.R, C.G, C.B});
  const std::int32_t Mn = std::min({C.R, C.G, C.B});
  const std::int32_t Mx = std::max({C.R, C.G, C.B});
  // The mask keeps the hue's low byte before the narrowing cast. Lightness is recomputed from the
  // bytes with a shift, which matches the halving in RGBToHSLInt.
  return {static_cast<std::uint8_t>(Hsl.H & 0xFF), static_cast<std::uint8_t>(Hsl.S),
          static_cast<std::uint8_t>((Mn + Mx) >> 1)};
}

TRGBByte HSLByteToRGBByteNew(const THSLByte& C) {
  TRGBByte Out;
  FromV(C.H, C.L, ByteV(C.S, C.L), Out.R, Out.G, Out.B);
  return Out;
}

void ChangeHueInt(TRGBInt& AColor, std::int32_t AHue) {
  THSLInt Hsl = RGBToSLInt(AColor);
  Hsl.H = AHue;
  AColor = HSLToRGBInt(Hsl);
}

void ChangeHueByte(TRGBByte& AColor, std::uint8_t AHue) {
  const std::int32_t Mn = std::min({AColor.R, AColor.G, AColor.B});
  const std::int32_t Mx = std::max({AColor.R, AColor.G, AColor.B});
  const std::int32_t L = (Mn + Mx) >> 1;
  const std::int32_t S = SaturationInt(Mn, Mx);
  // The pixel is written in place, with saturation and lightness taken from its own extremes. A
  // grey pixel (S 0) stays grey whatever hue is given, because M equals V and the ramp is 0.
  FromV(AHue, L, ByteV(S, L), AColor.R, AColor.G, AColor.B);
}

TRGB Lighten(const TRGB& AColor) {
  THSL Hsl = RGBToHSL(AColor);
  if (Hsl.S > 0) Hsl.S += (1 - Hsl.S) * 0.5f;
  Hsl.L += (1 - Hsl.L) * 0.3f;
  return HSLToRGB(Hsl);
}

std::uint32_t PackRGBAByte(const TRGBAByte& C) {
  return static_cast<std::uint32_t>(C.R) | (static_cast<std::uint32_t>(C.G) << 8) |
         (static_cast<std::uint32_t>(C.B) << 16) | (static_cast<std::uint32_t>(C.A) << 24);
}

std::int32_t RGBToColorInt(const TRGB& C) {
  return RoundEven(C.R * 255.0) * 65536 + RoundEven(C.G * 255.0) * 256 + RoundEven(C.B * 255.0);
}

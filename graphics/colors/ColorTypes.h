#pragma once
// Colour records: floats in 0..1 for drawing, bytes and integers in 0..255 for pixel work.
#include <cstdint>
#include <string>

struct TRGB {
  float R = 0, G = 0, B = 0;
};
struct TRGBA {
  float R = 0, G = 0, B = 0, A = 0;
};
// H = 1 is a full turn.
struct THSL {
  float H = 0, S = 0, L = 0;
};
struct TRGBByte {
  std::uint8_t R = 0, G = 0, B = 0;
};
struct TRGBAByte {
  std::uint8_t R = 0, G = 0, B = 0, A = 0;
};
struct THSLByte {
  std::uint8_t H = 0, S = 0, L = 0;
};
struct TRGBInt {
  std::int32_t R = 0, G = 0, B = 0;
};
struct THSLInt {
  std::int32_t H = 0, S = 0, L = 0;
};

struct TColor {
  std::string Name;
  TRGB RGB;
};

inline bool operator==(const TRGBInt& A, const TRGBInt& B) { return A.R == B.R && A.G == B.G && A.B == B.B; }
inline bool operator==(const TRGBByte& A, const TRGBByte& B) { return A.R == B.R && A.G == B.G && A.B == B.B; }
inline bool operator==(const THSLInt& A, const THSLInt& B) { return A.H == B.H && A.S == B.S && A.L == B.L; }

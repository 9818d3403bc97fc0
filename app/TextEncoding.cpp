/*
 * Checks and converts text bytes. IsValidUtf8 accepts only UTF-8 in its shortest form without
 * surrogates, DecodeText keeps such text as it is, and any other text goes through Cp1252ToUtf8,
 * which encodes each byte with AppendUtf8.
 */
#include "app/TextEncoding.h"

#include <cstdint>

bool IsValidUtf8(std::string_view AText) {
  const auto* P = reinterpret_cast<const unsigned char*>(AText.data());
  const auto* End = P + AText.size();
  while (P < End) {
    const unsigned char C = *P;
    // ASCII bytes stand for themselves.
    if (C < 0x80) {
      ++P;
      continue;
    }
    int Extra;
    std::uint32_t Code;
    // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and those above 0xF4
    // would pass U+10FFFF, so both fall to the rejecting branch.
    if (C >= 0xC2 && C <= 0xDF) {
      Extra = 1;
      Code = C & 0x1F;
    } else if (C >= 0xE0 && C <= 0xEF) {
      Extra = 2;
      Code = C & 0x0F;
    } else if (C >= 0xF0 && C <= 0xF4) {
      Extra = 3;
      Code = C & 0x07;
    } else {
      return false;
    }
    // End - P also counts the lead byte, so a full sequence needs Extra + 1 bytes; "E2 82" at the
    // end gives 2 <= 2 and is rejected.
    if (End - P <= Extra) return false;
    for (int I = 1; I <= Extra; ++I) {
      if ((P[I] & 0xC0) != 0x80) return false;
      Code = (Code << 6) | (P[I] & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond U+10FFFF are not UTF-8.
    if ((Extra == 2 && Code < 0x800) || (Extra == 3 && (Code < 0x10000 || Code > 0x10FFFF)) ||
        (Code >= 0xD800 && Code <= 0xDFFF))
      return false;
    // Skips the lead byte and its continuation bytes together.
    P += Extra + 1;
  }
  return true;
}

namespace {

// Code points of bytes 0x80..0x9F in Windows-1252 (0 = undefined).
constexpr std::uint16_t HighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

void AppendUtf8(std::string& AOut, std::uint32_t ACode) {
  // The byte count follows the code point's size: U+00E9 takes the two-byte branch and gives C3
  // A9.
  if (ACode < 0x80) {
    AOut += static_cast<char>(ACode);
  } else if (ACode < 0x800) {
    AOut += static_cast<char>(0xC0 | (ACode >> 6));
    AOut += static_cast<char>(0x80 | (ACode & 0x3F));
  } else if (ACode < 0x10000) {
    AOut += static_cast<char>(0xE0 | (ACode >> 12));
    AOut += static_cast<char>(0x80 | ((ACode >> 6) & 0x3F));
    AOut += static_cast<char>(0x80 | (ACode & 0x3F));
  } else {
    AOut += static_cast<char>(0xF0 | (ACode >> 18));
    AOut += static_cast<char>(0x80 | ((ACode >> 12) & 0x3F));
    AOut += static_cast<char>(0x80 | ((ACode >> 6) & 0x3F));
    AOut += static_cast<char>(0x80 | (ACode & 0x3F));
  }
}

std::string Cp1252ToUtf8(std::string_view AText) {
  std::string Out;
  // Bytes at 0x80 and above grow to two or three bytes, so about a quarter extra is enough for
  // text that is mostly ASCII.
  Out.reserve(AText.size() + AText.size() / 4);
  for (const char Ch : AText) {
    const auto C = static_cast<unsigned char>(Ch);
    // Only 0x80..0x9F need the table; every other byte equals its code point, so 0xE9 becomes
    // U+00E9.
    if (C >= 0x80 && C <= 0x9F) {
      const std::uint16_t Code = HighControls[C - 0x80];
      AppendUtf8(Out, Code ? Code : 0xFFFD);
    } else {
      AppendUtf8(Out, C);
    }
  }
  return Out;
}

std::string DecodeText(std::string_view AText) {
  // Valid UTF-8 always wins, so pure ASCII comes back unchanged either way.
  return IsValidUtf8(AText) ? std::string(AText) : Cp1252ToUtf8(AText);
}

bool HasUtf8Bom(std::string_view AText) { return AText.size() >= 3 && AText.substr(0, 3) == "\xEF\xBB\xBF"; }

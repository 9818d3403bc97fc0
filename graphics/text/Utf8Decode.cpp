/*
 * Turns UTF-8 bytes into code points. Sequence reads the lead byte to get the length and the
 * payload bits, appends six bits from each continuation byte, and rejects overlong forms,
 * surrogates and values above U+10FFFF. On a rejected sequence DecodeUtf8 drops a single byte and
 * tries again at the next one.
 */
#include "graphics/text/Utf8Decode.h"

namespace {

// A continuation byte has 10 as its top two bits.
bool Continuation(unsigned char AByte) { return (AByte & 0xC0) == 0x80; }

// The length of the well-formed sequence at APos and its code, or 0 when there is none.
int Sequence(std::string_view AText, std::size_t APos, std::uint32_t& ACode) {
  const auto B0 = static_cast<unsigned char>(AText[APos]);
  int Length = 0;
  std::uint32_t Min = 0;
  if (B0 < 0x80) {
    ACode = B0;
    return 1;
  } else if ((B0 & 0xE0) == 0xC0) {
    Length = 2, Min = 0x80, ACode = B0 & 0x1Fu;
  } else if ((B0 & 0xF0) == 0xE0) {
    Length = 3, Min = 0x800, ACode = B0 & 0x0Fu;
  } else if ((B0 & 0xF8) == 0xF0) {
    Length = 4, Min = 0x10000, ACode = B0 & 0x07u;
  } else {
    return 0;
  }
  // This checks for a cut-off sequence before any continuation byte is read, so reading never runs
  // past the end of AText.
  if (AText.size() - APos < static_cast<std::size_t>(Length)) return 0;
  for (int I = 1; I < Length; ++I) {
    const auto B = static_cast<unsigned char>(AText[APos + static_cast<std::size_t>(I)]);
    if (!Continuation(B)) return 0;
    ACode = (ACode << 6) | (B & 0x3Fu);
  }
  // Example: C0 80 decodes to 0 with Length 2. That is below Min 0x80, so it is an overlong form
  // and is rejected.
  if (ACode < Min || ACode > 0x10FFFF || (ACode >= 0xD800 && ACode <= 0xDFFF)) return 0;
  return Length;
}

}  // namespace

std::vector<std::uint32_t> DecodeUtf8(std::string_view AText) {
  std::vector<std::uint32_t> Codes;
  // Each code point takes at least one byte, so the byte count is an upper bound on the result
  // size.
  Codes.reserve(AText.size());
  for (std::size_t Pos = 0; Pos < AText.size();) {
    std::uint32_t Code = 0;
    const int Length = Sequence(AText, Pos, Code);
    // Only one byte is skipped. For example, a three-byte lead byte followed by 'A' loses just the
    // lead byte, and 'A' is still decoded.
    if (Length == 0) {
      ++Pos;
      continue;
    }
    Codes.push_back(Code);
    Pos += static_cast<std::size_t>(Length);
  }
  return Codes;
}

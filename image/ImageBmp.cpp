/*
 * Decodes uncompressed Windows bitmaps into TImage. ReadHeader reads the file header and either
 * the 12-byte core header or a header of 40 bytes or more, including the channel bit masks.
 * DecodeBMP checks the sizes, loads any palette and converts each stored row into RGB, flipping
 * bottom-up files. Masked files that carry an alpha mask become RGBA.
 */
#include <array>
#include <bit>
#include <cstdlib>

#include "image/Image.h"

namespace {
// Compression codes as stored in the header: none, bit masks, and bit masks with alpha.
constexpr std::uint32_t BiRgb = 0, BiBitfields = 3, BiAlphaBitfields = 6;

// Reads ABytes little-endian bytes from AOffset: the bytes 0x36 0x00 0x00 0x00 give 54.
std::uint32_t Le(std::span<const std::uint8_t> AData, std::size_t AOffset, int ABytes) {
  std::uint32_t Value = 0;
  for (int I = ABytes - 1; I >= 0; --I) Value = (Value << 8) | AData[AOffset + static_cast<std::size_t>(I)];
  return Value;
}

// One channel described by a bit mask, widened to 8 bits.
struct TMaskChannel {
  std::uint32_t Mask = 0;
  int Shift = 0;
  int Bits = 0;

  // Shift is the position of the mask's lowest set bit and Bits the number of set bits, so mask
  // 0x7C00 gives Shift 10 and Bits 5. A zero mask leaves Bits at 0, and Get then returns 0.
  explicit TMaskChannel(std::uint32_t AMask) : Mask(AMask) {
    if (AMask == 0) return;
    Shift = std::countr_zero(AMask);
    Bits = std::popcount(AMask >> Shift);
  }
  std::uint8_t Get(std::uint32_t APixel) const {
    if (Bits == 0) return 0;
    const std::uint32_t Value = (APixel & Mask) >> Shift;
    // Scales the field from 0..Max to 0..255 with rounding: a 5-bit value of 16 gives (16 * 255 +
    // 15) / 31 = 132, and 31 gives 255. The Bits >= 32 case avoids a shift by 32.
    const std::uint32_t Max = Bits >= 32 ? 0xFFFFFFFFu : (1u << Bits) - 1;
    return static_cast<std::uint8_t>((static_cast<std::uint64_t>(Value) * 255 + Max / 2) / Max);
  }
};

struct TBmpHeader {
  std::uint32_t PixelOffset = 0;
  std::uint32_t HeaderSize = 0;
  std::int64_t Width = 0;
  std::int64_t Height = 0;  // negative: rows stored top to bottom
  std::uint32_t Bits = 0;
  std::uint32_t Compression = BiRgb;
  std::uint32_t ColorsUsed = 0;
  std::array<std::uint32_t, 4> Masks{};  // R, G, B, A
};

bool Fail(std::string* AError, const char* AText) {
  if (AError) *AError = AText;
  return false;
}

std::optional<TImage> Refuse(std::string* AError, const char* AText) {
  Fail(AError, AText);
  return std::nullopt;
}

bool ReadHeader(std::span<const std::uint8_t> AData, TBmpHeader& H, std::string* AError) {
  // 26 bytes cover the 14-byte file header plus the core header fields, the last of which ends at
  // offset 25.
  if (AData.size() < 26) return Fail(AError, "truncated header");
  H.PixelOffset = Le(AData, 10, 4);
  H.HeaderSize = Le(AData, 14, 4);
  // The core header stores width and height as unsigned 16-bit values, so these files are always
  // bottom-up and Compression keeps its BiRgb default.
  if (H.HeaderSize == 12) {
    H.Width = Le(AData, 18, 2);
    H.Height = Le(AData, 20, 2);
    H.Bits = Le(AData, 24, 2);
    return true;
  }
  // The whole header must be present in the data, which also covers the reads up to offset 49
  // below.
  if (H.HeaderSize < 40 || AData.size() < 14 + static_cast<std::size_t>(H.HeaderSize))
    return Fail(AError, "unsupported or truncated header");
  // Width and height are signed 32-bit values, sign-extended to 64 bits so that llabs and the
  // limit checks in DecodeBMP see negatives.
  H.Width = static_cast<std::int32_t>(Le(AData, 18, 4));
  H.Height = static_cast<std::int32_t>(Le(AData, 22, 4));
  H.Bits = Le(AData, 28, 2);
  H.Compression = Le(AData, 30, 4);
  H.ColorsUsed = Le(AData, 46, 4);
  if (H.Compression == BiBitfields || H.Compression == BiAlphaBitfields) {
    // Masks sit inside longer headers, or follow the 40-byte one.
    const int Count = H.Compression == BiAlphaBitfields ? 4 : 3;
    // Offset 54 is 14 + 40, directly after a 40-byte info header, which is also where longer
    // headers hold their R, G, B and A masks.
    const std::size_t At = 54;
    if (AData.size() < At + 4 * static_cast<std::size_t>(Count)) return Fail(AError, "truncated masks");
    for (int I = 0; I < Count; ++I) H.Masks[static_cast<std::size_t>(I)] = Le(AData, At + 4 * I, 4);
    // Headers of 56 bytes or more always hold an alpha mask at offset 66, even with plain
    // bitfields compression.
    if (H.HeaderSize >= 56) H.Masks[3] = Le(AData, 66, 4);
  } else if (H.Bits == 16) {
    // Without explicit masks, 16-bit pixels are read as 5-5-5 and 32-bit pixels as 8-8-8, with no
    // alpha mask, so both give RGB.
    H.Masks = {0x7C00, 0x03E0, 0x001F, 0};
  } else if (H.Bits == 32) {
    H.Masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
  }
  return true;
}
}  // namespace

std::optional<TImage> DecodeBMP(std::span<const std::uint8_t> AData, std::string* AError) {
  TBmpHeader H;
  if (!ReadHeader(AData, H, AError)) return std::nullopt;
  const bool TopDown = H.Height < 0;
  const std::int64_t Height = std::llabs(H.Height);
  if (H.Width < 1 || Height < 1) return Refuse(AError, "empty picture");
  if (H.Width > MaxImageSide || Height > MaxImageSide) return Refuse(AError, "picture too large");
  const bool Paletted = H.Bits == 1 || H.Bits == 4 || H.Bits == 8;
  const bool Masked = H.Bits == 16 || H.Bits == 32;
  if (!Paletted && !Masked && H.Bits != 24) return Refuse(AError, "unsupported bit depth");
  const bool MasksAllowed = Masked && (H.Compression == BiBitfields || H.Compression == BiAlphaBitfields);
  // Mask compression is accepted only for 16 and 32 bits. Every other compression value is
  // refused.
  if (H.Compression != BiRgb && !MasksAllowed) return Refuse(AError, "compressed bitmaps are not supported");

  // Each row is padded to a multiple of 4 bytes: width 3 at 24 bits is 72 bits, which gives (72 +
  // 31) / 32 * 4 = 12 bytes.
  const std::uint64_t Stride = (static_cast<std::uint64_t>(H.Width) * H.Bits + 31) / 32 * 4;
  // The offset is checked first, so the subtraction cannot wrap. With sides of at most 8192 the
  // product fits easily in 64 bits.
  if (H.PixelOffset > AData.size() || Stride * static_cast<std::uint64_t>(Height) > AData.size() - H.PixelOffset)
    return Refuse(AError, "truncated pixel data");

  // Palette: 4 bytes B, G, R, 0 per entry (3 bytes with the 12-byte header), directly after the header.
  std::vector<std::array<std::uint8_t, 3>> Palette;
  if (Paletted) {
    const std::size_t EntryBytes = H.HeaderSize == 12 ? 3 : 4;
    // With ColorsUsed at 0, an 8-bit file gets 256 entries. The count is capped at 2^Bits and at
    // the whole entries actually present in the data.
    std::size_t Count = H.ColorsUsed ? H.ColorsUsed : (1u << H.Bits);
    Count = std::min<std::size_t>(Count, 1u << H.Bits);
    const std::size_t At = 14 + H.HeaderSize;
    if (At > AData.size()) return Refuse(AError, "truncated palette");
    Count = std::min(Count, (AData.size() - At) / EntryBytes);
    for (std::size_t I = 0; I < Count; ++I) {
      const std::size_t P = At + I * EntryBytes;
      // Entries are stored as B, G, R, so the order is reversed into R, G, B.
      Palette.push_back({AData[P + 2], AData[P + 1], AData[P]});
    }
  }
  // Paletted and 24-bit files keep all masks at zero, so these channels go unused for them.
  const TMaskChannel R(H.Masks[0]), G(H.Masks[1]), B(H.Masks[2]), A(H.Masks[3]);
  const bool Alpha = Masked && A.Bits > 0;

  TImage Image = TImage::Blank(static_cast<int>(H.Width), static_cast<int>(Height), Alpha ? 4 : 3);
  for (int Y = 0; Y < Image.Height; ++Y) {
    // In bottom-up files the first stored row is the bottom of the picture.
    const std::int64_t FileRow = TopDown ? Y : Height - 1 - Y;
    const std::uint8_t* Row = AData.data() + H.PixelOffset + Stride * static_cast<std::uint64_t>(FileRow);
    for (int X = 0; X < Image.Width; ++X) {
      std::uint8_t* D = Image.Pixel(X, Y);
      if (Paletted) {
        const int BitPos = X * static_cast<int>(H.Bits);
        // The leftmost pixel sits in the high bits: at 4 bits, X = 3 gives BitPos 12, byte 1,
        // shift 0, so the low nibble. An index past the palette leaves the zero pixel from Blank.
        const int Index = (Row[BitPos / 8] >> (8 - H.Bits - BitPos % 8)) & ((1 << H.Bits) - 1);
        if (static_cast<std::size_t>(Index) < Palette.size()) {
          D[0] = Palette[static_cast<std::size_t>(Index)][0];
          D[1] = Palette[static_cast<std::size_t>(Index)][1];
          D[2] = Palette[static_cast<std::size_t>(Index)][2];
        }
      } else if (H.Bits == 24) {
        // 24-bit pixels are stored B, G, R.
        D[0] = Row[X * 3 + 2];
        D[1] = Row[X * 3 + 1];
        D[2] = Row[X * 3];
      } else {
        const int Bytes = static_cast<int>(H.Bits) / 8;
        std::uint32_t Value = 0;
        // Masked pixels are 2 or 4 little-endian bytes.
        for (int I = Bytes - 1; I >= 0; --I) Value = (Value << 8) | Row[X * Bytes + I];
        D[0] = R.Get(Value);
        D[1] = G.Get(Value);
        D[2] = B.Get(Value);
        if (Alpha) D[3] = A.Get(Value);
      }
    }
  }
  return Image;
}

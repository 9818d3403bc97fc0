// Feeds arbitrary bytes to each picture decoder, then scales what decodes into a thumbnail.
#include <cstdint>
#include <span>

#include "image/ImageScale.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::span<const std::uint8_t> Data(AData, ASize);
  // Each decoder sees the same bytes, the general DecodeImage included.
  for (auto Decode : {DecodeJPEG, DecodePNG, DecodeBMP, DecodeImage}) {
    std::string Error;
    const auto Image = Decode(Data, &Error);
    if (!Image) continue;
    // Any decoded image must have both sides within 1..MaxImageSide and a pixel buffer of RowBytes
    // times Height.
    if (Image->Width < 1 || Image->Height < 1 || Image->Width > MaxImageSide || Image->Height > MaxImageSide ||
        Image->Pixels.size() != Image->RowBytes() * static_cast<std::size_t>(Image->Height))
      __builtin_trap();
    const TImage Thumb = CoverThumbnail(*Image, 16, 16);
    // A 16 by 16 thumbnail at 3 bytes per pixel is 768 bytes.
    if (Thumb.Pixels.size() != 16u * 16u * 3u) __builtin_trap();
  }
  return 0;
}

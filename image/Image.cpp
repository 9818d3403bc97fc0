/*
 * Builds and converts TImage buffers, and sends encoded data to the matching decoder.
 * LoadImageFile reads a file up to a size cap and passes the bytes to DecodeImage, which picks
 * JPEG, PNG or BMP from the leading signature bytes alone. A failure comes back as std::nullopt,
 * with a message in AError when the caller gives one.
 */
#include "image/Image.h"

#include <cstring>

#include "app/FileUtil.h"

namespace {
// 256 << 20 bytes is 256 MiB. ReadWholeFile gives no content for files above this cap, and that
// case is reported below as unreadable or too large.
constexpr std::uintmax_t MaxImageFileBytes = 256u << 20;

// The length is checked before memcmp, so a short buffer is never read past its end.
bool StartsWith(std::span<const std::uint8_t> AData, const char* ASignature, std::size_t ALength) {
  return AData.size() >= ALength && std::memcmp(AData.data(), ASignature, ALength) == 0;
}
}  // namespace

TImage TImage::Blank(int AWidth, int AHeight, int AChannels) {
  TImage Image;
  Image.Width = AWidth;
  Image.Height = AHeight;
  Image.Channels = AChannels;
  Image.Pixels.assign(Image.RowBytes() * static_cast<std::size_t>(AHeight), 0);
  return Image;
}

TImageFormat DetectImageFormat(std::span<const std::uint8_t> AData) {
  if (StartsWith(AData, "\xFF\xD8\xFF", 3)) return ifJPEG;
  if (StartsWith(AData, "\x89PNG\r\n\x1A\n", 8)) return ifPNG;
  if (StartsWith(AData, "BM", 2)) return ifBMP;
  return ifUnknown;
}

std::optional<TImage> DecodeImage(std::span<const std::uint8_t> AData, std::string* AError) {
  switch (DetectImageFormat(AData)) {
    case ifJPEG: return DecodeJPEG(AData, AError);
    case ifPNG: return DecodePNG(AData, AError);
    case ifBMP: return DecodeBMP(AData, AError);
    case ifUnknown: break;
  }
  if (AError) *AError = "unknown image format";
  return std::nullopt;
}

std::optional<TImage> LoadImageFile(const std::filesystem::path& AFile, std::string* AError) {
  const auto Content = ReadWholeFile(AFile, MaxImageFileBytes);
  if (!Content) {
    if (AError) *AError = "cannot read the file (missing, unreadable or too large)";
    return std::nullopt;
  }
  return DecodeImage({reinterpret_cast<const std::uint8_t*>(Content->data()), Content->size()}, AError);
}

TImage ConvertChannels(const TImage& AImage, int AChannels) {
  // When the channel count already matches, the result is an unchanged copy.
  if (AImage.Channels == AChannels) return AImage;
  TImage Out = TImage::Blank(AImage.Width, AImage.Height, AChannels);
  const std::size_t Count = static_cast<std::size_t>(AImage.Width) * static_cast<std::size_t>(AImage.Height);
  const std::uint8_t* Src = AImage.Pixels.data();
  std::uint8_t* Dst = Out.Pixels.data();
  // Copies R, G and B of every pixel. A fourth byte is written only when the target has 4
  // channels: the source alpha when there is one, otherwise 255. A 4-to-3 conversion drops alpha.
  for (std::size_t I = 0; I < Count; ++I, Src += AImage.Channels, Dst += AChannels) {
    Dst[0] = Src[0];
    Dst[1] = Src[1];
    Dst[2] = Src[2];
    if (AChannels == 4) Dst[3] = AImage.Channels == 4 ? Src[3] : 255;
  }
  return Out;
}

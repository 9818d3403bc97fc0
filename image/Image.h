#pragma once
// Decoded pictures as plain pixel buffers, and the decoders for JPEG, PNG and BMP.
// Nothing here needs a window or OpenGL, so the covers cache and the tests use it directly.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Pixels row after row from the top, no row padding; 3 bytes R, G, B or 4 bytes R, G, B, A.
struct TImage {
  int Width = 0;
  int Height = 0;
  int Channels = 0;  // 3 (RGB) or 4 (RGBA)
  std::vector<std::uint8_t> Pixels;

  bool Empty() const { return Width <= 0 || Height <= 0 || Pixels.empty(); }
  bool HasAlpha() const { return Channels == 4; }
  std::size_t RowBytes() const { return static_cast<std::size_t>(Width) * static_cast<std::size_t>(Channels); }
  std::uint8_t* Pixel(int AX, int AY) { return Pixels.data() + AY * RowBytes() + static_cast<std::size_t>(AX) * Channels; }
  const std::uint8_t* Pixel(int AX, int AY) const {
    return Pixels.data() + AY * RowBytes() + static_cast<std::size_t>(AX) * Channels;
  }
  // A buffer of the given size, every byte zero.
  static TImage Blank(int AWidth, int AHeight, int AChannels);
};

// Pictures wider or taller than this are refused before any pixel memory is taken.
inline constexpr int MaxImageSide = 8192;

enum TImageFormat { ifUnknown, ifJPEG, ifPNG, ifBMP };

// The format named by the first bytes of the data (the file's extension is not consulted).
TImageFormat DetectImageFormat(std::span<const std::uint8_t> AData);

// Each decoder returns the picture, or std::nullopt with the reason in *AError (when given).
// JPEG: greyscale and YCbCr become RGB; CMYK is refused. PNG: palette, grey and 16-bit
// samples are expanded to 8-bit RGB; a picture with transparency becomes RGBA.
// BMP: uncompressed 1, 4, 8, 24 and 32 bits per pixel become RGB.
std::optional<TImage> DecodeJPEG(std::span<const std::uint8_t> AData, std::string* AError = nullptr);
std::optional<TImage> DecodePNG(std::span<const std::uint8_t> AData, std::string* AError = nullptr);
std::optional<TImage> DecodeBMP(std::span<const std::uint8_t> AData, std::string* AError = nullptr);
// By the data's signature.
std::optional<TImage> DecodeImage(std::span<const std::uint8_t> AData, std::string* AError = nullptr);
// Reads and decodes a file (by signature); files larger than 256 MiB are refused.
std::optional<TImage> LoadImageFile(const std::filesystem::path& AFile, std::string* AError = nullptr);

// The same picture with 3 or 4 channels (alpha dropped, or added as 255).
TImage ConvertChannels(const TImage& AImage, int AChannels);

// Encoders for screenshots, exports and test pictures. An empty result means failure.
std::vector<std::uint8_t> EncodePNG(const TImage& AImage);
std::vector<std::uint8_t> EncodeJPEG(const TImage& AImage, int AQuality);

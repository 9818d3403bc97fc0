/*
 * Encodes TImage buffers to PNG or JPEG in memory with libpng and libjpeg. Each encoder keeps all
 * library state in a heap writer whose destructor releases it. The library calls run in a helper
 * that sets a jump point first, so a library error jumps back there and turns into an empty
 * result. PNG keeps 3 or 4 channels, while JPEG input is first converted to 3-channel RGB.
 */
#include <csetjmp>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>
#include <png.h>

#include "image/Image.h"

namespace {
struct TPngWriter {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  std::vector<std::uint8_t> Out;
  std::vector<png_bytep> Rows;
  ~TPngWriter() { png_destroy_write_struct(&Png, Info ? &Info : nullptr); }
};

// libpng's output callback finds the writer through the io pointer set by png_set_write_fn and
// appends each piece to Out.
void PngWrite(png_structp APng, png_bytep AData, png_size_t ALength) {
  auto* W = static_cast<TPngWriter*>(png_get_io_ptr(APng));
  W->Out.insert(W->Out.end(), AData, AData + ALength);
}
// There is nothing to flush, because output goes to memory.
void PngFlush(png_structp) {}

bool WritePng(TPngWriter& W, const TImage& AImage) {
  // libpng longjmps here on an error, and the false return leaves the cleanup to the writer's
  // destructor.
  if (setjmp(png_jmpbuf(W.Png))) return false;
  png_set_write_fn(W.Png, &W, PngWrite, PngFlush);
  png_set_IHDR(W.Png, W.Info, static_cast<png_uint_32>(AImage.Width), static_cast<png_uint_32>(AImage.Height), 8,
               AImage.Channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  W.Rows.resize(static_cast<std::size_t>(AImage.Height));
  for (int Y = 0; Y < AImage.Height; ++Y)
    W.Rows[static_cast<std::size_t>(Y)] = const_cast<std::uint8_t*>(AImage.Pixel(0, Y));
  png_set_rows(W.Png, W.Info, W.Rows.data());
  png_write_png(W.Png, W.Info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

struct TJpegWriter {
  jpeg_compress_struct Info{};
  jpeg_error_mgr Error{};
  std::jmp_buf Jump;
  unsigned char* Buffer = nullptr;
  unsigned long Size = 0;
  TImage Rgb;
  ~TJpegWriter() {
    jpeg_destroy_compress(&Info);
    std::free(Buffer);
  }
};

// client_data leads back to the writer, whose jump buffer WriteJpeg set.
[[noreturn]] void JpegErrorExit(j_common_ptr AInfo) {
  auto* W = reinterpret_cast<TJpegWriter*>(AInfo->client_data);
  std::longjmp(W->Jump, 1);
}

bool WriteJpeg(TJpegWriter& W, int AQuality) {
  W.Info.err = jpeg_std_error(&W.Error);
  W.Error.error_exit = JpegErrorExit;
  W.Info.client_data = &W;
  // The jump point is set before jpeg_create_compress, so an error from any later call lands here.
  if (setjmp(W.Jump)) return false;
  jpeg_create_compress(&W.Info);
  // libjpeg allocates and grows Buffer itself, and the destructor releases it with free.
  jpeg_mem_dest(&W.Info, &W.Buffer, &W.Size);
  W.Info.image_width = static_cast<JDIMENSION>(W.Rgb.Width);
  W.Info.image_height = static_cast<JDIMENSION>(W.Rgb.Height);
  W.Info.input_components = 3;
  W.Info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&W.Info);
  jpeg_set_quality(&W.Info, AQuality, TRUE);
  jpeg_start_compress(&W.Info, TRUE);
  while (W.Info.next_scanline < W.Info.image_height) {
    JSAMPROW Row = W.Rgb.Pixel(0, static_cast<int>(W.Info.next_scanline));
    jpeg_write_scanlines(&W.Info, &Row, 1);
  }
  jpeg_finish_compress(&W.Info);
  return true;
}

// The buffer must hold Height full rows, so every row pointer taken during encoding stays inside
// it.
bool Encodable(const TImage& AImage) {
  return !AImage.Empty() && (AImage.Channels == 3 || AImage.Channels == 4) &&
         AImage.Pixels.size() >= AImage.RowBytes() * static_cast<std::size_t>(AImage.Height);
}
}  // namespace

std::vector<std::uint8_t> EncodePNG(const TImage& AImage) {
  if (!Encodable(AImage)) return {};
  auto W = std::make_unique<TPngWriter>();
  W->Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (W->Png) W->Info = png_create_info_struct(W->Png);
  if (!W->Png || !W->Info || !WritePng(*W, AImage)) return {};
  return std::move(W->Out);
}

std::vector<std::uint8_t> EncodeJPEG(const TImage& AImage, int AQuality) {
  if (!Encodable(AImage)) return {};
  auto W = std::make_unique<TJpegWriter>();
  // JPEG output here has no alpha, so a 4-channel picture loses it.
  W->Rgb = ConvertChannels(AImage, 3);
  if (!WriteJpeg(*W, AQuality)) return {};
  return std::vector<std::uint8_t>(W->Buffer, W->Buffer + W->Size);
}

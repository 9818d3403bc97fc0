/*
 * Decodes PNG data from memory with libpng into 8-bit RGB or RGBA TImage. DecodePNG creates the
 * read structures with OnError and OnWarning bound to a heap TPngContext. Decode then sets the
 * jump point, size limits and expansion transforms, and reads rows straight into the image buffer.
 * ReadData feeds libpng from the span, tracking Offset. Any libpng error returns to Decode as
 * false, with the message and the last warning left in the context.
 */
#include <csetjmp>
#include <cstring>
#include <memory>
#include <string>

#include <png.h>

#include "image/Image.h"

namespace {
// Bounds against decompression bombs: a picture side, one ancillary chunk, and how many
// ancillary chunks are kept.
constexpr png_alloc_size_t MaxChunkBytes = 8u << 20;
constexpr png_uint_32 MaxCachedChunks = 1000;

struct TPngContext {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  std::span<const std::uint8_t> Data;
  std::size_t Offset = 0;
  TImage Image;
  std::vector<png_bytep> Rows;
  std::string Message;
  std::string Warning;  // libpng names the cause of some errors in a warning just before

  ~TPngContext() { png_destroy_read_struct(&Png, Info ? &Info : nullptr, nullptr); }
};

void ReadData(png_structp APng, png_bytep AOut, png_size_t ALength) {
  auto* C = static_cast<TPngContext*>(png_get_io_ptr(APng));
  // Offset never passes Data.size(), so the subtraction cannot wrap. Data that is too short raises
  // a libpng error instead of being read.
  if (ALength > C->Data.size() - C->Offset) png_error(APng, "unexpected end of data");
  std::memcpy(AOut, C->Data.data() + C->Offset, ALength);
  C->Offset += ALength;
}

void OnError(png_structp APng, png_const_charp AMessage) {
  auto* C = static_cast<TPngContext*>(png_get_error_ptr(APng));
  C->Message = AMessage ? AMessage : "PNG error";
  // The last warning is appended, because libpng sometimes names the cause there rather than in
  // the error.
  if (!C->Warning.empty()) C->Message += " (" + C->Warning + ")";
  png_longjmp(APng, 1);
}

void OnWarning(png_structp APng, png_const_charp AMessage) {
  // Each warning replaces the previous one, so only the latest is kept.
  static_cast<TPngContext*>(png_get_error_ptr(APng))->Warning = AMessage ? AMessage : "";
}

bool Decode(TPngContext& C) {
  // Errors from libpng, including those raised in ReadData, jump back here.
  if (setjmp(png_jmpbuf(C.Png))) return false;
  png_set_read_fn(C.Png, &C, ReadData);
  // Pictures wider or taller than MaxImageSide are rejected while png_read_info runs.
  png_set_user_limits(C.Png, MaxImageSide, MaxImageSide);
  png_set_chunk_malloc_max(C.Png, MaxChunkBytes);
  png_set_chunk_cache_max(C.Png, MaxCachedChunks);
  png_read_info(C.Png, C.Info);

  const int ColorType = png_get_color_type(C.Png, C.Info);
  png_set_expand(C.Png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
  png_set_strip_16(C.Png);
  if (ColorType == PNG_COLOR_TYPE_GRAY || ColorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(C.Png);
  png_set_interlace_handling(C.Png);
  // Applies the transforms, so the channel count and row bytes read below describe the output
  // rather than the file.
  png_read_update_info(C.Png, C.Info);

  const int Channels = png_get_channels(C.Png, C.Info);
  if (Channels != 3 && Channels != 4) png_error(C.Png, "unexpected channel count");
  const auto Width = static_cast<int>(png_get_image_width(C.Png, C.Info));
  const auto Height = static_cast<int>(png_get_image_height(C.Png, C.Info));
  C.Image = TImage::Blank(Width, Height, Channels);
  // The row pointers below go into the image buffer, so libpng's output row size must match
  // TImage's exact row size.
  if (png_get_rowbytes(C.Png, C.Info) != C.Image.RowBytes()) png_error(C.Png, "unexpected row size");
  C.Rows.resize(static_cast<std::size_t>(Height));
  for (int Y = 0; Y < Height; ++Y) C.Rows[static_cast<std::size_t>(Y)] = C.Image.Pixel(0, Y);
  png_read_image(C.Png, C.Rows.data());
  // Passing nullptr reads the trailing chunks without keeping them.
  png_read_end(C.Png, nullptr);
  return true;
}
}  // namespace

std::optional<TImage> DecodePNG(std::span<const std::uint8_t> AData, std::string* AError) {
  auto C = std::make_unique<TPngContext>();
  C->Data = AData;
  // The context is the error pointer, and png_set_read_fn later makes it the io pointer too, so
  // every callback reaches the same state.
  C->Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, C.get(), OnError, OnWarning);
  if (C->Png) C->Info = png_create_info_struct(C->Png);
  if (!C->Png || !C->Info) {
    if (AError) *AError = "out of memory";
    return std::nullopt;
  }
  if (!Decode(*C)) {
    if (AError) *AError = C->Message;
    return std::nullopt;
  }
  return std::move(C->Image);
}

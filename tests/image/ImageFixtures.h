/*
 * Builds tiny pictures in memory for the decoder tests: a PNG writer over libpng, a JPEG writer
 * over libjpeg, and a BMP writer that fills in the header bytes by hand. The PNG and JPEG writers
 * send their output into a byte vector through the libraries' callbacks or memory destination. On
 * a library error they jump back to a setjmp point, free the library state and return an empty
 * vector, which callers check. SolidJpeg repeats one colour and hands the result to WriteJpeg.
 */
#pragma once
// Tiny pictures made in memory with libpng and libjpeg, in the layouts the decoders must
// handle (palette, grey, 16 bits, CMYK...), and a hand-made BMP writer.
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace ImageFixtures {

using TBytes = std::vector<std::uint8_t>;

// Rows left empty makes WritePng stop after the header. With a 16-bit depth, Rows holds
// little-endian samples.
struct TPngLayout {
  int Width = 1;
  int Height = 1;
  int ColorType = PNG_COLOR_TYPE_RGB;
  int BitDepth = 8;
  bool Interlaced = false;
  TBytes Rows;                   // packed rows exactly as libpng expects them
  std::vector<png_color> Palette;
  TBytes Transparency;           // tRNS for palette pictures
};

// libpng write callback that appends each block to the vector given as the io pointer in WritePng.
inline void PngAppend(png_structp APng, png_bytep AData, png_size_t ALength) {
  auto* Out = static_cast<TBytes*>(png_get_io_ptr(APng));
  Out->insert(Out->end(), AData, AData + ALength);
}
// Output goes to memory, so there is nothing to flush.
inline void PngNoFlush(png_structp) {}

// Bytes per packed row, rounding partial bytes up. Grey and palette count as one channel. Width 3
// grey at 1 bit gives (3 + 7) / 8 = 1, and RGBA at 16 bits and width 1 gives 8.
inline std::size_t PngRowBytes(const TPngLayout& ALayout) {
  int Channels = 1;
  if (ALayout.ColorType == PNG_COLOR_TYPE_RGB) Channels = 3;
  if (ALayout.ColorType == PNG_COLOR_TYPE_RGBA) Channels = 4;
  if (ALayout.ColorType == PNG_COLOR_TYPE_GRAY_ALPHA) Channels = 2;
  return (static_cast<std::size_t>(ALayout.Width) * Channels * ALayout.BitDepth + 7) / 8;
}

inline TBytes WritePng(const TPngLayout& ALayout) {
  TBytes Out;
  png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop Info = png_create_info_struct(Png);
  // One pointer per row, filled in once the row data has been copied.
  std::vector<png_bytep> Rows(static_cast<std::size_t>(ALayout.Height));
  if (setjmp(png_jmpbuf(Png))) {
    png_destroy_write_struct(&Png, &Info);
    return {};
  }
  png_set_write_fn(Png, &Out, PngAppend, PngNoFlush);
  // Headers of huge pictures are written without their rows, so size checks can be tried.
  png_set_user_limits(Png, 0x7fffffff, 0x7fffffff);
  png_set_IHDR(Png, Info, static_cast<png_uint_32>(ALayout.Width), static_cast<png_uint_32>(ALayout.Height),
               ALayout.BitDepth, ALayout.ColorType, ALayout.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!ALayout.Palette.empty())
    png_set_PLTE(Png, Info, ALayout.Palette.data(), static_cast<int>(ALayout.Palette.size()));
  if (!ALayout.Transparency.empty())
    png_set_tRNS(Png, Info, ALayout.Transparency.data(), static_cast<int>(ALayout.Transparency.size()), nullptr);
  // Writes the signature and the header chunks, including PLTE and tRNS when set.
  png_write_info(Png, Info);
  if (ALayout.Rows.empty()) {  // header only
    png_destroy_write_struct(&Png, &Info);
    return Out;
  }
  // A mutable copy, since libpng's row pointers are non-const.
  TBytes Data = ALayout.Rows;
  // Rows are spaced by PngRowBytes, so Rows must hold Height times that many bytes.
  for (int Y = 0; Y < ALayout.Height; ++Y) Rows[static_cast<std::size_t>(Y)] = Data.data() + Y * PngRowBytes(ALayout);
  // PNG stores 16-bit samples big-endian, so Grey16's 0x34, 0xAB is written as AB 34.
  if (ALayout.BitDepth == 16) png_set_swap(Png);  // rows are given little-endian
  png_write_image(Png, Rows.data());
  png_write_end(Png, nullptr);
  png_destroy_write_struct(&Png, &Info);
  return Out;
}

struct TJpegLayout {
  int Width = 1;
  int Height = 1;
  int Components = 3;
  J_COLOR_SPACE ColorSpace = JCS_RGB;
  TBytes Pixels;  // Width x Height x Components
  bool Progressive = false;
};

// Manager comes first so the error pointer libjpeg hands back can be cast to the whole struct.
struct TJpegFail {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};
// Replaces libjpeg's default exit-on-error with a jump back into WriteJpeg.
[[noreturn]] inline void JpegFailExit(j_common_ptr AInfo) { std::longjmp(reinterpret_cast<TJpegFail*>(AInfo->err)->Jump, 1); }

inline TBytes WriteJpeg(const TJpegLayout& ALayout) {
  jpeg_compress_struct Info{};
  TJpegFail Error{};
  // jpeg_mem_dest allocates and grows Buffer and sets Size, which is why it is freed with free.
  unsigned char* Buffer = nullptr;
  unsigned long Size = 0;
  Info.err = jpeg_std_error(&Error.Manager);
  Error.Manager.error_exit = JpegFailExit;
  if (setjmp(Error.Jump)) {
    jpeg_destroy_compress(&Info);
    std::free(Buffer);
    return {};
  }
  jpeg_create_compress(&Info);
  jpeg_mem_dest(&Info, &Buffer, &Size);
  Info.image_width = static_cast<JDIMENSION>(ALayout.Width);
  Info.image_height = static_cast<JDIMENSION>(ALayout.Height);
  Info.input_components = ALayout.Components;
  Info.in_color_space = ALayout.ColorSpace;
  // Defaults depend on in_color_space, so they must follow it. CMYK input therefore stays CMYK.
  jpeg_set_defaults(&Info);
  // Top quality keeps the decode tests' tolerances small. TRUE limits the tables to baseline
  // values.
  jpeg_set_quality(&Info, 100, TRUE);
  if (ALayout.Progressive) jpeg_simple_progression(&Info);
  jpeg_start_compress(&Info, TRUE);
  TBytes Pixels = ALayout.Pixels;
  while (Info.next_scanline < Info.image_height) {
    JSAMPROW Row = Pixels.data() + static_cast<std::size_t>(Info.next_scanline) * ALayout.Width * ALayout.Components;
    jpeg_write_scanlines(&Info, &Row, 1);
  }
  jpeg_finish_compress(&Info);
  // Copied out before Buffer is freed.
  TBytes Out(Buffer, Buffer + Size);
  jpeg_destroy_compress(&Info);
  std::free(Buffer);
  return Out;
}

// A solid-coloured JPEG of the given size and components.
inline TBytes SolidJpeg(int AWidth, int AHeight, std::vector<std::uint8_t> AColor, J_COLOR_SPACE ASpace) {
  // The component count is the colour's length: {123} gives one grey component, and four values
  // suit CMYK.
  TJpegLayout Layout{AWidth, AHeight, static_cast<int>(AColor.size()), ASpace, {}, false};
  for (int I = 0; I < AWidth * AHeight; ++I) Layout.Pixels.insert(Layout.Pixels.end(), AColor.begin(), AColor.end());
  return WriteJpeg(Layout);
}

inline void PutLe(TBytes& AOut, std::size_t AOffset, std::uint32_t AValue, int ABytes) {
  for (int I = 0; I < ABytes; ++I) AOut[AOffset + static_cast<std::size_t>(I)] = static_cast<std::uint8_t>(AValue >> (8 * I));
}

// A BMP with the 40-byte header: AExtra (palette or masks) follows the header, then the rows
// exactly as given (padding included). A negative height stores rows top to bottom.
inline TBytes WriteBmp(int AWidth, int AHeight, int ABits, std::uint32_t ACompression, const TBytes& AExtra,
                       const TBytes& ARows, std::uint32_t AColorsUsed = 0) {
  // 54 bytes hold the 14-byte file header and the 40-byte info header, zero-filled for the fields
  // left unset.
  TBytes Out(54, 0);
  Out[0] = 'B';
  Out[1] = 'M';
  // Pixel data starts right after the palette or masks.
  const std::size_t Offset = 54 + AExtra.size();
  PutLe(Out, 2, static_cast<std::uint32_t>(Offset + ARows.size()), 4);
  PutLe(Out, 10, static_cast<std::uint32_t>(Offset), 4);
  PutLe(Out, 14, 40, 4);
  PutLe(Out, 18, static_cast<std::uint32_t>(AWidth), 4);
  // A negative height is stored as its two's complement, which marks the rows top to bottom.
  PutLe(Out, 22, static_cast<std::uint32_t>(AHeight), 4);
  PutLe(Out, 26, 1, 2);
  PutLe(Out, 28, static_cast<std::uint32_t>(ABits), 2);
  PutLe(Out, 30, ACompression, 4);
  PutLe(Out, 46, AColorsUsed, 4);
  Out.insert(Out.end(), AExtra.begin(), AExtra.end());
  Out.insert(Out.end(), ARows.begin(), ARows.end());
  return Out;
}

}  // namespace ImageFixtures

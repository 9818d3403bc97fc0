/*
 * Encodes a TPicture to JPEG in memory with libjpeg, then writes the buffer to a file. libjpeg
 * reports fatal errors through error_exit, which is redirected here to longjmp back into Compress.
 * A failure then becomes a false return instead of libjpeg's default exit of the process.
 */
#include "assetgen/songsynth/JpegFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include <jpeglib.h>

namespace cantovo::songsynth {
namespace {

struct TJpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

// The cast back from err works because Manager is TJpegError's first member, and Info.err points
// at it.
void OnJpegError(j_common_ptr AInfo) { std::longjmp(reinterpret_cast<TJpegError*>(AInfo->err)->Jump, 1); }

// Plain C control flow only between setjmp and longjmp: no objects with destructors live here.
bool Compress(const TPicture& APicture, int AQuality, unsigned char** AData, unsigned long* ASize) {
  jpeg_compress_struct Info;
  TJpegError Error;
  Info.err = jpeg_std_error(&Error.Manager);
  Error.Manager.error_exit = OnJpegError;
  // A nonzero return means an error longjmp'd here. Destroying releases libjpeg's working memory
  // before reporting failure.
  if (setjmp(Error.Jump)) {
    jpeg_destroy_compress(&Info);
    return false;
  }
  jpeg_create_compress(&Info);
  jpeg_mem_dest(&Info, AData, ASize);
  Info.image_width = static_cast<JDIMENSION>(APicture.Width);
  Info.image_height = static_cast<JDIMENSION>(APicture.Height);
  Info.input_components = 3;
  Info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&Info);
  jpeg_set_quality(&Info, AQuality, TRUE);
  jpeg_start_compress(&Info, TRUE);
  while (Info.next_scanline < Info.image_height) {
    // next_scanline counts the rows already written, so the row starts next_scanline * Width * 3
    // bytes in.
    JSAMPROW Row = const_cast<JSAMPROW>(&APicture.Pixels[static_cast<std::size_t>(Info.next_scanline) * APicture.Width * 3]);
    jpeg_write_scanlines(&Info, &Row, 1);
  }
  jpeg_finish_compress(&Info);
  jpeg_destroy_compress(&Info);
  return true;
}

}  // namespace

bool WriteJpeg(const std::string& AFileName, const TPicture& APicture, int AQuality) {
  // Checks that the buffer holds exactly 3 bytes per pixel before libjpeg reads rows from it.
  if (APicture.Width <= 0 || APicture.Height <= 0 ||
      APicture.Pixels.size() != static_cast<std::size_t>(APicture.Width) * APicture.Height * 3)
    return false;
  unsigned char* Data = nullptr;
  unsigned long Size = 0;
  const bool Ok = Compress(APicture, AQuality, &Data, &Size);
  // Takes the buffer that jpeg_mem_dest allocated with malloc, so it is freed on each return
  // below, the failure return included.
  const std::unique_ptr<unsigned char, decltype(&std::free)> Owned(Data, &std::free);
  if (!Ok) return false;
  std::ofstream File(AFileName, std::ios::binary | std::ios::trunc);
  File.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  return static_cast<bool>(File.flush());
}

}  // namespace cantovo::songsynth

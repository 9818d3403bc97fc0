#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>

#include <jpeglib.h>

#include "app/Log.h"
#include "image/Image.h"

namespace {
// Progressive files can ask for thousands of scans over a tiny payload; real pictures use a dozen.
constexpr int MaxScans = 500;
// Working memory libjpeg may take for one picture (a full 8192 x 8192 progressive picture fits).
constexpr long MaxWorkingMemory = 1024L << 20;

struct TJpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ErrorExit(j_common_ptr AInfo) {
  auto* Error = reinterpret_cast<TJpegError*>(AInfo->err);
  (*AInfo->err->format_message)(AInfo, Error->Message);
  std::longjmp(Error->Jump, 1);
}

// Corrupt-data warnings would otherwise go to standard error; a damaged picture still decodes.
void OutputMessage(j_common_ptr) {}

void StopEndlessScans(j_common_ptr AInfo) {
  auto* Info = reinterpret_cast<j_decompress_ptr>(AInfo);
  if (Info->input_scan_number > MaxScans) {
    std::snprintf(reinterpret_cast<TJpegError*>(AInfo->err)->Message, JMSG_LENGTH_MAX, "too many scans");
    std::longjmp(reinterpret_cast<TJpegError*>(AInfo->err)->Jump, 1);
  }
}

// Everything that must survive a longjmp lives here, outside the frame that calls setjmp.
struct TJpegContext {
  jpeg_decompress_struct Info{};
  TJpegError Error{};
  jpeg_progress_mgr Progress{};
  TImage Image;
  std::string Refusal;
};

bool Decode(TJpegContext& C, std::span<const std::uint8_t> AData) {
  C.Info.err = jpeg_std_error(&C.Error.Manager);
  C.Error.Manager.error_exit = ErrorExit;
  C.Error.Manager.output_message = OutputMessage;
  if (setjmp(C.Error.Jump)) {
    jpeg_destroy_decompress(&C.Info);
    return false;
  }
  jpeg_create_decompress(&C.Info);
  C.Info.mem->max_memory_to_use = MaxWorkingMemory;
  C.Progress.progress_monitor = StopEndlessScans;
  C.Info.progress = &C.Progress;
  jpeg_mem_src(&C.Info, AData.data(), static_cast<unsigned long>(AData.size()));
  jpeg_read_header(&C.Info, TRUE);
  if (C.Info.image_width > MaxImageSide || C.Info.image_height > MaxImageSide) {
    C.Refusal = "picture larger than " + std::to_string(MaxImageSide) + " pixels";
  } else if (C.Info.jpeg_color_space == JCS_CMYK || C.Info.jpeg_color_space == JCS_YCCK) {
    C.Refusal = "CMYK pictures are not supported";
    Log.Error("DecodeJPEG: CMYK pictures are not supported");
  }
  if (!C.Refusal.empty()) {
    jpeg_destroy_decompress(&C.Info);
    return false;
  }
  C.Info.out_color_space = JCS_RGB;  // grey and YCbCr alike
  jpeg_start_decompress(&C.Info);
  C.Image = TImage::Blank(static_cast<int>(C.Info.output_width), static_cast<int>(C.Info.output_height), 3);
  while (C.Info.output_scanline < C.Info.output_height) {
    JSAMPROW Row = C.Image.Pixel(0, static_cast<int>(C.Info.output_scanline));
    jpeg_read_scanlines(&C.Info, &Row, 1);
  }
  jpeg_finish_decompress(&C.Info);
  jpeg_destroy_decompress(&C.Info);
  return true;
}
}  // namespace

std::optional<TImage> DecodeJPEG(std::span<const std::uint8_t> AData, std::string* AError) {
  if (AData.empty()) {
    if (AError) *AError = "empty data";
    return std::nullopt;
  }
  auto Context = std::make_unique<TJpegContext>();
  if (!Decode(*Context, AData)) {
    if (AError) *AError = Context->Refusal.empty() ? std::string(Context->Error.Message) : Context->Refusal;
    return std::nullopt;
  }
  return std::move(Context->Image);
}

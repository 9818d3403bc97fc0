/*
 * Names, writes and converts screenshots. WriteScreenshot tries the names for 1 to 9999 in order
 * and writes the bytes to the first file it can create. FlipRowsDropAlpha turns a bottom-up RGBA
 * buffer into top-down RGB.
 */
#include "ui/display/Screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string ScreenshotFileName(int ANumber) {
  std::string Digits = std::to_string(ANumber);
  // Pads to four digits: 7 gives "screenshot0007.jpg", while 12345 keeps all five digits.
  if (Digits.size() < 4) Digits.insert(0, 4 - Digits.size(), '0');
  return "screenshot" + Digits + ".jpg";
}

std::filesystem::path WriteScreenshot(const std::filesystem::path& AFolder, const std::vector<std::uint8_t>& AData,
                                      std::string& AError) {
  std::error_code Ignored;
  // A failure here is not reported; the open below then fails with the reason.
  std::filesystem::create_directories(AFolder, Ignored);
  for (int N = 1; N <= 9999; ++N) {
    const std::filesystem::path File = AFolder / ScreenshotFileName(N);
    const int Fd = ::open(File.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (Fd < 0) {
      // EEXIST means the name is taken, and ELOOP means O_NOFOLLOW met a link; both move on to the
      // next number. Any other error ends the search.
      if (errno == EEXIST || errno == ELOOP) continue;
      AError = File.string() + ": " + std::strerror(errno);
      return {};
    }
    std::size_t Done = 0;
    // write may take only part of the buffer, so the loop resumes at Done. A zero or negative
    // result stops it.
    while (Done < AData.size()) {
      const ssize_t Written = ::write(Fd, AData.data() + Done, AData.size() - Done);
      if (Written <= 0) break;
      Done += static_cast<std::size_t>(Written);
    }
    const bool Closed = ::close(Fd) == 0;
    // A short write or a failed close removes the partial file, so its number is free again.
    if (Done != AData.size() || !Closed) {
      AError = File.string() + ": the picture could not be written";
      std::filesystem::remove(File, Ignored);
      return {};
    }
    return File;
  }
  AError = "every screenshot name up to 9999 is used";
  return {};
}

std::vector<std::uint8_t> FlipRowsDropAlpha(const std::vector<std::uint8_t>& ARGBA, int AWidth, int AHeight) {
  std::vector<std::uint8_t> RGB(static_cast<std::size_t>(AWidth) * static_cast<std::size_t>(AHeight) * 3);
  // Input shorter than AWidth*AHeight*4 bytes yields an empty vector.
  if (ARGBA.size() < static_cast<std::size_t>(AWidth) * static_cast<std::size_t>(AHeight) * 4) return {};
  for (int Y = 0; Y < AHeight; ++Y) {
    // Output row Y comes from input row AHeight-1-Y: with AHeight 3, row 0 is read from row 2.
    const std::uint8_t* Src = ARGBA.data() + static_cast<std::size_t>(AHeight - 1 - Y) * AWidth * 4;
    std::uint8_t* Dst = RGB.data() + static_cast<std::size_t>(Y) * AWidth * 3;
    for (int X = 0; X < AWidth; ++X) {
      Dst[X * 3] = Src[X * 4];
      Dst[X * 3 + 1] = Src[X * 4 + 1];
      Dst[X * 3 + 2] = Src[X * 4 + 2];
    }
  }
  return RGB;
}

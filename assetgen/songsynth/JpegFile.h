#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace cantovo::songsynth {

// An RGB picture, 3 bytes per pixel, rows top to bottom.
struct TPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;
};

// Encodes the picture as a baseline JPEG file. False on encoder or I/O errors.
bool WriteJpeg(const std::string& AFileName, const TPicture& APicture, int AQuality);

}  // namespace cantovo::songsynth

#pragma once
// Short test videos written with FFmpeg's encoders: every picture shows its own number as a
// colour, so a test can tell which picture a decoder delivered for a time.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using TRgb = std::array<std::uint8_t, 3>;

// The colour of picture ANumber (0..624): red steps with the number, green with each 25.
TRgb PictureColour(int ANumber);
// The picture number a decoded colour stands for; -1 when it is none of them.
int PictureNumber(const TRgb& AColour);

struct TVideoRecipe {
  std::string Format = "avi";  // the muxer's name
  std::string Codec = "mpeg4";
  int Width = 160, Height = 120;
  int Fps = 25;
  int Pictures = 100;
  int KeyInterval = 12;
  int BFrames = 0;  // pictures stored out of their order, so decoding lags and timestamps differ
  // A fixed quantiser (2: near-lossless, so every picture's colour survives); 0 leaves the
  // encoder's own rate control to Options.
  int Quality = 2;
  std::int64_t BitRate = 0;                                  // with Quality 0: bits a second
  std::vector<std::pair<std::string, std::string>> Options;  // the encoder's private options
  // The size of each picture (default: Width x Height); intra-only codecs may change it.
  std::function<std::pair<int, int>(int ANumber)> SizeOf;
  // The colour of a pixel of a picture (default: PictureColour everywhere).
  std::function<TRgb(int ANumber, int AX, int AY, int AW, int AH)> Pixel;
};

// Writes the video; false with a reason when an encoder or muxer is missing or fails.
bool WriteVideo(const std::string& AFile, const TVideoRecipe& ARecipe, std::string& AError);

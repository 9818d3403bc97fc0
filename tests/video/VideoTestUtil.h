#pragma once
// What the decoder tests share: a message-box recorder and reading the picture in the buffer.
#include <string>
#include <utility>
#include <vector>

#include "app/MessageBox.h"
#include "tests/video/VideoMaker.h"
#include "video/VideoConfig.h"

// Records the message boxes shown while it lives (none blocks).
class TMessageRecorder {
 public:
  TMessageRecorder() {
    FPrevious = SetMessageSink(
        [this](const std::string& AText, const std::string& ATitle) { Shown.emplace_back(AText, ATitle); });
  }
  ~TMessageRecorder() { SetMessageSink(FPrevious); }
  TMessageRecorder(const TMessageRecorder&) = delete;
  TMessageRecorder& operator=(const TMessageRecorder&) = delete;
  std::vector<std::pair<std::string, std::string>> Shown;

 private:
  TMessageSink FPrevious;
};

// The colour at (AX, AY) of an AWidth wide picture in the buffer.
inline TRgb BufferPixel(const TVideoConfig& AConfig, int AWidth, int AX, int AY) {
  const std::size_t At = (static_cast<std::size_t>(AY) * AWidth + AX) * 3;
  return {AConfig.Bmp[At], AConfig.Bmp[At + 1], AConfig.Bmp[At + 2]};
}

#pragma once
// A window (800 x 600 unless asked otherwise) of SDL's offscreen driver (a real OpenGL context without any display)
// with the rendering device set up on it as the game does, for commands and benchmarks that draw.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TWindow;
class TGraphics;

class TOffscreenGraphics {
 public:
  explicit TOffscreenGraphics(int AWidth = 800, int AHeight = 600);
  ~TOffscreenGraphics();
  TOffscreenGraphics(const TOffscreenGraphics&) = delete;
  TOffscreenGraphics& operator=(const TOffscreenGraphics&) = delete;

  // False with the reason in AError when no window or context can be made.
  bool Open(std::string& AError);
  TGraphics& Graphics() { return *FGraphics; }
  // Writes the frame being drawn as a PNG; false when it cannot be written.
  bool SavePng(const std::filesystem::path& AFile) const;

 private:
  int Width, Height;
  std::unique_ptr<TWindow> FWindow;
  std::unique_ptr<TGraphics> FGraphics;
};

#pragma once
// Recolouring of "rgb colored" pictures: every pixel keeps its saturation and lightness and
// takes the hue. On the main thread, or in four row bands on worker threads.
#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "graphics/colors/ColorTypes.h"
#include "image/Image.h"
#include "graphics/textures/TextureEntry.h"

// The integer hue (0..255 scale) for a hue fraction: none when the theme colour is nearly grey.
std::int32_t ColoringHue(float AHue, const THSL& ASelColorHSL);
// Rows of band APart of ATotalParts over AHeight rows: [first, end).
std::pair<int, int> BandRows(int AHeight, int APart, int ATotalParts);

// A new "rgb colored" entry (3 bytes a pixel, padded, rows from the top) without its pixels.
std::unique_ptr<TTextureEntry> ProcessBitmapRGBColoredHeader(const TImage& ABitmap, const std::string& AName,
                                                             float AHue);

struct TQueueItem {
  const TImage* Bitmap = nullptr;
  TTextureEntry* TextureEntry = nullptr;
  int Part = 0;
  int TotalParts = 4;
  std::int32_t Hue = 0;  // the integer hue of the picture being coloured
};

class TTextureProcessorBitmapRGBColoredWorker {
 public:
  TTextureProcessorBitmapRGBColoredWorker();
  ~TTextureProcessorBitmapRGBColoredWorker();
  TTextureProcessorBitmapRGBColoredWorker(const TTextureProcessorBitmapRGBColoredWorker&) = delete;
  TTextureProcessorBitmapRGBColoredWorker& operator=(const TTextureProcessorBitmapRGBColoredWorker&) = delete;

  // Hands over one band; the worker is not ready until it is done.
  void Push(const TQueueItem& AItem);
  bool Ready();
  // Blocks until the pushed band is done.
  void WaitReady();
  void Terminate();

 private:
  void Execute();

  std::mutex FCriticalSection;
  std::condition_variable FChanged;
  std::optional<TQueueItem> FQueue;  // depth 1
  bool FReady = true;
  bool FTerminated = false;
  std::thread FThread;
};

class TTextureProcessorManager {
 public:
  TTextureProcessorManager() = default;
  ~TTextureProcessorManager();

  // The recoloured entry. AMultiWorker splits the work over the workers when they run
  // (otherwise, and by default, the main thread colours alone); both give the same pixels.
  std::unique_ptr<TTextureEntry> ProcessBitmapRGBColored(const TImage& ABitmap, const std::string& AName,
                                                          float AHue, bool AMultiWorker);
  void InitWorkers();
  void StopWorkers();
  bool WorkersRunning() const { return FThreads[0] != nullptr; }

  // Hue shifts of generated RGBA buffers (added to each pixel's own hue; grey theme colours
  // make the picture grey). The byte form is the faster approximation.
  void GenProcessRGBAColored(TTextureEntry& AEntry) const;
  void GenProcessRGBAColoredNew2(TTextureEntry& AEntry) const;

  THSL SelColorHSL;

 private:
  std::array<std::unique_ptr<TTextureProcessorBitmapRGBColoredWorker>, 4> FThreads;
};

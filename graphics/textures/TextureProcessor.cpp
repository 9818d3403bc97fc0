/*
 * Recolours pictures into padded 3-byte "rgb colored" texture entries, and shifts the hue of
 * generated RGBA buffers in place. ProcessBitmapRGBColored first builds a zeroed entry with
 * ProcessBitmapRGBColoredHeader, then fills its rows with ColorRowsRGB, either on the calling
 * thread or by pushing one row band to each of four workers and waiting for all of them. Each
 * worker owns one thread that sleeps on a condition variable, takes its single queued item under
 * the mutex, colours the rows outside the lock and then marks itself ready. The multi-worker path
 * is taken only after InitWorkers has started the workers, and the manager waits for every band
 * before it returns the entry.
 */
#include "graphics/textures/TextureProcessor.h"

#include <cmath>

#include "app/Profiler.h"
#include "graphics/colors/ColorConvert.h"
#include "graphics/textures/PixelRules.h"

namespace {
// Theme colours with saturation below this count as grey: coloured textures then get hue 0, and
// the Gen functions set each pixel's saturation to zero.
constexpr float GreyThemeSaturation = 0.1f;
}

// Scales the hue fraction to a 0..256 integer with rounding, so 0.5 gives 128. A grey theme gives
// 0 whatever AHue is.
std::int32_t ColoringHue(float AHue, const THSL& ASelColorHSL) {
  if (ASelColorHSL.S < GreyThemeSaturation) return 0;
  return static_cast<std::int32_t>(std::nearbyint(AHue * 256.0f));
}

// Both ends come from the same Step * n expression, so each band ends exactly where the next one
// starts and the bands leave no gap and no overlap. Example: height 10 in 4 parts gives Step 2.5,
// and with round-half-to-even the bands are [0,2), [2,5), [5,8) and [8,10).
std::pair<int, int> BandRows(int AHeight, int APart, int ATotalParts) {
  const double Step = static_cast<double>(AHeight) / ATotalParts;
  return {static_cast<int>(std::nearbyint(Step * APart)), static_cast<int>(std::nearbyint(Step * (APart + 1)))};
}

// Only sets the sizes and allocates the buffer: padded width times padded height times 3 bytes,
// all zero, so any byte ColorRowsRGB does not write stays zero.
std::unique_ptr<TTextureEntry> ProcessBitmapRGBColoredHeader(const TImage& ABitmap, const std::string& AName,
                                                             float AHue) {
  Profiler().Event2("TTextureProcessor.ProcessBitmapRGBColoredHeader", petBegin, pTextureProcessor, ptMain);
  auto Entry = std::make_unique<TTextureEntry>(AName, "rgb colored", AHue, false);
  const TPaddedSize Pad = PaddedSize(ABitmap.Width, ABitmap.Height);
  Entry->TexWPix = ABitmap.Width;
  Entry->TexHPix = ABitmap.Height;
  Entry->TexWFullPix = Pad.W;
  Entry->TexHFullPix = Pad.H;
  Entry->BytesPerPixel = 3;
  Entry->Data.assign(static_cast<std::size_t>(Pad.W) * Pad.H * 3, 0);
  Profiler().Event2("TTextureProcessor.ProcessBitmapRGBColoredHeader", petEnd, pTextureProcessor, ptMain);
  return Entry;
}

// FThread is the last member, so the mutex, condition variable, queue and flags are already built
// when Execute starts on the new thread.
TTextureProcessorBitmapRGBColoredWorker::TTextureProcessorBitmapRGBColoredWorker()
    : FThread([this] { Execute(); }) {}

// Terminate must come before the join: Execute returns only once FTerminated is set and the queue
// is empty, so without it the join would block.
TTextureProcessorBitmapRGBColoredWorker::~TTextureProcessorBitmapRGBColoredWorker() {
  Terminate();
  if (FThread.joinable()) FThread.join();
}

// The queue holds one item, so a new item replaces any item not yet taken. Clearing FReady makes
// WaitReady block until Execute has finished this item.
void TTextureProcessorBitmapRGBColoredWorker::Push(const TQueueItem& AItem) {
  std::lock_guard Lock(FCriticalSection);
  FQueue = AItem;
  FReady = false;
  FChanged.notify_all();
}

bool TTextureProcessorBitmapRGBColoredWorker::Ready() {
  std::lock_guard Lock(FCriticalSection);
  return FReady;
}

// The predicate guards against spurious wakeups. It returns at once when nothing is pending,
// because FReady starts true.
void TTextureProcessorBitmapRGBColoredWorker::WaitReady() {
  std::unique_lock Lock(FCriticalSection);
  FChanged.wait(Lock, [this] { return FReady; });
}

// The flag is set under the mutex, so a worker between its predicate check and its sleep cannot
// miss the wakeup.
void TTextureProcessorBitmapRGBColoredWorker::Terminate() {
  std::lock_guard Lock(FCriticalSection);
  FTerminated = true;
  FChanged.notify_all();
}

void TTextureProcessorBitmapRGBColoredWorker::Execute() {
  pthread_setname_np(pthread_self(), "Texture Worker");
  for (;;) {
    TQueueItem Item;
    {
      std::unique_lock Lock(FCriticalSection);
      // An item pushed before Terminate is still processed, because only an empty queue ends the
      // loop.
      FChanged.wait(Lock, [this] { return FTerminated || FQueue.has_value(); });
      if (!FQueue) return;  // terminated with nothing left to do
      // The item is copied out and the slot emptied under the lock, and the colouring runs
      // unlocked, so Push and Ready do not block during the work.
      Item = *FQueue;
      FQueue.reset();
    }
    const std::string Name = "TTextureProcessorBitmapRGBColoredWorker.Execute." + std::to_string(Item.Part);
    Profiler().Event2(Name, petBegin, pTextureProcessor, ptTextureManager);
    // The bands split the source bitmap's rows, while the writes go into the entry's padded
    // TexWFullPix by TexHFullPix buffer.
    const auto [First, End] = BandRows(Item.Bitmap->Height, Item.Part, Item.TotalParts);
    ColorRowsRGB(*Item.Bitmap, {Item.TextureEntry->TexWFullPix, Item.TextureEntry->TexHFullPix}, Item.Hue, First,
                 End, Item.TextureEntry->Data);
    Profiler().Event2(Name, petEnd, pTextureProcessor, ptTextureManager);
    // Readiness is published only after the rows are written, so taking the same mutex in
    // WaitReady orders those writes before the caller reads Data.
    std::lock_guard Lock(FCriticalSection);
    FReady = true;
    FChanged.notify_all();
  }
}

TTextureProcessorManager::~TTextureProcessorManager() { StopWorkers(); }

// Stopping first means existing workers are terminated and joined before the new ones start.
void TTextureProcessorManager::InitWorkers() {
  StopWorkers();
  for (auto& Worker : FThreads) Worker = std::make_unique<TTextureProcessorBitmapRGBColoredWorker>();
}

void TTextureProcessorManager::StopWorkers() {
  // Afterwards every slot is null, so WorkersRunning returns false and colouring falls back to the
  // single-thread path.
  for (auto& Worker : FThreads) Worker.reset();  // terminates and joins
}

std::unique_ptr<TTextureEntry> TTextureProcessorManager::ProcessBitmapRGBColored(const TImage& ABitmap,
                                                                                  const std::string& AName,
                                                                                  float AHue, bool AMultiWorker) {
  auto Entry = ProcessBitmapRGBColoredHeader(ABitmap, AName, AHue);
  // One integer hue serves all bands. It comes from AHue, but the theme's saturation in
  // SelColorHSL can switch it off.
  const std::int32_t Hue = ColoringHue(AHue, SelColorHSL);
  const TPaddedSize Pad{Entry->TexWFullPix, Entry->TexHFullPix};
  // Only slot 0 is checked, which is enough because InitWorkers fills all four slots and
  // StopWorkers empties all four.
  if (AMultiWorker && WorkersRunning()) {
    Profiler().Event2("TTextureProcessorManager.ProcessBitmapRGBColoredMultiWorkers", petBegin, pTextureProcessor,
                      ptMain);
    // All four items point at the same bitmap and entry. These raw pointers stay valid because the
    // loop below waits for every worker before Entry is returned.
    for (int Part = 0; Part < 4; ++Part) FThreads[Part]->Push(TQueueItem{&ABitmap, Entry.get(), Part, 4, Hue});
    for (auto& Worker : FThreads) Worker->WaitReady();
    Profiler().Event2("TTextureProcessorManager.ProcessBitmapRGBColoredMultiWorkers", petEnd, pTextureProcessor,
                      ptMain);
    return Entry;
  }
  Profiler().Event2("TTextureProcessorManager.ProcessBitmapRGBColoredSingleThread", petBegin, pTextureProcessor,
                    ptMain);
  // This is the same call with the whole row range [0, Height), so both paths cover the same rows.
  ColorRowsRGB(ABitmap, Pad, Hue, 0, ABitmap.Height, Entry->Data);
  Profiler().Event2("TTextureProcessorManager.ProcessBitmapRGBColoredSingleThread", petEnd, pTextureProcessor,
                    ptMain);
  return Entry;
}

void TTextureProcessorManager::GenProcessRGBAColored(TTextureEntry& AEntry) const {
  // The extra profiler value is the theme hue in degrees, for example 0.25 gives 90.
  Profiler().Event2("TTextureProcessorManager.ProcessRGBAColored", petBegin, pTextureProcessor, ptMain,
                    static_cast<int>(std::nearbyint(SelColorHSL.H * 360)));
  AEntry.Typ = "rgb colored";
  // The step is the entry's bytes per pixel, but at least 3, so RGB and RGBA buffers both work and
  // a fourth byte is left alone. The I + 2 bound makes sure all three bytes of the last pixel
  // exist.
  const std::size_t Step = static_cast<std::size_t>(std::max(AEntry.BytesPerPixel, 3));
  for (std::size_t I = 0; I + 2 < AEntry.Data.size(); I += Step) {
    std::uint8_t* P = &AEntry.Data[I];
    THSL Hsl = RGBToHSL({P[0] / 255.0f, P[1] / 255.0f, P[2] / 255.0f});
    // With a coloured theme the theme hue is added to the pixel's own hue. With a grey theme the
    // hue is kept but the saturation goes to zero, leaving only the pixel's lightness.
    if (SelColorHSL.S >= GreyThemeSaturation)
      Hsl.H += SelColorHSL.H;
    else
      Hsl.S = 0;
    while (Hsl.H >= 1) Hsl.H -= 1;
    while (Hsl.H < 0) Hsl.H += 1;
    // The two loops above wrap the hue back into [0, 1): a pixel hue of 0.8 plus a theme hue of
    // 0.5 gives 1.3, which becomes 0.3.
    const TRGB C = HSLToRGB(Hsl);
    P[0] = static_cast<std::uint8_t>(std::nearbyint(C.R * 255));
    P[1] = static_cast<std::uint8_t>(std::nearbyint(C.G * 255));
    P[2] = static_cast<std::uint8_t>(std::nearbyint(C.B * 255));
  }
  Profiler().Event2("TTextureProcessorManager.ProcessRGBAColored", petEnd, pTextureProcessor, ptMain);
}

void TTextureProcessorManager::GenProcessRGBAColoredNew2(TTextureEntry& AEntry) const {
  AEntry.Typ = "rgb colored";
  // The theme hue becomes a byte with rounding, for example 0.5 gives 127.5, which rounds to 128.
  const std::uint8_t Shift = static_cast<std::uint8_t>(static_cast<int>(std::nearbyint(SelColorHSL.H * 255)) & 0xFF);
  // Steps over 4-byte pixels whatever BytesPerPixel says, leaving P[3] unchanged. The I + 3 bound
  // visits whole pixels only.
  for (std::size_t I = 0; I + 3 < AEntry.Data.size(); I += 4) {
    std::uint8_t* P = &AEntry.Data[I];
    THSLByte Hsl = RGBByteToHSLByteNew({P[0], P[1], P[2]});
    // Byte addition wraps around the hue circle: a hue of 200 plus a shift of 128 is 328, which is
    // stored as 72.
    if (SelColorHSL.S < GreyThemeSaturation)
      Hsl.S = 0;
    else
      Hsl.H = static_cast<std::uint8_t>(Hsl.H + Shift);
    const TRGBByte C = HSLByteToRGBByteNew(Hsl);
    P[0] = C.R;
    P[1] = C.G;
    P[2] = C.B;
  }
}

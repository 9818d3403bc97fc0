// Texture loading and colouring: a 1024 x 1024 background coloured to the theme hue and 100
// covers, decoded and converted without a window (the upload itself is the driver's business).
// The "speedup" counter compares the band workers with the main thread measured in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "image/Image.h"
#include "graphics/textures/TextureManager.h"
#include "graphics/textures/TextureProcessor.h"

namespace {

namespace fs = std::filesystem;

// Red ramps with X from 0 up to 254 at W = 1024, and green ramps with Y. Blue is a sine from 1 to
// 255 along the diagonals, shifted by the seed, so each of the 100 covers differs.
TImage Pattern(int W, int H, int ASeed) {
  TImage Image = TImage::Blank(W, H, 3);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      std::uint8_t* P = Image.Pixel(X, Y);
      P[0] = static_cast<std::uint8_t>(X * 255 / W);
      P[1] = static_cast<std::uint8_t>(Y * 255 / H);
      P[2] = static_cast<std::uint8_t>(128 + 127 * std::sin((X + Y + ASeed) * 0.05));
    }
  return Image;
}

// Writes the background and the 100 covers once into a temp folder named with the process id.
// Write encodes at JPEG quality 90 and returns the full path.
struct TFiles {
  fs::path Dir = fs::temp_directory_path() / ("cantovo-bench-textures-" + std::to_string(::getpid()));
  std::string Background;
  std::vector<std::string> Covers;
  TFiles() {
    fs::create_directories(Dir);
    Background = Write("background.jpg", Pattern(1024, 1024, 0));
    for (int I = 0; I < 100; ++I) Covers.push_back(Write("cover" + std::to_string(I) + ".jpg", Pattern(256, 256, I)));
  }
  ~TFiles() { fs::remove_all(Dir); }
  std::string Write(const std::string& AName, const TImage& AImage) {
    const auto Bytes = EncodeJPEG(AImage, 90);
    std::ofstream((Dir / AName), std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    return (Dir / AName).string();
  }
};

TFiles& Files() {
  static TFiles Instance;
  return Instance;
}

// Averages wall time over ARepeats calls, so ARepeats must be positive.
double Seconds(const std::function<void()>& AWork, int ARepeats) {
  const auto Start = std::chrono::steady_clock::now();
  for (int I = 0; I < ARepeats; ++I) AWork();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count() / ARepeats;
}

double MsSince(std::chrono::steady_clock::time_point AStart) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - AStart).count();
}

void BM_ColourBackgroundMainThread(benchmark::State& AState) {
  const TImage Image = Pattern(1024, 1024, 0);
  TTextureProcessorManager Manager;
  Manager.SelColorHSL = {0.6f, 0.9f, 0.5f};
  for (auto _ : AState) benchmark::DoNotOptimize(Manager.ProcessBitmapRGBColored(Image, "bg", 0.6f, false));
}

// The baseline is three main-thread runs on the same manager before the workers start. "speedup"
// divides it by the worker run's wall time per iteration: a 30 ms baseline and 10 ms per run give
// 3.0.
void BM_ColourBackgroundBandWorkers(benchmark::State& AState) {
  const TImage Image = Pattern(1024, 1024, 0);
  TTextureProcessorManager Manager;
  Manager.SelColorHSL = {0.6f, 0.9f, 0.5f};
  const double Baseline = Seconds([&] { Manager.ProcessBitmapRGBColored(Image, "bg", 0.6f, false); }, 3);
  // The workers start only after the baseline, so the baseline stays on one thread; they are
  // stopped once timing ends.
  Manager.InitWorkers();
  const auto Start = std::chrono::steady_clock::now();
  for (auto _ : AState) benchmark::DoNotOptimize(Manager.ProcessBitmapRGBColored(Image, "bg", 0.6f, true));
  const double PerRun =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count() / AState.iterations();
  AState.counters["speedup"] = Baseline / PerRun;
  Manager.StopWorkers();
}

// Requests the same background file with a hue given by SelColorHSL on each iteration.
// ms_per_texture comes from this code's own clock over the whole loop.
void BM_LoadColouredBackground(benchmark::State& AState) {
  TTextureManager Manager;
  Manager.SelColorHSL = {0.6f, 0.9f, 0.5f};
  const auto Start = std::chrono::steady_clock::now();
  for (auto _ : AState)
    benchmark::DoNotOptimize(Manager.GetTextureEntry(false, Files().Background, "jpg", "Plain Color", 0, -1));
  AState.counters["ms_per_texture"] = MsSince(Start) / static_cast<double>(AState.iterations());
}

// Each iteration loads all 100 covers, so the per-texture figure divides by 100 times the
// iteration count.
void BM_Load100Covers(benchmark::State& AState) {
  TTextureManager Manager;
  const auto Start = std::chrono::steady_clock::now();
  for (auto _ : AState)
    for (const std::string& Cover : Files().Covers)
      benchmark::DoNotOptimize(Manager.GetTextureEntry(false, Cover, "jpg", "Plain", 0, 0));
  AState.counters["ms_per_texture"] = MsSince(Start) / (100.0 * static_cast<double>(AState.iterations()));
}

}  // namespace

// Real time is used because the band workers run off the timing thread, whose CPU time would leave
// their work out.
BENCHMARK(BM_ColourBackgroundMainThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ColourBackgroundBandWorkers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadColouredBackground)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load100Covers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();

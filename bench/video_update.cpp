// What one update of a 1280 x 720 background video costs on this machine: decoding up to the
// picture of the song time and converting it to RGB (Update), and that plus the upload and the
// full-screen draw on the offscreen driver, waited for with glFinish (Update+View). The song
// time steps by 1/25 and 1/30 s; the video runs at 25 pictures a second, H.264 (as most song
// videos are) and MPEG-4 part 2. The draw of a picture already uploaded is the baseline.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "graphics/device/OffscreenGraphics.h"
#include "tests/video/VideoMaker.h"
#include "video/Video.h"

namespace fs = std::filesystem;

namespace {
constexpr int Pictures = 125;  // five seconds
constexpr double Length = Pictures / 25.0;

// Content like a filmed scene: smooth light moving across the picture, a few sharp-edged
// objects moving over it and a little grain, so the decoder works about as hard as on a real
// video of this size.
TRgb Pattern(int ANumber, int AX, int AY, int AW, int AH) {
  const double T = ANumber / 25.0;
  const double Light = 0.5 + 0.25 * std::sin(AX / 90.0 + T) + 0.25 * std::cos(AY / 70.0 - 0.7 * T);
  int R = static_cast<int>(200 * Light), G = static_cast<int>(150 * Light + 30), B = static_cast<int>(90 + 80 * Light);
  for (int I = 0; I < 3; ++I) {
    const int CX = static_cast<int>((0.2 + 0.3 * I) * AW + 120 * std::sin(T * (1 + I)));
    const int CY = static_cast<int>(0.5 * AH + 150 * std::cos(T * (0.5 + I)));
    if (std::abs(AX - CX) < 80 + 20 * I && std::abs(AY - CY) < 60) {
      R = 60 * I + 40;
      G = 220 - 50 * I;
      B = (AX / 8 + AY / 8) % 2 ? 230 : 90;  // a checked surface
    }
  }
  const unsigned Hash = static_cast<unsigned>(AX) * 73856093u ^ static_cast<unsigned>(AY) * 19349663u ^
                        static_cast<unsigned>(ANumber) * 83492791u;
  const int Grain = static_cast<int>(Hash % 7) - 3;
  const auto Byte = [](int V) { return static_cast<std::uint8_t>(std::clamp(V, 0, 255)); };
  return {Byte(R + Grain), Byte(G + Grain), Byte(B + Grain)};
}

struct TSetup {
  TOffscreenGraphics Screen{1280, 720};
  std::unique_ptr<TVideo> Player;
  fs::path Folder = fs::temp_directory_path() / ("cantovo-video-bench-" + std::to_string(::getpid()));
  std::map<std::string, std::string> Files;
  std::string Error;
  TSetup() {
    if (!Screen.Open(Error)) return;
    Player = std::make_unique<TVideo>();
    fs::create_directories(Folder);
    for (const std::string Codec : {"libx264", "mpeg4"}) {
      TVideoRecipe Recipe;
      Recipe.Format = "matroska";
      Recipe.Codec = Codec;
      Recipe.Width = 1280;
      Recipe.Height = 720;
      Recipe.Pictures = Pictures;
      Recipe.KeyInterval = 50;
      // About what song videos of this size carry.
      Recipe.Quality = 0;
      Recipe.BitRate = 3'000'000;
      if (Codec == "libx264") Recipe.Options = {{"preset", "veryfast"}};
      Recipe.Pixel = Pattern;
      const std::string File = (Folder / (Codec + ".mkv")).string();
      if (WriteVideo(File, Recipe, Error)) Files[Codec] = File;
    }
  }
  ~TSetup() {
    Player.reset();
    std::error_code Ignored;
    fs::remove_all(Folder, Ignored);
  }
};

TSetup& Setup() {
  static TSetup Instance;
  return Instance;
}

void BM_Video(benchmark::State& AState, const std::string& ACodec, int AStepsPerSecond, bool AView) {
  TSetup& S = Setup();
  if (!S.Player) return AState.SkipWithError(("no offscreen window: " + S.Error).c_str());
  if (!S.Files.count(ACodec)) return AState.SkipWithError(("no test video: " + S.Error).c_str());
  TVideo& Player = *S.Player;
  if (!Player.Open(S.Files[ACodec]) || !Player.Seek(0)) return AState.SkipWithError("the video does not open");
  const double Step = 1.0 / AStepsPerSecond;
  double Time = 0;
  Player.Update(Time);
  for (auto _ : AState) {
    Time += Step;
    if (Time > Length - Step) {
      AState.PauseTiming();
      Time = 0;
      Player.Seek(0);
      Player.Update(Time);
      AState.ResumeTiming();
    }
    Player.Update(Time);
    if (AView) {
      Player.View();
      glFinish();
    }
  }
  AState.counters["Mbit/s"] = static_cast<double>(fs::file_size(S.Files[ACodec])) * 8 / Length / 1e6;
  Player.Close();
}

// The draw of one decoded 1280 x 720 picture without decoding: with ANewPicture it is uploaded
// into the texture every time (what View adds to an update), else it is only drawn (the baseline).
void BM_Draw(benchmark::State& AState, bool ANewPicture) {
  TSetup& S = Setup();
  if (!S.Player || !S.Files.count("mpeg4")) return AState.SkipWithError("no offscreen window or test video");
  S.Player->Open(S.Files["mpeg4"]);
  S.Player->Seek(0);
  S.Player->Update(1);
  S.Player->View();
  for (auto _ : AState) {
    if (ANewPicture) S.Player->Config().TextureNeedRefresh = true;
    S.Player->View();
    glFinish();
  }
  S.Player->Close();
}

const bool Registered = [] {
  for (const std::string Codec : {"libx264", "mpeg4"})
    for (int Steps : {25, 30}) {
      const std::string Name = Codec + "/" + std::to_string(Steps);
      benchmark::RegisterBenchmark(("VideoUpdate/" + Name).c_str(), BM_Video, Codec, Steps, false)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("VideoUpdate+View/" + Name).c_str(), BM_Video, Codec, Steps, true)
          ->Unit(benchmark::kMillisecond);
    }
  benchmark::RegisterBenchmark("VideoUploadAndDraw", BM_Draw, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("VideoDrawOnly", BM_Draw, false)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();

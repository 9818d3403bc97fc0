// What one update of a 1280 x 720 background video costs on this machine: decoding up to the
// picture of the song time and converting it to RGB (Update), and that plus the upload and the
// full-screen draw on the offscreen driver, waited for with glFinish (Update+View). The song
// time steps by 1/25 and 1/30 s; the video runs at 25 pictures a second, H.264 (as most song
// videos are) and MPEG-4 part 2. The draw of a picture already uploaded is the baseline.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "graphics/device/OffscreenGraphics.h"
#include "tests/video/VideoMaker.h"
#include "video/Video.h"

namespace fs = std::filesystem;

namespace {
constexpr int Pictures = 125;  // five seconds
constexpr double Length = Pictures / 25.0;

// Moving, detailed content, so the decoder does the work of a real video.
TRgb Pattern(int ANumber, int AX, int AY, int, int) {
  const int V = ((AX + 3 * ANumber) ^ (AY + 2 * ANumber)) & 255;
  return {static_cast<std::uint8_t>(V), static_cast<std::uint8_t>((V * 5 + AY) & 255),
          static_cast<std::uint8_t>((AX * AY / 64 + ANumber * 11) & 255)};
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
      TVideoSpec Spec;
      Spec.Format = "matroska";
      Spec.Codec = Codec;
      Spec.Width = 1280;
      Spec.Height = 720;
      Spec.Pictures = Pictures;
      Spec.KeyInterval = 50;
      Spec.Quality = Codec == "mpeg4" ? 5 : 0;
      if (Codec == "libx264") Spec.Options = {{"preset", "veryfast"}, {"crf", "23"}};
      Spec.Pixel = Pattern;
      const std::string File = (Folder / (Codec + ".mkv")).string();
      if (WriteVideo(File, Spec, Error)) Files[Codec] = File;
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
  Player.Close();
}

// Drawing a picture that is already in the texture: what View costs without a new picture.
void BM_DrawOnly(benchmark::State& AState) {
  TSetup& S = Setup();
  if (!S.Player || !S.Files.count("mpeg4")) return AState.SkipWithError("no offscreen window or test video");
  S.Player->Open(S.Files["mpeg4"]);
  S.Player->Seek(0);
  S.Player->Update(1);
  S.Player->View();
  for (auto _ : AState) {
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
  benchmark::RegisterBenchmark("VideoDrawOnly", BM_DrawOnly)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

// Decoding speed of the audio layer (times real time) for MP3 and Ogg Vorbis,
// against PCM WAV read through the same path as the baseline, and the output
// latency that the play position accounts for.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "audio/layer/AudioDecoder.h"
#include "audio/layer/AudioEncoder.h"
#include "audio/layer/AudioLayer.h"

namespace {
// Length of each generated test file; it also bounds the seek targets in BM_SeekPrecise, which
// stay one second short of the end.
constexpr double Seconds = 20.0;

// Built once per process and named with the process id, so runs at the same time do not write over
// each other's files; main removes the whole folder at the end.
std::filesystem::path Folder() {
  static const auto Path = [] {
    auto Dir = std::filesystem::temp_directory_path() / ("cantovo-bench-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(Dir);
    return Dir;
  }();
  return Path;
}

// A chord with a slow sweep: enough content that the encoders do real work.
const std::string& TestFile(const std::string& AExtension) {
  // One encoded file per extension, kept for the whole run; an empty path means not yet written,
  // so each format is encoded only once however many benchmarks use it.
  static std::map<std::string, std::string> Files;
  auto& File = Files[AExtension];
  if (!File.empty()) return File;
  const int Frames = static_cast<int>(Seconds * 44100);
  // Interleaved stereo, hence twice the frame count; the right channel is the left at 0.8.
  std::vector<std::int16_t> Samples(static_cast<std::size_t>(Frames) * 2);
  for (int i = 0; i < Frames; ++i) {
    const double t = i / 44100.0;
    // The three amplitudes add up to at most 0.45, so 32767 * v always fits an int16. The middle
    // tone's phase is (330 + 40 t) t, which makes its pitch sweep upward.
    const double v = 0.2 * std::sin(2 * M_PI * 220 * t) + 0.15 * std::sin(2 * M_PI * (330 + 40 * t) * t) +
                     0.1 * std::sin(2 * M_PI * 1320 * t);
    Samples[2 * i] = static_cast<std::int16_t>(std::lrint(32767 * v));
    Samples[2 * i + 1] = static_cast<std::int16_t>(std::lrint(32767 * 0.8 * v));
  }
  File = (Folder() / ("bench" + AExtension)).string();
  // Without its input file no benchmark can run, so a failed encode ends the program.
  if (!EncodeAudioFile(File, Samples, TAudioEncodeOptions{})) {
    std::fprintf(stderr, "cannot write %s\n", File.c_str());
    std::exit(1);
  }
  return File;
}

std::map<std::string, double> TimesRealTime;

void BM_Decode(benchmark::State& AState, const std::string& AExtension) {
  const std::string& File = TestFile(AExtension);
  std::vector<std::int16_t> Chunk(4096 * 2);
  double AudioSeconds = 0;
  double WallSeconds = 0;
  // Each iteration is timed by hand, including opening the decoder, so the total can be turned
  // into a times-real-time figure.
  for (auto _ : AState) {
    const auto Begin = std::chrono::steady_clock::now();
    TAudioDecoder Decoder;
    if (Decoder.Open(File) != 0) AState.SkipWithError("open failed");
    std::int64_t Frames = 0;
    while (const int Got = Decoder.Read(Chunk.data(), 4096)) Frames += Got;
    benchmark::DoNotOptimize(Frames);
    WallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Begin).count();
    // For example, a 20 s file decoded in 0.1 s of wall time gives 200x real time.
    AudioSeconds += static_cast<double>(Frames) / 44100.0;
  }
  AState.counters["x_realtime"] = AudioSeconds / WallSeconds;
  // Kept for main's summary, which compares MP3 and Ogg against the WAV figure.
  TimesRealTime[AExtension] = AudioSeconds / WallSeconds;
}

void BM_SeekPrecise(benchmark::State& AState, const std::string& AExtension) {
  // Opened once outside the loop, so only Seek is timed.
  TAudioDecoder Decoder;
  if (Decoder.Open(TestFile(AExtension)) != 0) AState.SkipWithError("open failed");
  std::int64_t Target = 44100;
  for (auto _ : AState) {
    Decoder.Seek(Target);
    // Moves the target around the file; from 44100 the next targets are 321045 and then 583860
    // (mod 837900).
    Target = (Target * 7 + 12345) % static_cast<std::int64_t>((Seconds - 1) * 44100);
  }
}

BENCHMARK_CAPTURE(BM_Decode, wav, std::string(".wav"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, mp3, std::string(".mp3"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, ogg, std::string(".ogg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SeekPrecise, mp3, std::string(".mp3"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SeekPrecise, ogg, std::string(".ogg"))->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  // Keeps libav's warnings out of the benchmark table.
  av_log_set_level(AV_LOG_ERROR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // When the WAV benchmark did not run, the baseline is 0 and the ratio is printed as 0.
  const double Baseline = TimesRealTime.count(".wav") ? TimesRealTime[".wav"] : 0;
  for (const char* Extension : {".mp3", ".ogg"}) {
    if (!TimesRealTime.count(Extension)) continue;
    std::printf("decode %s: %.0fx real time (%.3f of the PCM WAV baseline, %.0fx)\n", Extension,
                TimesRealTime[Extension], Baseline > 0 ? TimesRealTime[Extension] / Baseline : 0.0, Baseline);
  }
  // The device's buffer is what the position subtracts from what was handed over.
  std::printf("output latency accounted for by the position: %.1f ms (%d frames at 44100 Hz)\n",
              TAudioLayer::DeviceFrames * 1000.0 / 44100, TAudioLayer::DeviceFrames);
  // The error_code overload means a failed cleanup does not throw.
  std::error_code Error;
  std::filesystem::remove_all(Folder(), Error);
  return 0;
}

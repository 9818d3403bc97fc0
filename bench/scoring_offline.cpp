// Offline singing of a demo song: the whole sing clock, capture and scoring per second of song,
// against a baseline of the capture path alone (the voice's 20 ms blocks through the capture
// callback) measured in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Log.h"
#include "audio/capture/Record.h"
#include "audio/synth/VoiceSynth.h"
#include "sing/SingBeat.h"
#include "sing/SingSession.h"

namespace {

struct TFixture {
  TSong Song;
  std::vector<std::int16_t> Voice;
  double Seconds = 0;
};

// "Twinkle, Twinkle, Little Star" from the shipped songs, sung by a voice on its notes.
const TFixture& Fixture() {
  static TFixture F = [] {
    TFixture Result;
    Log.SetLevel(llError);
    // The build tree holds the shipped songs beside the programs' folders.
    const auto Dir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "Songs" /
                     "Traditional - Twinkle Twinkle Little Star";
    Result.Song.LoadFromFile((Dir / "Twinkle Twinkle Little Star.txt").string());
    Result.Song.RefreshExtData();
    Result.Seconds = SongMusicLength(Result.Song);
    std::vector<TVoiceNote> Notes;
    const auto& H = Result.Song.Header;
    for (const TSentence& Line : Result.Song.Part->Sentences)
      for (const TNote& N : Line.Notes) {
        const double Start = TimeOfBeat(H.BPM, H.GAP, static_cast<float>(N.BeatStart));
        const double End = TimeOfBeat(H.BPM, H.GAP, static_cast<float>(N.BeatStart + N.BeatLength));
        Notes.push_back({Start, End - Start, VoiceMidiFrequency(60 + N.Tone)});
      }
    Result.Voice = SynthesizeVoice(Notes, Result.Seconds, TVoiceParams{});
    return Result;
  }();
  return F;
}

void BM_CaptureOnly(benchmark::State& AState) {
  const TFixture& F = Fixture();
  Record = std::make_unique<TRecord>();
  std::vector<std::int16_t> Block(2 * 882);
  std::uint32_t Cell = 1;
  for (auto _ : AState) {
    for (std::size_t From = 0; From + 882 <= F.Voice.size(); From += 882) {
      for (int K = 0; K < 882; ++K) Block[2 * K] = F.Voice[From + K];
      MusicBassProcessInput(0, Block.data(), static_cast<std::uint32_t>(Block.size() * 2), &Cell);
    }
  }
  Record.reset();
  AState.counters["song_s_per_s"] = benchmark::Counter(F.Seconds, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SingOffline(benchmark::State& AState) {
  TFixture& F = const_cast<TFixture&>(Fixture());
  TOfflineSingOptions Options;
  Options.Difficulty = static_cast<int>(AState.range(0));
  int Score = 0;
  for (auto _ : AState) Score = SingOffline(F.Song, {F.Voice}, Options).Players[0].ScoreTotalI;
  AState.counters["song_s_per_s"] = benchmark::Counter(F.Seconds, benchmark::Counter::kIsIterationInvariantRate);
  AState.counters["score"] = Score;
}

BENCHMARK(BM_CaptureOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingOffline)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

// Prints each run's cost as a multiple of the capture-only baseline.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  class TRatioReporter : public benchmark::ConsoleReporter {
   public:
    void ReportRuns(const std::vector<Run>& ARuns) override {
      ConsoleReporter::ReportRuns(ARuns);
      for (const Run& R : ARuns) {
        const double Time = R.GetAdjustedRealTime();
        if (R.benchmark_name() == "BM_CaptureOnly") Baseline = Time;
        else if (Baseline > 0)
          std::printf("  %s: %.2f x the capture-only baseline\n", R.benchmark_name().c_str(), Time / Baseline);
      }
    }
    double Baseline = 0;
  } Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  return 0;
}

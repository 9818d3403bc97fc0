// Cost of one pitch analysis (standard and dynamic) against a plain reading of
// the same rules, of the precise detector, and the share of a 60 Hz frame that
// six singers take.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "audio/synth/VoiceSynth.h"
#include "bench/PitchBench.h"

namespace {

// The window starts 8192 samples (about 186 ms) in, past the attack fade, and ends well before the
// release of the 0.5 s tone.
std::vector<std::int16_t> VoiceWindow() {
  TVoiceParams Params;
  Params.Vowel = vvO;
  const auto Voice = SynthesizeVoiceTone(196.0, 0.5, Params);  // G3
  return {Voice.begin() + 8192, Voice.begin() + 8192 + TBuffer::WindowLength};
}

void Analysis(benchmark::State& AState, bool ADynamic, bool APrecise = false) {
  // The settings source is global and is reset on exit, so later benchmarks do not inherit these
  // settings.
  UsePitchSettings(ADynamic, APrecise);
  TBuffer Buffer;
  // Loaded once; every iteration analyses the same samples.
  LoadWindow(Buffer, VoiceWindow().data());
  for (auto _ : AState) {
    Buffer.AnalyzeBuffer();
    // Keeps the compiler from dropping the analysis whose result is never used.
    benchmark::DoNotOptimize(Buffer.Ton);
  }
  SetCaptureSettingsSource(nullptr);
}

void Plain(benchmark::State& AState, bool ADynamic) {
  const auto Window = VoiceWindow();
  for (auto _ : AState) benchmark::DoNotOptimize(PlainPitchAnalysis(Window.data(), ADynamic));
}

void BM_PitchStandard(benchmark::State& AState) { Analysis(AState, false); }
void BM_PitchDynamic(benchmark::State& AState) { Analysis(AState, true); }
// The precise detector runs with the dynamic setting.
void BM_PitchPrecise(benchmark::State& AState) { Analysis(AState, true, true); }
void BM_PitchStandardPlain(benchmark::State& AState) { Plain(AState, false); }
void BM_PitchDynamicPlain(benchmark::State& AState) { Plain(AState, true); }
BENCHMARK(BM_PitchStandard)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PitchDynamic)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PitchPrecise)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PitchStandardPlain)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PitchDynamicPlain)->Unit(benchmark::kNanosecond);

#ifdef CANTOVO_HAVE_AUBIO
void BM_AubioYinFft(benchmark::State& AState) {
  const auto Window = VoiceWindow();
  TAubioPitch Aubio;
  for (auto _ : AState) benchmark::DoNotOptimize(Aubio.Detect(Window.data()));
}
BENCHMARK(BM_AubioYinFft)->Unit(benchmark::kNanosecond);
#endif

// Keeps each benchmark's CPU time per iteration (ns) for the summary: on a
// shared machine the wall time also counts other programs' turns.
class TCollector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& ARuns) override {
    for (const Run& R : ARuns)
      if (R.run_type == Run::RT_Iteration) Times[R.benchmark_name()] = R.GetAdjustedCPUTime();
    // Forwarded so the usual table still prints.
    ConsoleReporter::ReportRuns(ARuns);
  }
  std::map<std::string, double> Times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TCollector Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  // 0 for a benchmark that did not run (filtered out, or built without aubio); the divisions below
  // check for that.
  auto Time = [&](const char* AName) {
    const auto Found = Reporter.Times.find(AName);
    return Found == Reporter.Times.end() ? 0.0 : Found->second;
  };
  const double Standard = Time("BM_PitchStandard"), Dynamic = Time("BM_PitchDynamic");
  // About 16,666,667 ns. For example, a 20,000 ns dynamic analysis for six singers takes 120,000
  // ns, 0.72 % of a frame.
  const double FrameNs = 1e9 / 60;
  std::printf("\nCPU time per analysis.\nstandard analysis: %.0f ns (plain reading %.0f ns, %.1fx faster)\n", Standard,
              Time("BM_PitchStandardPlain"), Standard > 0 ? Time("BM_PitchStandardPlain") / Standard : 0);
  std::printf("dynamic analysis:  %.0f ns (plain reading %.0f ns, %.1fx faster)\n", Dynamic,
              Time("BM_PitchDynamicPlain"), Dynamic > 0 ? Time("BM_PitchDynamicPlain") / Dynamic : 0);
  if (Time("BM_AubioYinFft") > 0)
    std::printf("aubio yinfft, one window: %.0f ns (dynamic analysis takes %.2fx its time)\n", Time("BM_AubioYinFft"),
                Dynamic / Time("BM_AubioYinFft"));
  std::printf("six singers, dynamic: %.3f %% of a 60 Hz frame (goal: below 2 %%; plain reading %.3f %%)\n",
              100 * 6 * Dynamic / FrameNs, 100 * 6 * Time("BM_PitchDynamicPlain") / FrameNs);
  const double Precise = Time("BM_PitchPrecise");
  std::printf("precise detector: %.0f ns; six singers: %.3f %% of a 60 Hz frame (goal: at most 2 %%)\n", Precise,
              100 * 6 * Precise / FrameNs);
  return 0;
}

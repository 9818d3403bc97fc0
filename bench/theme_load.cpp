// Theme speed on a generated theme of the default theme's size (about 530 sections and 4,500
// key lines): reading it, the key lookups of a load against a scan of every line per key (how
// INI files were read before the index), loading it, building every screen's element tree from
// the loaded tree, and one idle frame (Model + View) of 300 elements with its heap allocations.
#include <benchmark/benchmark.h>

#include "CountingNew.h"
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "app/IniIndex.h"
#include "graphics/colors/Colors.h"
#include "ui/element/ElementFactory.h"
#include "ui/theme/Themes.h"

namespace fs = std::filesystem;

namespace {

// The 20 screen types become the sections Top_2 to Top_21, each with 13 button children.
const char* const ScreenTypes[] = {
    "screenloading",        "screenmain",          "screenmode",          "screenname",
    "screenlevel",          "screensong",          "screensing",          "screenscore",
    "screentop5",           "screenoptions",       "screenoptionsgame",   "screenoptionsgraphics",
    "screenoptionssound",   "screenoptionslyrics", "screenoptionsthemes", "screenoptionsrecord",
    "screenoptionsnetwork", "screenpopup",         "screenhelp",          "screenjukebox"};

// A theme shaped like the default one: header, colours, origin templates, a tree of screens with
// widgets, and the fixed record sections of the screens.
std::string MakeTheme() {
  std::string T = "[Theme]\nVersion=1.1.2\nName=Bench\nHue=200\n\n[Colors]\n";
  // Twelve colours, Col0 to Col11, each a line such as "Col5=100 100 200".
  for (int I = 0; I < 12; ++I) T += "Col" + std::to_string(I) + "=" + std::to_string(I * 20) + " 100 200\n";
  for (int I = 0; I < 8; ++I)
    T += "\n[OriginTextT" + std::to_string(I) + "]\nSize=" + std::to_string(20 + I) + "\nFont=1\nColor=Col1\n";
  // Top is the root, and Top_1 holds the ten origin elements O1 to O10 that the buttons refer to.
  T += "\n[Top]\nName=top\n\n[Top_1]\nName=origins\n";
  for (int I = 1; I <= 10; ++I)
    T += "\n[Top_1_" + std::to_string(I) + "]\nName=O" + std::to_string(I) +
         "\nType=Text\nSize=30\nAlpha=0.9\nShowAnimationType=fade in\nShowAnimationTime=0.3\n";
  // Screen sections are numbered from 2 because Top_1 is taken by the origins.
  int Section = 2;
  for (const char* Screen : ScreenTypes) {
    const std::string Name = "Top_" + std::to_string(Section++);
    T += "\n[" + Name + "]\nName=" + Screen + "\nType=" + Screen + "\n";
    for (int W = 1; W <= 13; ++W) {
      const std::string Child = Name + "_" + std::to_string(W);
      // The Origin cycles through the ten origins: W = 9 gives O10, and W = 10 gives O1.
      T += "\n[" + Child + "]\nName=W" + std::to_string(W) + "\nType=button\nOrigin=O" + std::to_string(W % 10 + 1) +
           "\nX=" + std::to_string(W * 30) + "\nY=" + std::to_string(W * 20) +
           "\nW=120\nH=40\nZ=1\nColor=Col3\nSelectable=1\nHoverAnimationType=white\nHoverAnimationTime=0.2\n"
           "Text=SING_BENCH\nTex=Button\n";
    }
  }
  // Each screen schema adds a background section plus its first 12 fixed sections at most.
  for (const TThemeScreenSchema& Schema : ThemeScreenSchemas()) {
    T += "\n[" + Schema.Prefix + "Background]\nTex=\nColor=Col2\n";
    for (std::size_t I = 0; I < Schema.Sections.size() && I < 12; ++I)
      T += "\n[" + Schema.Sections[I].Section + "]\nX=10\nY=20\nW=100\nH=30\nColor=Col4\nSize=24\nText=SING_X\n";
  }
  return T;
}

struct TBenchTheme {
  // The text is generated once and kept for the scan baseline, and the file copy is what
  // BM_LoadTheme reads.
  std::string Text = MakeTheme();
  fs::path File = fs::temp_directory_path() / ("cantovo-bench-theme-" + std::to_string(::getpid()) + ".ini");
  TBenchTheme() { std::ofstream(File, std::ios::binary) << Text; }
  ~TBenchTheme() { fs::remove(File); }
};

const TBenchTheme& Theme() {
  static const TBenchTheme Instance;
  return Instance;
}

// Every (section, key) pair a load looks up, as a list.
std::vector<std::pair<std::string, std::string>> Lookups(const TIniIndex& AIni) {
  std::vector<std::pair<std::string, std::string>> Out;
  static const char* const Keys[] = {"Name", "X", "Y", "W", "H", "Z", "Color", "Tex", "Type", "Alpha"};
  for (const TIniSection& S : AIni.Sections())
    for (const char* Key : Keys) Out.emplace_back(S.Name, Key);
  return Out;
}

// The way INI values were found before the index: every line scanned per key.
bool ScanLines(const std::string& AText, std::string_view ASection, std::string_view AKey) {
  bool In = false;
  std::size_t Pos = 0;
  while (Pos < AText.size()) {
    std::size_t End = AText.find('\n', Pos);
    if (End == std::string::npos) End = AText.size();
    const TIniLine Line = ParseIniLine(std::string_view(AText).substr(Pos, End - Pos));
    if (Line.Kind == lkSection)
      In = SameIniName(Line.Name, ASection);
    else if (In && Line.Kind == lkValue && SameIniName(Line.Name, AKey))
      return true;
    // After the last line, Pos passes the end and the loop stops.
    Pos = End + 1;
  }
  return false;
}

void BM_IniIndexBuild(benchmark::State& AState) {
  for (auto _ : AState) benchmark::DoNotOptimize(TIniIndex(Theme().Text));
  // The counters come from one more build after timing, so they describe the index and are not
  // timed.
  const TIniIndex Ini(Theme().Text);
  std::size_t Keys = 0;
  for (const TIniSection& S : Ini.Sections()) Keys += S.Keys().size();
  AState.counters["sections"] = static_cast<double>(Ini.Sections().size());
  AState.counters["keys"] = static_cast<double>(Keys);
}
BENCHMARK(BM_IniIndexBuild)->Unit(benchmark::kMillisecond);

void BM_LookupsIndexed(benchmark::State& AState) {
  const TIniIndex Ini(Theme().Text);
  const auto Pairs = Lookups(Ini);
  for (auto _ : AState)
    for (const auto& [S, K] : Pairs) benchmark::DoNotOptimize(Ini.FindKey(S, K));
  AState.counters["lookups"] = static_cast<double>(Pairs.size());
}
BENCHMARK(BM_LookupsIndexed)->Unit(benchmark::kMillisecond);

// The baseline: the same lookups by scanning every line.
void BM_LookupsScanned(benchmark::State& AState) {
  // The index only supplies the same pair list that BM_LookupsIndexed uses.
  const TIniIndex Ini(Theme().Text);
  const auto Pairs = Lookups(Ini);
  for (auto _ : AState)
    for (const auto& [S, K] : Pairs) benchmark::DoNotOptimize(ScanLines(Theme().Text, S, K));
  AState.counters["lookups"] = static_cast<double>(Pairs.size());
}
BENCHMARK(BM_LookupsScanned)->Unit(benchmark::kMillisecond);

void BM_LoadTheme(benchmark::State& AState) {
  // The global Colors exists only for the loads and is reset afterward.
  Colors = std::make_unique<TColors>();
  TThemes Loaded;
  for (auto _ : AState) benchmark::DoNotOptimize(Loaded.LoadThemeFile(Theme().File.string(), 0));
  Colors.reset();
}
BENCHMARK(BM_LoadTheme)->Unit(benchmark::kMillisecond);

void BM_BuildScreenTrees(benchmark::State& AState) {
  Colors = std::make_unique<TColors>();
  TThemes Loaded;
  Loaded.LoadThemeFile(Theme().File.string(), 0);
  // Counts reads of theme sections: building from the loaded tree needs none.
  long SectionReads = 0;
  // Wraps the current reader in a counter that forwards each call, so ini_reads shows whether
  // building touches theme sections at all.
  auto Reader = TElementFactory::SectionReader;
  TElementFactory::SectionReader = [&](const std::string& S) {
    ++SectionReads;
    return Reader(S);
  };
  std::size_t Elements = 0;
  for (auto _ : AState) {
    for (const auto& Screen : Loaded.ThemeNew->Top()->Elements) {
      auto Built = TElementFactory::CreateFromThemeElement(*Screen);
      // Counts each screen plus its children over all iterations; kAvgIterations divides the sum
      // by the iteration count.
      Elements += 1 + Built->ChildCount();
      benchmark::DoNotOptimize(Built);
    }
  }
  AState.counters["elements"] = benchmark::Counter(static_cast<double>(Elements), benchmark::Counter::kAvgIterations);
  AState.counters["ini_reads"] = static_cast<double>(SectionReads);
  TElementFactory::SectionReader = nullptr;
  Colors.reset();
}
BENCHMARK(BM_BuildScreenTrees)->Unit(benchmark::kMillisecond);

// Counts rectangles instead of drawing them.
struct TNullCanvas : IElementCanvas {
  void Rect(float, float, float, float, float, float, float) override { ++Rects; }
  long Rects = 0;
};

void BM_ModelView300Idle(benchmark::State& AState) {
  TNullCanvas Canvas;
  SetElementCanvas(&Canvas);
  TElement Root;
  Root.ElementData = ThemeElementDefaults();
  // 20 screens of 14 widgets each, plus the root, make 1 + 20 × 15 = 301 elements.
  for (int S = 0; S < 20; ++S) {
    auto Screen = std::make_unique<TElement>();
    Screen->ElementData = ThemeElementDefaults();
    for (int W = 0; W < 14; ++W) {
      auto Widget = std::make_unique<TElement>();
      Widget->ElementData = ThemeElementDefaults();
      Screen->AddElement(std::move(Widget));
    }
    Root.AddElement(std::move(Screen));
  }
  // Allocations is counted by the replaced operator new from CountingNew.h. The difference across
  // the loop, divided by the frame count, gives heap allocations per idle frame.
  const long Before = Allocations.load();
  long Frames = 0;
  for (auto _ : AState) {
    Root.Model(1.0f / 60);
    Root.View(0, 0);
    ++Frames;
  }
  AState.counters["elements"] = 1 + 20 * 15;
  AState.counters["allocs_per_frame"] = static_cast<double>(Allocations.load() - Before) / static_cast<double>(Frames);
  SetElementCanvas(nullptr);
}
BENCHMARK(BM_ModelView300Idle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Text: the layout of 2,000 glyphs (goal: at most 100 ns a glyph), a screenful of text drawn on
// the offscreen driver, and the load of the three game fonts with their pages as textures (goal:
// at most 400 ms). Reads the fonts of the build tree's Resources/ folder.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "app/Path.h"
#include "graphics/device/Graphics.h"
#include "graphics/device/OffscreenGraphics.h"
#include "graphics/text/TextDraw.h"
#include "graphics/text/TextFactory.h"
#include "graphics/textures/TextureManager.h"

namespace {

const std::string Fonts = TPath::ExecutableDir() + "../Resources/";

// 2,000 glyphs of mixed scripts, as lyrics and menus have them.
std::string Glyphs2000() {
  const std::string Line = "Twinkle, twinkle, little star — Zażółć gęślą jaźń, Привет мир! Ωμέγα ~ 1/2 € ";
  std::string Text;
  std::size_t Count = 0;
  for (std::size_t I = 0; Count < 2000; I = (I + 1) % Line.size()) {
    Text += Line[I];
    if ((static_cast<unsigned char>(Line[I]) & 0xC0) != 0x80) ++Count;
  }
  while (!Text.empty() && (static_cast<unsigned char>(Text.back()) & 0xC0) == 0xC0) Text.pop_back();
  return Text;
}

void BM_Layout2000Glyphs(benchmark::State& AState) {
  const auto Text = CreateText(Fonts, nullptr);
  const std::string Glyphs = Glyphs2000();
  Text->SetFont(static_cast<int>(AState.range(0)));
  Text->SetSize(14);
  for (auto _ : AState) {
    Text->SetPosition(0, 0);
    benchmark::DoNotOptimize(Text->LayoutSlide(Glyphs, 0.5f));
  }
  // Seconds a glyph (printed with an SI prefix: "52n" is 52 ns).
  AState.counters["per_glyph"] =
      benchmark::Counter(2000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Layout2000Glyphs)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

struct TScreen {
  TOffscreenGraphics Screen;
  bool Ok = false;
  TScreen() {
    std::string Error;
    Ok = Screen.Open(Error);
    if (!Ok) return;
    Screen.Graphics().CreateTextureManager();
    Screen.Graphics().Mipmapping = true;
    TextureManager->ResourcePath = Fonts;
  }
};

TScreen& Screen() {
  static TScreen Instance;
  return Instance;
}

void BM_LoadThreeFonts(benchmark::State& AState) {
  if (!Screen().Ok) return AState.SkipWithError("no offscreen OpenGL");
  for (auto _ : AState) {
    auto Text = CreateText(Fonts, TextureManager.get());
    glFinish();
    benchmark::DoNotOptimize(Text.get());
  }
}
BENCHMARK(BM_LoadThreeFonts)->Unit(benchmark::kMillisecond)->Iterations(3);

// The metrics alone (what the layout needs); the rest of the load above is the pages.
void BM_LoadThreeFontMetrics(benchmark::State& AState) {
  for (auto _ : AState) benchmark::DoNotOptimize(CreateText(Fonts, nullptr));
}
BENCHMARK(BM_LoadThreeFontMetrics)->Unit(benchmark::kMillisecond);

// 30 lines of 60 characters at size 14, half of them split into a sung and an unsung part.
void BM_DrawScreenful(benchmark::State& AState) {
  if (!Screen().Ok) return AState.SkipWithError("no offscreen OpenGL");
  auto Text = CreateText(Fonts, TextureManager.get());
  const std::string Line = Glyphs2000().substr(0, 60);
  for (auto _ : AState) {
    Screen().Screen.Graphics().ClearBackground({0, 0, 0});
    for (int Row = 0; Row < 30; ++Row) {
      Text->SetFont(Row % 3);
      Text->SetSize(14);
      Text->SetPosition(10, 10 + Row * 19.0f);
      Text->SetColor({1, 1, 1, 1});
      if (Row % 2)
        Text->PrintSlide(Line, 0.5f);
      else
        Text->Print(Line);
    }
    glFinish();
  }
  AState.SetItemsProcessed(AState.iterations() * 30 * 60);
}
BENCHMARK(BM_DrawScreenful)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

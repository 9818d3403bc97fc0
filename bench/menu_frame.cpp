// A menu screen of 100 widgets: the CPU cost of modelling it and of the depth-sorted drawing pass
// (with a backend that draws nothing, and with allocations counted), then whole frames on the
// offscreen driver (llvmpipe) at 800 x 600: a normal frame and a frame of a quality-0 cross-fade,
// whose ratio is what the transition costs.
#include <benchmark/benchmark.h>

#include "NullBackend.h"

#include "CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/Time.h"
#include "graphics/device/OffscreenGraphics.h"
#include "ui/display/Display.h"
#include "ui/screen/Screen.h"
#include "ui/widgets/MenuElements.h"
#include "ui/widgets/WidgetBackend.h"

namespace {

// 40 statics, 30 texts, 20 buttons (with a text each) and 10 collections at mixed depths.
std::unique_ptr<TScreen> MenuScreen() {
  auto Screen = std::make_unique<TScreen>();
  for (int I = 0; I < 40; ++I) {
    TThemeStatic S;
    S.Tex = "Static" + std::to_string(I);
    S.X = static_cast<float>(I * 20);
    S.Z = static_cast<float>(I % 7) / 7;
    Screen->AddStatic(S);
  }
  for (int I = 0; I < 30; ++I) {
    TThemeText T;
    T.Text = "Menu text number " + std::to_string(I);
    T.Size = T.SelectSize = T.DeselectSize = 10;
    T.Z = static_cast<float>(I % 5) / 5;
    Screen->AddText(T);
  }
  for (int I = 0; I < 20; ++I) {
    TThemeButton B;
    B.Tex = "Button";
    B.Y = B.SY = B.DY = static_cast<float>(I * 25);
    B.W = B.SW = B.DW = 200;
    B.H = B.SH = B.DH = 20;
    TThemeText T;
    T.Text = "Button " + std::to_string(I);
    B.Text.push_back(T);
    Screen->AddButton(B);
  }
  for (int I = 0; I < 10; ++I) {
    TThemeCollection C;
    C.Z = 0.5f;
    TThemeStatic S;
    S.Tex = "Part";
    C.Static.push_back(S);
    Screen->AddCollection(C);
  }
  return Screen;
}

void BM_MenuModelAndSortedPass(benchmark::State& AState) {
  TNullBackend Backend;
  SetWidgetBackend(&Backend);
  std::unique_ptr<TScreen> Screen = MenuScreen();
  GlobalTimeSkip = 1.0f / 60;
  Screen->Model(GlobalTimeSkip);
  Screen->DrawSorted(0);
  long Allocated = 0;
  for (auto _ : AState) {
    const long Before = Allocations.load();
    Screen->Model(GlobalTimeSkip);
    Screen->DrawSorted(0);
    Allocated += Allocations.load() - Before;
  }
  AState.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(Allocated) / static_cast<double>(AState.iterations()));
  SetWidgetBackend(nullptr);
}
BENCHMARK(BM_MenuModelAndSortedPass);

// The same screen on the real device, its widgets drawn as 100 translucent rectangles.
class TQuadScreen : public TScreen {
 public:
  TQuadScreen(float AShade) {
    for (int I = 0; I < 100; ++I) {
      auto Quad = std::make_unique<TMenuQuad>();
      Quad->ElementData.Visible = true;
      Quad->ElementData.X = static_cast<float>(I % 10 * 80);
      Quad->ElementData.Y = static_cast<float>(I / 10 * 60);
      Quad->ElementData.W = 70;
      Quad->ElementData.H = 50;
      Quad->ElementData.ColR = AShade;
      Quad->ElementData.Alpha = 0.8f;
      AddElement(std::move(Quad));
    }
    ElementData.Visible = true;
  }
};

struct TGLSetup {
  TOffscreenGraphics Screen;
  std::unique_ptr<IDisplayRenderer> Renderer;
  bool Ok = false;
  TGLSetup() {
    std::string Error;
    Ok = Screen.Open(Error);
    if (Ok) Renderer = MakeOpenGLDisplayRenderer(Screen.Graphics());
  }
};

TGLSetup& GL() {
  static TGLSetup Instance;
  return Instance;
}

void Frames(benchmark::State& AState, bool AFading) {
  if (!GL().Ok) {
    AState.SkipWithError("no offscreen OpenGL");
    return;
  }
  TDisplay Display(0, GL().Renderer.get());
  Display.SetWindowSize(800, 600);
  // One transition between two other screens first, so the driver has built what a textured
  // blend needs before timing.
  TQuadScreen WarmOld(1), WarmNew(0.5f);
  Display.ActualScreen = &WarmOld;
  Display.FadeTo(&WarmNew);
  for (float Step : {0.1f, 1.0f}) {
    Display.Model(Step);
    Display.View(0, 0);
  }
  TQuadScreen Old(1), New(0.5f);
  Display.ActualScreen = &Old;
  Display.ScreenCopies = 0;
  for (auto _ : AState) {
    if (AFading && !Display.InTransition()) Display.FadeTo(&New);
    // A step so small the fade never ends within the run.
    Display.Model(1e-7f);
    Display.View(0, 0);
  }
  AState.counters["screen_copies"] = Display.ScreenCopies;
}

void BM_MenuFrameGL(benchmark::State& AState) { Frames(AState, false); }
void BM_FadeFrameQuality0GL(benchmark::State& AState) { Frames(AState, true); }
BENCHMARK(BM_MenuFrameGL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadeFrameQuality0GL)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

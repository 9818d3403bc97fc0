/*
 * Drives the loading screen. ShowFinish runs Load once, and Load builds the remaining screens,
 * reads the songs, refreshes the covers cache, loads the covers, then fades to the main screen.
 * The bar is split into segments: screens 0..0.2, songs 0.2..0.6, covers cache 0.6..0.8 and covers
 * 0.8..1. Everything outside the screen goes through the shared TLoadingHooks, and each hook is
 * checked before it is called. Each step is wrapped by Step for profiling, logging and timing, and
 * it redraws through the Redraw hook, which is throttled by RedrawDue during long reports.
 */
#include "screens/loading/ScreenLoading.h"

#include <chrono>

#include "app/Log.h"
#include "app/Profiler.h"
#include "screens/Translate.h"
#include "screens/loading/LoadingProgress.h"
#include "ui/theme/Themes.h"
#include "ui/widgets/MenuStatic.h"
#include "ui/widgets/MenuText.h"

namespace {
// One step of the loading, with its profiler pair, log lines and stopwatch.
template <typename TFn>
void Step(const char* AName, TFn AWork) {
  // The same prefixed name is used for the profiler pair, the log lines and the stopwatch, so all
  // three can be matched per step.
  const std::string Name = std::string("TScreenLoading.") + AName;
  Profiler().Event3(Name, prScreen, ptMain, petBegin);
  Log.Info(Name + " begin");
  Benchmark.Start(Name);
  AWork();
  Benchmark.Stop();
  Log.Info(Name + " end");
  Profiler().Event3(Name, prScreen, ptMain, petEnd);
}
}  // namespace

// A function-local static built on first use. Every caller shares the one instance, so hooks
// installed by the game stay for the whole run.
TLoadingHooks& LoadingHooks() {
  static TLoadingHooks Instance;
  return Instance;
}

TScreenLoading::TScreenLoading(const TThemeElement* AThemeElement) : TScreen(AThemeElement) {
  Profiler().Event3("TScreenLoading.Create", prScreen, ptMain, petBegin);
  Log.Info("TScreenLoading.Create");
  // Without Themes or a "Loading" section, no theme statics are added and FStaticProgress stays
  // -1. SetProgress then only records FProgress.
  const TThemeBasic* Basic = Themes ? Themes->Screen("Loading") : nullptr;
  if (Basic) {
    for (const TThemeStatic& S : Basic->Static) AddStatic(S);
    for (const TThemeText& T : Basic->Text) AddText(T);
    if (const auto* Bar = Basic->Get<TThemeStatic>("LoadingStaticProgress")) {
      FStaticProgress = AddStatic(*Bar);
      // The theme width of the bar element is the drawn width at full progress.
      FFullWidth = Bar->W;
    }
  }
  const auto* Progress = Basic ? Basic->Get<TThemeText>("LoadingTextProgress") : nullptr;
  // The progress text is added even without a theme record, using a default TThemeText, so the
  // loading texts always have somewhere to go.
  FTextProgress = AddText(Progress ? *Progress : TThemeText());
  SetProgressText("");
  SetProgress(0);
  Profiler().Event3("TScreenLoading.Create", prScreen, ptMain, petEnd);
}

void TScreenLoading::ShowSelf(bool AFast) {
  Profiler().Event3("TScreenLoading.ShowSelf", prScreen, ptMain, petBegin);
  // The base show runs first, then the text and bar are reset, so a screen shown again starts from
  // 0.
  TScreen::ShowSelf(AFast);
  SetProgressText(Tr("SING_LOADING_GAME_ENGINE"));
  SetProgress(0);
  Profiler().Event3("TScreenLoading.ShowSelf", prScreen, ptMain, petEnd);
}

void TScreenLoading::ShowSelfFinish() {
  Profiler().Event3("TScreenLoading.ShowSelfFinish", prScreen, ptMain, petBegin);
  TScreen::ShowSelfFinish();
  // Menu music starts only after the show animation has finished, and only when the game installed
  // the hook.
  if (LoadingHooks().PlayMenuMusic) LoadingHooks().PlayMenuMusic();
  Profiler().Event3("TScreenLoading.ShowSelfFinish", prScreen, ptMain, petEnd);
}

void TScreenLoading::ShowFinish() {
  TScreen::ShowFinish();
  // A show without animation has finished already; the loading itself runs once, when the game
  // says the screen is shown (after its first frame).
  if (FLoaded) return;
  // The flag is set before Load runs, so any later ShowFinish returns early and loading happens
  // once.
  FLoaded = true;
  Load();
}

void TScreenLoading::SetProgress(float AValue) {
  const TProgressBarLook Look = ProgressBarLook(FFullWidth, AValue);
  // The clamped value is kept even when there is no bar element, so Progress() still works without
  // a theme.
  FProgress = Look.TexX2;
  if (FStaticProgress < 0) return;
  // Width and texture edge scale together. At 0.25 with a full width of 400, W is 100 and TexX2 is
  // 0.25, which cuts the picture instead of squeezing it.
  TDrawObject& D = Static[static_cast<std::size_t>(FStaticProgress)]->FDrawObject;
  D.W = Look.W;
  D.TexX2 = Look.TexX2;
}

void TScreenLoading::SetProgressText(const std::string& AText) {
  if (FTextProgress >= 0) Text[static_cast<std::size_t>(FTextProgress)]->SetTextOld(AText);
}

std::string TScreenLoading::ProgressText() const {
  return FTextProgress >= 0 ? Text[static_cast<std::size_t>(FTextProgress)]->TextFull() : std::string();
}

// Songs fill 0.2..0.6. For example, a report of 0.5 puts the bar at 0.4.
void TScreenLoading::SetLoadingSongsProgress(float AProgress) { SetProgress(ProgressInSegment(0.2f, 0.6f, AProgress)); }

void TScreenLoading::SetRefreshCoversCacheProgress(float AProgress) {
  SetProgress(ProgressInSegment(0.6f, 0.8f, AProgress));
}

void TScreenLoading::SetLoadingCoverProgress(float AProgress) { SetProgress(ProgressInSegment(0.8f, 1.0f, AProgress)); }

void TScreenLoading::SetLoadedSongsText(int ALoadedSongs) {
  // Before a language loads, Tr returns the keys, giving "SING_LOADING_LOADED 120
  // SING_LOADING_SONGS" for 120 songs.
  SetProgressText(Tr("SING_LOADING_LOADED") + " " + std::to_string(ALoadedSongs) + " " + Tr("SING_LOADING_SONGS"));
}

void TScreenLoading::SetLoadingCoversText() { SetProgressText(Tr("SING_LOADING_LOADING_COVERS")); }

void TScreenLoading::Load() {
  Log.Debug("TScreenLoading.Load");
  const TLoadingHooks& H = LoadingHooks();
  LoadScreens();
  LoadSongs();
  // Redrawn at most every RedrawSeconds, as while the songs are read.
  auto LastRedraw = std::chrono::steady_clock::now();
  // Report sets the chosen segment's progress on every call. It redraws only when Redraw is
  // installed and RedrawSeconds have passed. Both cover steps share one LastRedraw through the
  // reference capture.
  auto Report = [&](void (TScreenLoading::*ASet)(float), float AProgress) {
    (this->*ASet)(AProgress);
    const auto Now = std::chrono::steady_clock::now();
    if (!H.Redraw || !RedrawDue(std::chrono::duration<double>(Now - LastRedraw).count())) return;
    LastRedraw = Now;
    H.Redraw();
  };
  Step("RefreshCoversCache", [&] {
    SetLoadingCoversText();
    if (H.RefreshCoversCache)
      H.RefreshCoversCache([&](float AProgress) { Report(&TScreenLoading::SetRefreshCoversCacheProgress, AProgress); });
    // After the hook returns, or when it is unset, the segment is forced to its end (0.8), so the
    // bar never stays short.
    SetRefreshCoversCacheProgress(1);
  });
  Step("LoadCovers", [&] {
    SetLoadingCoversText();
    if (H.LoadCovers)
      H.LoadCovers([&](float AProgress) { Report(&TScreenLoading::SetLoadingCoverProgress, AProgress); });
    SetLoadingCoverProgress(1);
  });
  // The fade comes only after every step has returned.
  FadeToMainScreen();
}

void TScreenLoading::LoadScreens() {
  const TLoadingHooks& H = LoadingHooks();
  Step("LoadScreens", [&] {
    // Loops until LoadNextScreen reports that the last screen is built. Without that hook, the
    // loop body never runs.
    while (H.LoadNextScreen && H.LoadNextScreen()) {
      // Screens take the first 0.2 of the bar. Without ScreenLoadingProgress, every step shows the
      // whole segment (0.2).
      SetProgress((H.ScreenLoadingProgress ? H.ScreenLoadingProgress() : 1.0f) * 0.2f);
      Profiler().Event3("TScreenLoading.LoadScreens.View", prScreen, ptGraphics, petBegin);
      if (H.Redraw) H.Redraw();
      Profiler().Event3("TScreenLoading.LoadScreens.View", prScreen, ptGraphics, petEnd);
      Profiler().Event3("TScreenLoading.LoadScreens.Delay", prScreen, ptMain, petBegin);
      // Waits 10 ms between two screen steps, through the Delay hook when it is set.
      if (H.Delay) H.Delay(10);
      Profiler().Event3("TScreenLoading.LoadScreens.Delay", prScreen, ptMain, petEnd);
    }
  });
}

void TScreenLoading::LoadSongs() {
  const TLoadingHooks& H = LoadingHooks();
  Step("LoadSongs", [&] {
    // Starts the songs segment at 0.2 before the first report arrives.
    SetLoadingSongsProgress(0);
    // A frame costs more than reading ten songs: with many songs the display is redrawn at most
    // every RedrawSeconds of wall time, not at every report.
    auto LastRedraw = std::chrono::steady_clock::now();
    if (H.LoadSongs)
      H.LoadSongs([this, &H, &LastRedraw](int ALoaded, double AProgress) {
        SetLoadedSongsText(ALoaded);
        SetLoadingSongsProgress(static_cast<float>(AProgress));
        const auto Now = std::chrono::steady_clock::now();
        if (!H.Redraw || !RedrawDue(std::chrono::duration<double>(Now - LastRedraw).count())) return;
        LastRedraw = Now;
        H.Redraw();
      });
    SetLoadingSongsProgress(1);
    // This final redraw is not throttled, so the full songs segment shows even if the last report
    // was skipped.
    if (H.Redraw) H.Redraw();
  });
}

void TScreenLoading::FadeToMainScreen() {
  Log.Debug("TScreenLoading.FadeToMainScreen");
  const TLoadingHooks& H = LoadingHooks();
  // The frame clock is restarted before the main screen is looked up, even when no main screen
  // exists.
  if (H.RestartFrameClock) H.RestartFrameClock();
  TScreen* MainScreen = H.MainScreen ? H.MainScreen() : nullptr;
  // Without a main screen there is no fade, and the loading screen stays.
  if (!MainScreen) return;
  FadeTo(MainScreen);
  MainScreen->Show(false);
}

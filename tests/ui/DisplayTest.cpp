/*
 * Exercises the display layer: how a window size becomes a one- or two-monitor geometry, how a
 * cross-fade between screens advances with model time, how overlays are drawn, and how the screen
 * registry loads its steps. TRecordingRenderer stands in for the device and counts the clears,
 * copies, viewports, blends and swaps the display asks for. TLifeScreen counts show, finish, hide
 * and view calls while still running the base screen logic. The DisplayFade fixture builds a
 * display on that renderer with Old as the current screen. Its FramesToFinish helper steps Model
 * then View on a stepped clock until the transition ends. The display publishes its geometry to
 * the shared element screen, so tests that switch to two monitors switch it back to one
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "UiTestUtil.h"
#include "WidgetTestUtil.h"
#include "ui/display/Display.h"
#include "ui/display/DisplayGeometry.h"
#include "ui/display/Screens.h"
#include "ui/screen/Screen.h"

namespace {

// Records what the display asks of the device.
class TRecordingRenderer : public IDisplayRenderer {
 public:
  void Clear() override { ++Clears; }
  void SetProjection(float, float) override {}
  void SetViewport(int AX, int AY, int AW, int AH) override { Viewports.push_back({AX, AY, AW, AH}); }
  void CopyScreen(int) override { ++Copies; }
  void DrawCopyBlend(int, float ABlend) override { Blends.push_back(ABlend); }
  // Returns whatever the display last stored through SetFadeReady, so the display's own flag
  // round-trips through the renderer.
  bool FadeReady() override { return Ready; }
  void SetFadeReady(bool AValue) override { Ready = AValue; }
  void Swap() override { ++Swaps; }
  std::vector<std::uint8_t> ReadPixels(int, int) override { return {}; }
  // Tests set QualityLevel to choose between copying the old screen once per transition or once
  // per frame.
  int Quality() override { return QualityLevel; }

  int Clears = 0, Copies = 0, Swaps = 0, QualityLevel = 0;
  bool Ready = false;
  std::vector<std::array<int, 4>> Viewports;
  std::vector<float> Blends;
};

// A screen that records its life.
class TLifeScreen : public TScreen {
 public:
  // Each override counts the call and then forwards it to TScreen, so the real show and hide state
  // still changes.
  void Show(bool AFast) override {
    ++Shows;
    TScreen::Show(AFast);
  }
  void ShowFinish() override {
    ++Finishes;
    TScreen::ShowFinish();
  }
  void Hide(bool AFast) override {
    ++Hides;
    TScreen::Hide(AFast);
  }
  // Only counted; no drawing happens, so the count is how many times the display asked this screen
  // to draw.
  void View(float, float) override { ++Views; }
  // Progress starts at -1, so a test can tell that the display never reported an animation step to
  // this screen.
  void SetAnimationProgress(float AProgress) override { Progress = AProgress; }
  int Shows = 0, Finishes = 0, Hides = 0, Views = 0;
  float Progress = -1;
};

TEST(DisplayGeometry, OneAndTwoMonitors) {
  const struct {
    int W, H, Screens;
    int ScreenW;
    float AspectW;
    std::array<int, 4> Second;  // the viewport of the last monitor
  } Cases[] = {{800, 600, 1, 800, 1, {0, 0, 800, 600}},
               {1920, 1080, 1, 1920, 16.0f / 9.0f / (4.0f / 3.0f), {0, 0, 1920, 1080}},
               {800, 600, 2, 1600, 1, {800, 0, 800, 600}},
               {0, 0, 0, 800, 1, {0, 0, 800, 600}}};
  for (const auto& C : Cases) {
    const TDisplayGeometry G = MakeDisplayGeometry(C.W, C.H, C.Screens);
    EXPECT_EQ(G.ScreenW, C.ScreenW);
    EXPECT_FLOAT_EQ(G.ScreenAspectW, C.AspectW);
    const TViewport V = MonitorViewport(G, G.Screens - 1);
    EXPECT_EQ((std::array<int, 4>{V.X, V.Y, V.W, V.H}), C.Second);
  }
}

TEST(DisplayGeometry, TheDisplayPublishesItToDrawingAndMouse) {
  // The argument 1 gives two monitors. The window width is per monitor, so 1024 publishes a mouse
  // ScreenW of 2048.
  TDisplay Display(1);
  Display.SetWindowSize(1024, 768);
  EXPECT_EQ(ElementScreen().Mouse.Screens, 2);
  EXPECT_FLOAT_EQ(ElementScreen().Mouse.ScreenW, 2048);
  Display.SetWindowSize(1280, 720);
  EXPECT_FLOAT_EQ(ElementScreen().ScreenAspectW, 1280.0f / 720.0f / (4.0f / 3.0f));
  TDisplay Plain;
  // Restores the published geometry to a single 800x600 monitor for the tests that follow.
  Plain.SetWindowSize(800, 600);
}

class DisplayFade : public testing::Test {
 protected:
  // Renderer is declared before Display, so it is built before the display that points to it and
  // destroyed after it.
  DisplayFade() : Display(0, &Renderer) {
    Display.ActualScreen = &Old;
    Display.SetWindowSize(800, 600);
  }
  // Frames of ASeconds until the transition ends (at most 100); the frame count.
  int FramesToFinish(double ASeconds, float ASpeed) {
    // Returns the 1-based frame after which the transition is over, or -1 if 100 frames were not
    // enough. Each frame is Model with the scaled step followed by View.
    for (int I = 1; I <= 100; ++I) {
      Display.Model(Clock.Step(ASeconds) * ASpeed);
      Display.View(0, 0);
      if (!Display.InTransition()) return I;
    }
    return -1;
  }
  TRecordingRenderer Renderer;
  TDisplay Display;
  TLifeScreen Old, New;
  TSteppedClock Clock;
};

TEST_F(DisplayFade, TakesAThirdOfASecondScaledByTheAnimationSpeed) {
  const struct {
    float Speed;
    int Frames;
  } Cases[] = {{1.0f, 5}, {0.5f, 10}};
  // At speed 0.5 each frame adds only 0.03125 s, so ten frames are needed instead of five.
  for (const auto& C : Cases) {
    // Resets the current screen so the second case fades from Old again rather than from New.
    Display.ActualScreen = &Old;
    Display.FadeTo(&New);
    // Frames of 1/16 s (exact in binary): the fifth passes 0.3 s of scaled time.
    EXPECT_EQ(FramesToFinish(0.0625, C.Speed), C.Frames) << "speed " << C.Speed;
    EXPECT_EQ(Display.ActualScreen, &New);
    EXPECT_FLOAT_EQ(Display.FFade, 1);
  }
  // Each of the two cases shows and finishes New once.
  EXPECT_EQ(New.Shows, 2);
  EXPECT_EQ(New.Finishes, 2);
  EXPECT_GE(Old.Hides, 1);
}

TEST_F(DisplayFade, BothScreensAnimateWithTheProgress) {
  Display.FadeTo(&New);
  // 0.1 s into a fade that the test expects to last 0.3 s gives FFade 1/3. The old screen animates
  // with the remaining 2/3, and the switch of ActualScreen waits until the end.
  Display.Model(Clock.Step(0.1));
  EXPECT_NEAR(Display.FFade, 1.0f / 3, 1e-4);
  EXPECT_NEAR(Old.Progress, 2.0f / 3, 1e-4);
  EXPECT_NEAR(New.Progress, 1.0f / 3, 1e-4);
  EXPECT_EQ(Display.ActualScreen, &Old);
}

TEST_F(DisplayFade, ALongFrameFinishesAtOnceAndTheLastFadeToWins) {
  TLifeScreen Other;
  // The second FadeTo replaces the first target, so Other is never shown.
  Display.FadeTo(&Other);
  Display.FadeTo(&New);
  Display.Model(Clock.Step(0.5));
  EXPECT_FALSE(Display.InTransition());
  EXPECT_EQ(Display.ActualScreen, &New);
  EXPECT_EQ(New.Progress, -1);  // the middle step was skipped
  EXPECT_EQ(Other.Shows, 0);
}

TEST_F(DisplayFade, FadingToTheCurrentScreenRestartsIt) {
  // Fading to the screen already shown is expected to hide it once and then show it once again.
  Display.FadeTo(&Old);
  Display.Model(Clock.Step(0.5));
  EXPECT_EQ(Old.Hides, 1);
  EXPECT_EQ(Old.Shows, 1);
  EXPECT_EQ(Display.ActualScreen, &Old);
}

TEST_F(DisplayFade, LowQualityCopiesTheOldScreenOncePerTransition) {
  for (int Quality : {0, 1, 2}) {
    Renderer.QualityLevel = Quality;
    // The copy counter is reset for each quality level, since the same display is reused across
    // the loop.
    Display.ScreenCopies = 0;
    Display.ActualScreen = &Old;
    Display.FadeTo(&New);
    const int Frames = FramesToFinish(0.0625, 1);
    // The last frame of a transition draws the new screen alone.
    EXPECT_EQ(Display.ScreenCopies, Quality > 1 ? Frames - 1 : 1) << "quality " << Quality;
  }
}

TEST_F(DisplayFade, TwoMonitorsDrawTwiceSideBySide) {
  // Two monitors of 640x480: View is expected to draw the screen once per monitor, with the second
  // viewport shifted by one monitor width, and to swap only once.
  TDisplay Two(1, &Renderer);
  Two.SetWindowSize(640, 480);
  Two.ActualScreen = &Old;
  Renderer.Viewports.clear();
  Two.View(0, 0);
  EXPECT_EQ(Old.Views, 2);
  ASSERT_EQ(Renderer.Viewports.size(), 2u);
  EXPECT_EQ(Renderer.Viewports[1], (std::array<int, 4>{640, 0, 640, 480}));
  EXPECT_EQ(Renderer.Swaps, 1);
  TDisplay(0, &Renderer).SetWindowSize(800, 600);  // the published geometry back to one monitor
}

TEST_F(DisplayFade, OverlaysAreDrawnAboveTheScreenHelpNotDuringATransition) {
  TLifeScreen Popup, Help;
  Display.PopupScreen = [&] { return &Popup; };
  Display.HelpScreen = [&] { return &Help; };
  int Updates = 0;
  Display.UpdateEffects = [&] { ++Updates; };
  // The effects callback count matches the two Model calls, not the three View calls.
  Display.Model(Clock.Step(0.01));
  Display.View(0, 0);
  EXPECT_EQ(Popup.Views + Help.Views, 0);  // hidden overlays are modelled, not drawn
  Popup.ElementData.Visible = Help.ElementData.Visible = true;
  Display.View(0, 0);
  EXPECT_EQ(Popup.Views, 1);
  EXPECT_EQ(Help.Views, 1);
  // During a transition the popup is still drawn but the help overlay is not.
  Display.FadeTo(&New);
  Display.Model(Clock.Step(0.01));
  Display.View(0, 0);
  EXPECT_EQ(Popup.Views, 2);
  EXPECT_EQ(Help.Views, 1);
  EXPECT_EQ(Updates, 2);
}

TEST(ScreenRegistry, StepsWithoutAScreenCreateNothing) {
  // Clears the static factory table first, so factories registered by other tests do not leak into
  // this one.
  TScreens::UnregisterAll();
  TScreens::RegisterScreen(TScreenId::Main, [](const TThemeElement*) { return std::make_unique<TScreen>(); });
  TScreens Registry(nullptr);
  EXPECT_TRUE(Registry.LoadNextScreen());
  // After one of 43 steps the progress is 1/43. Loading has no factory, so its step creates
  // nothing.
  EXPECT_FLOAT_EQ(Registry.ScreenLoadingProgress(), 1.0f / 43);
  EXPECT_EQ(Registry.ByType(TScreenId::Loading), nullptr);
  int Steps = 1;
  while (Registry.LoadNextScreen()) ++Steps;
  EXPECT_EQ(Steps, 43);
  EXPECT_FALSE(Registry.LoadNextScreen());
  ASSERT_NE(Registry.ByType(TScreenId::Main), nullptr);
  EXPECT_EQ(Registry.ByType(TScreenId::Main)->ThemeType, "screenmain");
  EXPECT_EQ(Registry.ByType(TScreenId::Popup), nullptr);
  // Leaves the static table empty again for later tests.
  TScreens::UnregisterAll();
}

TEST(ScreenRegistry, EveryScreenHasOneThemeTypeAndOneStep) {
  std::set<std::string> Types;
  for (std::size_t I = 0; I < ScreenIdCount; ++I) {
    const auto Id = static_cast<TScreenId>(I);
    const std::string Type = ScreenThemeType(Id);
    // rfind with position 0 matches only at the start, so this checks that the type begins with
    // "screen".
    EXPECT_EQ(Type.rfind("screen", 0), 0u) << Type;
    EXPECT_TRUE(Types.insert(Type).second) << Type;
    EXPECT_EQ(ScreenIdOfType(Type), Id) << Type;
    // Each id must appear in exactly one loading step, so no screen is built twice or skipped.
    EXPECT_EQ(std::count_if(ScreenStepTable().begin(), ScreenStepTable().end(),
                            [&](const TScreenStep& AStep) { return AStep.Id == Id; }),
              1)
        << Type;
  }
  EXPECT_EQ(ScreenIdOfType("screenunknown"), std::nullopt);
  EXPECT_EQ(ScreenIdOfType(""), std::nullopt);
}

}  // namespace

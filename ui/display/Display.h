#pragma once
// The root of the element tree: the current screen and, during a transition, the next one,
// cross-faded in 0.3 s; the window geometry every drawing and mouse conversion uses; the popup
// and help overlays; screenshots.
#include <functional>
#include <memory>
#include <string>

#include "ui/display/DisplayGeometry.h"
#include "ui/display/DisplayRenderer.h"
#include "ui/element/Element.h"

class TScreen;

struct TMouse {
  int X = 0, Y = 0;
};

class TDisplay : public TElement {
 public:
  // AScreensSetting is the screens setting (0 one monitor, 1 two).
  explicit TDisplay(int AScreensSetting = 0, IDisplayRenderer* ARenderer = nullptr);
  ~TDisplay() override;

  // The window set-up gives the size of one monitor; the display publishes the geometry to the
  // drawing and element code.
  void SetWindowSize(int ASingleW, int AH);
  const TDisplayGeometry& Geometry() const { return FGeometry; }

  bool Model(float ATimeSkip) override;
  void View(float AX, float AY) override;
  void FadeTo(TScreen* AScreen);
  // Asks for a screenshot of the next frame, taken before the buffers are swapped.
  void PrintScreen() { FScreenshotWanted = true; }
  bool InTransition() const { return NextScreen != nullptr; }

  // Where the overlays and the top-5 screen come from (the screen registry sets these).
  std::function<TScreen*()> PopupScreen, HelpScreen, Top5Screen;
  // Advances the particle effects once a frame (the effects system installs it).
  std::function<void()> UpdateEffects;
  // Called after the frame is drawn and before the swap (the script's frame capture).
  std::function<void()> BeforeSwap;
  // Told of every screen that becomes current.
  std::function<void(TScreen*)> OnScreenChange;
  std::string ScreenshotsFolder;

  float FFade = 0;
  int ScreenCur = 0;
  int ScreenX = 0;
  TScreen* ActualScreen = nullptr;
  TScreen* NextScreen = nullptr;
  TMouse Mouse;
  float BackgroundColor = 0;
  // Screen copies made during transitions (a low-quality transition makes exactly one).
  int ScreenCopies = 0;

 protected:
  void ViewSelf(float AX, float AY) override;
  void ViewChildren(float AX, float AY) override;

 private:
  void ModelFade(float ATimeSkip);
  void ViewExclusive();
  void ViewTransition();
  void TakeScreenshot();
  IDisplayRenderer& Renderer() { return FRenderer ? *FRenderer : OpenGLDisplayRenderer(); }

  TDisplayGeometry FGeometry;
  IDisplayRenderer* FRenderer;
  bool FScreenshotWanted = false;
};

extern std::unique_ptr<TDisplay> Display;

/*
 * Drives the root element each frame. Model first advances the popup and help overlays, then
 * either the cross-fade towards NextScreen or the current screen alone. View clears, draws each
 * monitor's viewport in turn, takes a requested screenshot, runs the pre-swap hook and swaps.
 * FadeTo only sets NextScreen and resets the progress. ModelFade shows the new screen on the first
 * step, drives both screens' animation progress while the fade runs, and makes the new screen
 * current once the progress reaches 1. All drawing goes through the renderer given, or the game's
 * OpenGL one when none was given.
 */
#include "ui/display/Display.h"

#include "app/Log.h"
#include "app/Profiler.h"
#include "graphics/draw/DrawObject.h"
#include "graphics/text/Text.h"
#include "image/Image.h"
#include "ui/display/Screenshot.h"
#include "ui/screen/Screen.h"
#include "ui/widgets/MenuElements.h"

std::unique_ptr<TDisplay> Display;

TDisplay::TDisplay(int AScreensSetting, IDisplayRenderer* ARenderer) : FRenderer(ARenderer) {
  // The setting is zero-based while the geometry counts monitors, so setting 1 gives two monitors.
  // The 1200 x 980 size holds until SetWindowSize.
  FGeometry = MakeDisplayGeometry(1200, 980, AScreensSetting + 1);
}

TDisplay::~TDisplay() = default;

void TDisplay::SetWindowSize(int ASingleW, int AH) {
  // The monitor count survives a resize. The new geometry is pushed to the drawing, mouse,
  // background and text code so they all convert with the same sizes; the text part is skipped
  // while Text is null.
  FGeometry = MakeDisplayGeometry(ASingleW, AH, FGeometry.Screens);
  const TDisplayGeometry& G = FGeometry;
  const auto RenderW = static_cast<float>(G.RenderW), RenderH = static_cast<float>(G.RenderH);
  DrawScreen =
      TDrawScreen{G.ScreenAspectW, RenderW, RenderH, static_cast<float>(G.ScreenW), static_cast<float>(G.ScreenH)};
  TElementScreen& E = ElementScreen();
  E.ScreenAspectW = G.ScreenAspectW;
  E.Mouse = TMouseScreen{G.Screens, static_cast<float>(G.ScreenW), static_cast<float>(G.ScreenH), RenderW, RenderH};
  BackgroundScreen() = TBackgroundScreen{G.ScreenAspect, RenderW, RenderH};
  if (Text) Text->SetDisplayAspect(G.ScreenAspect);
}

bool TDisplay::Model(float ATimeSkip) {
  Profiler().Event3("TDisplay.Model", pMenu, ptMenu, petBegin);
  if (TScreen* Popup = PopupScreen ? PopupScreen() : nullptr) Popup->Model(ATimeSkip);
  if (TScreen* Help = HelpScreen ? HelpScreen() : nullptr) Help->Model(ATimeSkip);
  if (NextScreen) {
    ModelFade(ATimeSkip);
  } else if (ActualScreen) {
    ActualScreen->Model(ATimeSkip);
  }
  if (UpdateEffects) UpdateEffects();
  Profiler().Event3("TDisplay.Model", pMenu, ptMenu, petEnd);
  return true;
}

void TDisplay::ModelFade(float ATimeSkip) {
  // The top-5 screen is modelled only during transitions.
  if (TScreen* Top5 = Top5Screen ? Top5Screen() : nullptr) Top5->Model(ATimeSkip);
  const TFadeStep Step = StepFade(FFade, ATimeSkip);
  if (Step.Start) {
    // Fading to the screen that is already current hides it before showing it again.
    if (NextScreen == ActualScreen && ActualScreen) ActualScreen->Hide(true);
    NextScreen->Show(false);
  }
  FFade = Step.Fade;
  if (!Step.Finish) {
    if (ActualScreen) {
      // The outgoing screen's show-finished flag stays false while it fades out.
      ActualScreen->FShowFinish = false;
      ActualScreen->Model(ATimeSkip);
      ActualScreen->SetAnimationProgress(1 - FFade);
    }
    NextScreen->Model(ATimeSkip);
    NextScreen->SetAnimationProgress(FFade);
    return;
  }
  if (ActualScreen && ActualScreen != NextScreen) ActualScreen->Hide(true);
  // Clearing the fade flag makes the next low-quality transition capture a fresh copy of its old
  // screen.
  Renderer().SetFadeReady(false);
  ActualScreen = NextScreen;
  NextScreen = nullptr;
  ActualScreen->Model(ATimeSkip);
  ActualScreen->ShowFinish();
  ActualScreen->FShowFinish = true;
  if (OnScreenChange) OnScreenChange(ActualScreen);
}

void TDisplay::FadeTo(TScreen* AScreen) {
  if (!AScreen) return;
  FFade = 0;
  NextScreen = AScreen;
}

void TDisplay::View(float AX, float AY) {
  Profiler().Event3("TDisplay.View", pMenu, ptGraphics, petBegin);
  ViewSelf(AX, AY);
  ViewChildren(AX, AY);
  if (FScreenshotWanted) TakeScreenshot();
  if (BeforeSwap) BeforeSwap();
  Renderer().Swap();
  Profiler().Event3("TDisplay.View", pMenu, ptGraphics, petEnd);
}

void TDisplay::ViewSelf(float, float) {
  ElementData.Visible = true;
  BackgroundColor = 0;
  Renderer().Clear();
  // The projection spans the render area, not the window's pixel size.
  Renderer().SetProjection(static_cast<float>(FGeometry.RenderW), static_cast<float>(FGeometry.RenderH));
}

void TDisplay::ViewChildren(float, float) {
  for (int I = 0; I < FGeometry.Screens; ++I) {
    ScreenCur = I;
    const TViewport V = MonitorViewport(FGeometry, I);
    Renderer().SetViewport(V.X, V.Y, V.W, V.H);
    if (NextScreen)
      ViewTransition();
    else
      ViewExclusive();
  }
}

void TDisplay::ViewExclusive() {
  if (ActualScreen) ActualScreen->View(0, 0);
  TScreen* Popup = PopupScreen ? PopupScreen() : nullptr;
  if (Popup && Popup->Visible()) Popup->View(0, 0);
  TScreen* Help = HelpScreen ? HelpScreen() : nullptr;
  if (Help && Help->Visible()) Help->View(0, 0);
}

void TDisplay::ViewTransition() {
  IDisplayRenderer& R = Renderer();
  // Quality above 1 redraws the old screen into the copy texture on every frame and every monitor.
  // Lower quality captures it once per transition and blends the new screen with that still copy.
  if (R.Quality() > 1) {
    if (FFade < 1) {
      const TViewport V = MonitorViewport(FGeometry, ScreenCur);
      R.SetProjection(static_cast<float>(FGeometry.RenderW), static_cast<float>(FGeometry.RenderH));
      R.SetViewport(V.X, V.Y, V.W, V.H);
      if (ActualScreen) ActualScreen->View(0, 0);
      R.CopyScreen(0);
      ++ScreenCopies;
      NextScreen->View(0, 0);
      // The blend value falls from 1 to 0 as the fade runs; at FFade 0.25 it is 0.75. When FFade
      // reaches 1 nothing but the popup is drawn.
      R.DrawCopyBlend(0, 1 - FFade);
    }
  } else {
    if (!R.FadeReady()) {
      if (ActualScreen) ActualScreen->View(0, 0);
      R.CopyScreen(0);
      ++ScreenCopies;
      R.SetFadeReady(true);
    }
    if (FFade < 1) {
      NextScreen->View(0, 0);
      R.DrawCopyBlend(0, 1 - FFade);
    }
  }
  // During a transition only the popup overlay is drawn on top; the help screen is left out.
  TScreen* Popup = PopupScreen ? PopupScreen() : nullptr;
  if (Popup && Popup->Visible()) Popup->View(0, 0);
}

void TDisplay::TakeScreenshot() {
  // The request is cleared first, so a failed capture is not retried every frame.
  FScreenshotWanted = false;
  const int W = FGeometry.ScreenW, H = FGeometry.ScreenH;
  const std::vector<std::uint8_t> Pixels = Renderer().ReadPixels(W, H);
  if (Pixels.empty()) return;  // only the OpenGL device takes screenshots
  TImage Image;
  Image.Width = W;
  Image.Height = H;
  Image.Channels = 3;
  // The rows are flipped because the device returns the bottom row first, and alpha is dropped to
  // fit the three-channel image.
  Image.Pixels = FlipRowsDropAlpha(Pixels, W, H);
  const std::vector<std::uint8_t> Jpeg = EncodeJPEG(Image, 95);
  std::string Error;
  const std::filesystem::path File =
      Jpeg.empty() ? std::filesystem::path() : WriteScreenshot(ScreenshotsFolder, Jpeg, Error);
  // An empty path means either encoding or writing failed, and the message names whichever step it
  // was.
  if (File.empty())
    Log.Error("TDisplay.PrintScreen: " + (Jpeg.empty() ? std::string("the picture could not be encoded") : Error));
  else
    Log.Info("TDisplay.PrintScreen: " + File.string());
}

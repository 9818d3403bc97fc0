/*
 * Pure helpers for the window geometry with fallbacks for bad input, each monitor's viewport and
 * the cross-fade step. RenderW and RenderH keep their 800 x 600 defaults whatever the window size.
 */
#include "ui/display/DisplayGeometry.h"

TDisplayGeometry MakeDisplayGeometry(int ASingleW, int AH, int AScreens) {
  TDisplayGeometry G;
  G.Screens = AScreens < 1 ? 1 : AScreens;
  G.ScreenWSingle = ASingleW > 0 ? ASingleW : 800;
  // A missing height keeps 4:3: a width of 1024 gives 768.
  G.ScreenH = AH > 0 ? AH : G.ScreenWSingle * 3 / 4;
  G.ScreenW = G.ScreenWSingle * G.Screens;
  G.ScreenAspect = static_cast<float>(G.ScreenWSingle) / static_cast<float>(G.ScreenH);
  // The aspect relative to 4:3: 1600 x 900 gives 1.778 / 1.333, about 1.333.
  G.ScreenAspectW = G.ScreenAspect / (4.0f / 3.0f);
  return G;
}

TViewport MonitorViewport(const TDisplayGeometry& AGeometry, int AMonitor) {
  const int Width = AGeometry.ScreenW / (AGeometry.Screens > 0 ? AGeometry.Screens : 1);
  return TViewport{AMonitor * Width, 0, Width, AGeometry.ScreenH};
}

TFadeStep StepFade(float AFade, float ATimeSkip) {
  TFadeStep Step;
  Step.Start = AFade == 0;
  Step.Fade = AFade + ATimeSkip / FadeSeconds;
  // The negated test also ends the fade on NaN. A 0.1 s step from 0 gives about 0.333.
  if (!(Step.Fade < 1)) {
    Step.Fade = 1;
    Step.Finish = true;
  }
  return Step;
}

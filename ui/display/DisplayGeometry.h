#pragma once
// The display's window geometry for one or two monitors side by side, the viewport of each
// monitor and the cross-fade step, as pure functions.

struct TDisplayGeometry {
  int Screens = 1;          // monitors side by side
  int ScreenW = 800;        // window width for all monitors
  int ScreenWSingle = 800;  // one monitor
  int ScreenH = 600;
  float ScreenAspect = 4.0f / 3.0f;
  float ScreenAspectW = 1;  // ScreenAspect / (4/3)
  int RenderW = 800, RenderH = 600;
};

// The geometry of a window whose monitors are ASingleW x AH pixels each; AScreens below 1 counts
// as 1 and a height of 0 keeps the 4:3 aspect.
TDisplayGeometry MakeDisplayGeometry(int ASingleW, int AH, int AScreens);

struct TViewport {
  int X = 0, Y = 0, W = 0, H = 0;
};
TViewport MonitorViewport(const TDisplayGeometry& AGeometry, int AMonitor);

// One model step of a cross-fade: the progress before (AFade) and after the step, and which of
// the three phases the step runs.
struct TFadeStep {
  bool Start = false;   // the transition begins (the progress was exactly 0)
  float Fade = 0;       // the progress after the step, at most 1
  bool Finish = false;  // the transition ends in this step
};
// The fade takes this long in (scaled) seconds.
inline constexpr float FadeSeconds = 0.3f;
TFadeStep StepFade(float AFade, float ATimeSkip);

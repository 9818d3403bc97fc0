#pragma once
// The flat record of one element's properties, filled from a theme section and changed by
// animations and code. Copied by value.
#include <string>

// A rectangle in render units, in this field order.
struct TRecS {
  float Top = 0, Left = 0, Right = 0, Bottom = 0;
};

struct TElementData {
  std::string SectionName;
  std::string Name;
  std::string FullName;
  std::string Typ;
  std::string Origin;
  float X = 0, XS = 0, Y = 0, W = 0, WS = 0, H = 0, Z = 0;
  float AlignH = 0;
  std::string Color;
  float ColR = 0, ColG = 0, ColB = 0;
  float Int = 0;
  float Alpha = 0;
  float Hue = 0;
  std::string Animator;
  int AnimationState = 0;
  float AnimationTimer = 0;
  float AnimationProgress = 0;
  float ShowAnimationDelay = 0;
  std::string ShowAnimationType;
  float ShowAnimationTime = 0;
  float HideAnimationDelay = 0;
  std::string HideAnimationType;
  float HideAnimationTime = 0;
  std::string SelectAnimationType;
  float SelectAnimationDelay = 0;
  float SelectAnimationTime = 0;
  std::string HoverAnimationType;
  float HoverAnimationDelay = 0;
  float HoverAnimationTime = 0;
  bool SelectOnHover = false;
  bool Enabled = false;
  bool Hoverable = false;
  bool Selectable = false;
  bool Pressable = false;
  bool Visible = false;
  bool Hovered = false, Selected = false, Pressed = false;
  std::string Tex;
  std::string TexType;
  std::string Slice;
  std::string Shader;
  float Shadow = 0;
  std::string Text;
  int Font = 0;
  float Size = 0;
  int WStyle = 0;
  int Effect = 0;
  float Reflection = 0, ReflectionSpacing = 0;
};

// The values a theme section starts from when it names no origin template.
TElementData ThemeElementDefaults();
// The data of a bare element made in code: invisible, shown by "normal", hidden by "hidden".
TElementData BareElementData();

// The element's rectangle in render units; AAspectW is the display's ScreenAspectW.
TRecS ElementRect(const TElementData& AData, float AAspectW);

// A window position (pixels) in render units. With several monitors side by side the same spot
// on each maps to the same render point.
struct TMouseScreen {
  int Screens = 1;
  float ScreenW = 800, ScreenH = 600;
  float RenderW = 800, RenderH = 600;
};
void MouseToRender(const TMouseScreen& AScreen, int AX, int AY, float& ARenderX, float& ARenderY);

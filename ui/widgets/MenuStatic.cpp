/*
 * Builds and draws a static picture widget in one of two modes. In record mode the theme-static
 * constructor builds the draw object once, and ViewOld, RecolorOld and RecolorReload then work on
 * FThemeStatic. In element mode Initialize resolves the texture from ElementData, and each
 * ViewSelf copies ElementData's look onto the draw object before drawing. Both modes end in Draw,
 * which uses Picture instead of the named texture when one is set.
 */
#include "ui/widgets/MenuStatic.h"

#include "app/Log.h"
#include "app/Profiler.h"
#include "ui/widgets/WidgetBackend.h"

TMenuStatic::TMenuStatic() { Profiler().Event3("TMenuStatic.Create", pMenu, ptMenu, petEvent); }

TMenuStatic::TMenuStatic(const TDrawObject& ADrawObject) : TMenuStatic() { FDrawObject = ADrawObject; }

TMenuStatic::TMenuStatic(const TThemeStatic& AThemeStatic) : TMenuStatic() {
  FThemeStatic = AThemeStatic;
  const TThemeStatic& T = FThemeStatic;
  // The missing name is caught before the backend is asked for anything, so a throw here fetches
  // no texture.
  if (T.Tex.empty()) throw EWidgetError("No texture for static: " + T.Name);
  IWidgetBackend& B = WidgetBackend();
  const std::string File = B.TextureFile(T.Tex);
  if (File.empty()) throw EWidgetError("Can't resolve texture filename for static: " + T.Name);
  // The object comes from the texture cache with colour 0 and the static's hue; the lines below
  // then overwrite its placement, filter, shader and shadow.
  FDrawObject = B.GetDrawObject(File, T.TexType, true, 0, T.Hue);
  TDrawObject& D = FDrawObject;
  CopyRecordPlace(T, D);
  D.Filter = T.Filter;
  D.Shader = T.Shader;
  D.Shadow = T.Shadow;
  D.ScaleRes = 1;
  // These two texture types get white (1, 1, 1) as their draw colour; every other type takes the
  // static's ColR, ColG and ColB.
  const bool White = T.TexType == "Transparent" || T.TexType == "BA Colored";
  if (White)
    SetDrawColour(D, 1, 1, 1);
  else
    SetDrawColour(D, T.ColR, T.ColG, T.ColB);
}

void TMenuStatic::Initialize() {
  const std::string File = WidgetBackend().TextureFile(ElementData.Tex);
  // An unresolved file is only logged here, not thrown, and the lookup below still runs with the
  // empty file name.
  if (File.empty())
    Log.Error("TMenuStatic.Initialize Can't resolve texture filename for static: \"" + ElementData.Name + "\"");
  FDrawObject = WidgetBackend().GetDrawObject(File, ElementData.TexType, true, 0, ElementData.Hue);
}

void TMenuStatic::ViewSelf(float AX, float AY) {
  if (!ElementData.Visible) return;
  TDrawObject& D = FDrawObject;
  // The look is copied again on every frame, so edits to ElementData show without a new
  // Initialize. The filter is cleared and the texture window is reset to the full 0..1, replacing
  // whatever GetDrawObject set.
  CopyElementLook(ElementData, D);
  D.Filter.clear();
  D.TexX1 = 0;
  D.TexY1 = 0;
  D.TexX2 = 1;
  D.TexY2 = 1;
  D.Reflection = ElementData.Reflection;
  D.ReflectionSpacing = ElementData.ReflectionSpacing;
  Draw(AX, AY);
}

void TMenuStatic::Draw(float AX, float AY) {
  if (Picture)
    WidgetBackend().DrawPicture(FDrawObject, *Picture, AX, AY);
  else
    WidgetBackend().Draw(FDrawObject, AX, AY);
}

void TMenuStatic::Recolor() {
  // After the base class's recolour, the draw colour is taken from ElementData's colour.
  TElement::Recolor();
  SetDrawColour(FDrawObject, ElementData.ColR, ElementData.ColG, ElementData.ColB);
}

void TMenuStatic::ViewOld(float AX, float AY) {
  if (FThemeStatic.Visible) Draw(AX, AY);
}

void TMenuStatic::RecolorOld() { SetDrawColour(FDrawObject, FThemeStatic.ColR, FThemeStatic.ColG, FThemeStatic.ColB); }

// The reload happens only when the skin resolves the theme static's texture name; otherwise
// nothing happens.
void TMenuStatic::RecolorReload() {
  const std::string File = WidgetBackend().TextureFile(FThemeStatic.Tex);
  if (!File.empty()) WidgetBackend().ReloadTexture(File, FThemeStatic.Hue);
}

TRecS TMenuStatic::DisplayRectOld() const { return DrawObjectRect(FDrawObject); }

// Only the place and size fields are filled, so ElementRect applies the element rule to the draw
// object; its Align becomes AlignH, and Y and H have no scaled part.
TRecS DrawObjectRect(const TDrawObject& D) {
  TElementData Data;
  Data.X = D.X;
  Data.XS = D.XS;
  Data.W = D.W;
  Data.WS = D.WS;
  Data.Size = D.Size;
  Data.AlignH = D.Align;
  Data.Y = D.Y;
  Data.H = D.H;
  return ElementRect(Data, ElementScreen().ScreenAspectW);
}

// Texture window, filter and reflection are left untouched here; ViewSelf sets those itself.
void CopyElementLook(const TElementData& E, TDrawObject& D) {
  D.X = E.X;
  D.XS = E.XS;
  D.Y = E.Y;
  D.W = E.W;
  D.WS = E.WS;
  D.H = E.H;
  D.Z = E.Z;
  D.Align = E.AlignH;
  D.ScaleRes = 1;
  D.Slice = E.Slice;
  D.ColR = E.ColR;
  D.ColG = E.ColG;
  D.ColB = E.ColB;
  D.Alpha = E.Alpha;
  D.Shader = E.Shader;
  D.Shadow = E.Shadow;
}

/*
 * Builds a themed button that draws one or two images, moving position, size, colour and alpha
 * between the theme's deselect and select values as SelectProgress changes. Its own statics and
 * texts are then drawn at the button's offset. SetSelect sets the target state and colours, and
 * ViewOld animates toward that state each frame. In element mode, DisplayRect takes its box from a
 * child named "StaticSelected".
 */
#include "ui/widgets/MenuButton.h"

#include <cmath>

#include "app/Log.h"
#include "app/Profiler.h"
#include "app/Time.h"
#include "ui/widgets/WidgetBackend.h"

namespace {
// Linear blend: with DX 10, SX 30 and progress 0.25 the result is 15.
float Mix(float ADeselect, float ASelect, float AProgress) { return ADeselect + (ASelect - ADeselect) * AProgress; }

void SetColour(TDrawObject& AObject, float AR, float AG, float AB, float AInt) {
  SetDrawColour(AObject, AR, AG, AB);
  AObject.Int = AInt;
}

std::string ResolveButtonTexture(const std::string& ATex) {
  const std::string File = WidgetBackend().TextureFile(ATex);
  // An empty name means the texture could not be resolved; throwing makes construction fail.
  if (File.empty()) throw EWidgetError("Can't resolve texture filename for button: " + ATex);
  return File;
}
}  // namespace

TMenuButton::TMenuButton() {
  SetColour(DrawObject, 1, 1, 1, 1);
  DrawObject.Alpha = 1;
  DrawObject.Size = 1;
}

// Delegates first, then replaces the whole object, so colour and alpha are reset after the copy.
TMenuButton::TMenuButton(const TDrawObject& ADrawObject) : TMenuButton() {
  DrawObject = ADrawObject;
  SetColour(DrawObject, 1, 1, 1, 1);
  DrawObject.Alpha = 1;
}

TMenuButton::TMenuButton(const TThemeButton& AThemeButton) : TMenuButton() {
  Profiler().Event("TMenuButton.Create", petBegin);
  FThemeButton = AThemeButton;
  const TThemeButton& T = FThemeButton;
  IWidgetBackend& B = WidgetBackend();
  DrawObject = B.GetDrawObject(ResolveButtonTexture(T.Tex), T.TexType, true, 0, -1);
  TDrawObject& D = DrawObject;
  SetColour(D, 1, 1, 1, 1);
  // The depth too, so picking works before the first frame is drawn.
  CopyRecordPlace(T, D);
  D.ScaleRes = T.ScaleRes;
  // Without Tex2 the second object is a hidden copy that ViewOld never draws.
  DrawObject2 = D;
  DrawObject2.Alpha = 0;
  if (!T.Tex2.empty()) {
    // The second texture gets its own object but takes its layout fields from the first.
    DrawObject2 = B.GetDrawObject(ResolveButtonTexture(T.Tex2), T.TexType, true, 0, -1);
    DrawObject2.Align = D.Align;
    DrawObject2.ScaleRes = D.ScaleRes;
    DrawObject2.Slice = D.Slice;
    DrawObject2.Reflection = D.Reflection;
    DrawObject2.ReflectionSpacing = D.ReflectionSpacing;
    DrawObject2.Alpha = 0;
  }
  // Runs after FThemeButton is set, because it reads the deselect colours from it.
  SetSelect(false);
  for (const TThemeStatic& S : T.Static) Static.push_back(std::make_unique<TMenuStatic>(S));
  for (const TThemeText& X : T.Text) Text.push_back(std::make_unique<TMenuText>(X));
  Profiler().Event("TMenuButton.Create", petEnd);
}

void TMenuButton::SetSelect(bool AValue) {
  SelectBool = AValue;
  const TThemeButton& T = FThemeButton;
  if (AValue) {
    SetColour(DrawObject, T.SColR, T.SColG, T.SColB, T.SInt);
    SetColour(DrawObject2, T.SColR, T.SColG, T.SColB, T.SInt);
    DrawObject.Alpha = T.SAlpha;
    DrawObject2.Alpha = 0;
  } else {
    SetColour(DrawObject, T.DColR, T.DColG, T.DColB, T.DInt);
    SetColour(DrawObject2, T.DColR, T.DColG, T.DColB, T.DInt);
    // With a second image, deselecting leaves the first image's alpha unchanged and shows the
    // second at SAlpha; selecting hides the second.
    if (!HasSecondImage()) DrawObject.Alpha = T.DAlpha;
    DrawObject2.Alpha = T.SAlpha;
  }
  for (auto& X : Text) X->SetSelected(AValue);
}

void TMenuButton::ViewOld(float AX, float AY) {
  const TThemeButton& T = FThemeButton;
  if (!T.Visible) return;
  // The progress is advanced toward SelectBool by the frame's time step before any value is
  // blended.
  SelectProgress = StepSelectProgress(SelectProgress, SelectBool, GlobalTimeSkip);
  const float P = SelectProgress;
  TDrawObject& D = DrawObject;
  D.X = Mix(T.DX, T.SX, P);
  D.XS = Mix(T.DXS, T.SXS, P);
  D.Y = Mix(T.DY, T.SY, P);
  D.W = Mix(T.DW, T.SW, P);
  D.WS = Mix(T.DWS, T.SWS, P);
  D.H = Mix(T.DH, T.SH, P);
  D.Z = Mix(T.DZ, T.SZ, P);
  D.Size = Mix(T.DSize, T.SSize, P);
  D.Int = Mix(T.DInt, T.SInt, P);
  // With a second image, the alphas stay as SetSelect left them.
  if (!HasSecondImage()) D.Alpha = Mix(T.DAlpha, T.SAlpha, P);
  IWidgetBackend& B = WidgetBackend();
  B.Draw(D, AX, AY);
  if (HasSecondImage()) {
    // Geometry and colour are copied from the first image each frame, so only the alpha tells the
    // two apart.
    TDrawObject& D2 = DrawObject2;
    D2.ScaleRes = D.ScaleRes;
    D2.X = D.X;
    D2.XS = D.XS;
    D2.Y = D.Y;
    D2.W = D.W;
    D2.WS = D.WS;
    D2.H = D.H;
    D2.Z = D.Z;
    D2.Size = D.Size;
    D2.ColR = D.ColR;
    D2.ColG = D.ColG;
    D2.ColB = D.ColB;
    D2.Int = D.Int;
    D2.Align = D.Align;
    if (D2.Alpha > 0) B.Draw(D2, AX, AY);
  }
  // XS is divided by ScreenAspectW, like the collection offset.
  const float X = AX + D.X + D.XS / ElementScreen().ScreenAspectW, Y = AY + D.Y;
  for (auto& S : Static) S->ViewOld(X, Y);
  for (auto& Txt : Text) Txt->ViewOldProgress(X, Y, P);
}

// Unlike SetSelect, this also sets the first image's alpha when there is a second image.
void TMenuButton::RecolorOld() {
  Log.Debug("Recolor");
  const TThemeButton& T = FThemeButton;
  if (SelectBool) {
    SetColour(DrawObject, T.SColR, T.SColG, T.SColB, T.SInt);
    DrawObject.Alpha = T.SAlpha;
    SetColour(DrawObject2, T.SColR, T.SColG, T.SColB, T.SInt);
  } else {
    SetColour(DrawObject, T.DColR, T.DColG, T.DColB, T.DInt);
    DrawObject.Alpha = T.DAlpha;
    SetColour(DrawObject2, T.DColR, T.DColG, T.DColB, T.DInt);
  }
}

// The static rule across; Size grows the box about its vertical centre.
TRecS TMenuButton::DisplayRectOld() const {
  const TDrawObject& D = DrawObject;
  TRecS R = DrawObjectRect(D);
  // With Size 1.2, H 50 and Y 100, Top is 95 and Bottom is 155.
  R.Top = RoundWhole(D.Y - (D.Size - 1) * D.H / 2);
  R.Bottom = RoundWhole((D.Size - 1) * D.H / 2 + D.H + D.Y);
  return R;
}

TRecS TMenuButton::DisplayRect() const {
  // Without a child named "StaticSelected" the button reports the element rectangle.
  const TElement* Selected = GetElement("StaticSelected");
  if (!Selected) return TElement::DisplayRect();
  TRecS R = Selected->DisplayRect();
  // The child's rectangle is shifted by the button's own offset.
  const float DX = ElementData.X + ElementData.XS / ElementScreen().ScreenAspectW, DY = ElementData.Y;
  return TRecS{RoundWhole(R.Top + DY), RoundWhole(R.Left + DX), RoundWhole(R.Right + DX), RoundWhole(R.Bottom + DY)};
}

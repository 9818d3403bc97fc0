/*
 * Implements a text widget that lays its text out into lines and prints each line as a shadow
 * followed by a face. Layout builds FTextLine according to the wrap style and skips the work when
 * the text is unchanged. PrintLines reads either ElementData (element mode) or FThemeText (record
 * mode). In record mode, ViewOld steps the select progress, and ViewOldProgress blends Y, size,
 * intensity and alpha between the deselect and select values. The constructors fill FThemeText
 * before SetTextOld, because layout reads those settings.
 */
#include "ui/widgets/MenuText.h"

#include <cmath>

#include "app/Profiler.h"
#include "app/Time.h"
#include "ui/widgets/TextLayout.h"
#include "ui/widgets/WidgetBackend.h"

TMenuText::TMenuText() {
  Profiler().Event3("TMenuText.Create", pMenu, ptMenu, petEvent);
  ElementData.ShowAnimationDelay = 2 * ElementData.ShowAnimationTime;
  // These record-mode defaults let a default-built text print at size 10.
  FThemeText.Size = 10;
  FThemeText.Visible = true;
}

// Select and deselect positions are both (AX, AY) with alpha 1. Width is 0 and wrap style 0, with
// font 0, size 10 and black colour.
TMenuText::TMenuText(float AX, float AY, const std::string& AText)
    : TMenuText(AText, AX, 0, AY, 0, 1, AX, 0, AY, 0, 1, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0) {}

TMenuText::TMenuText(const std::string& AText, float ASelectX, float ASelectXS, float ASelectY, float AZ,
                     float ASelectAlpha, float ADeselectX, float ADeselectXS, float ADeselectY, float AW,
                     float ADeselectAlpha, float AScaleRes, int AWStyle, int AStyle, float ASize, float AColR,
                     float AColG, float AColB, float AAlign, float AReflection, float AReflectionSpacing)
    : TMenuText() {
  // The current X and Y start at the deselect values, and A and DA both take the deselect alpha,
  // so the text starts deselected.
  TThemeText& T = FThemeText;
  T.X = ADeselectX;
  T.XS = ADeselectXS;
  T.Y = ADeselectY;
  T.Z = AZ;
  T.SelectX = ASelectX;
  T.SelectXS = ASelectXS;
  T.SelectY = ASelectY;
  T.SA = ASelectAlpha;
  T.DeselectX = ADeselectX;
  T.DeselectXS = ADeselectXS;
  T.DeselectY = ADeselectY;
  T.W = AW;
  T.A = ADeselectAlpha;
  T.DA = ADeselectAlpha;
  T.ScaleRes = AScaleRes;
  T.WStyle = AWStyle;
  T.Font = AStyle;
  // The size is rounded half to even, so 10.5 becomes 10, and the one value is used for the
  // current, select and deselect sizes.
  T.Size = T.SelectSize = T.DeselectSize = RoundWhole(ASize);
  T.ColR = AColR;
  T.ColG = AColG;
  T.ColB = AColB;
  T.Align = AAlign;
  T.Reflection = AReflection;
  T.ReflectionSpacing = AReflectionSpacing;
  T.I = T.DI = 1;
  T.Visible = true;
  // This call comes last because Layout reads WStyle, Font, Size, W and WS from FThemeText.
  SetTextOld(AText);
}

TMenuText::TMenuText(const TThemeText& AThemeText) : TMenuText() {
  FThemeText = AThemeText;
  SetTextOld(AThemeText.Text);
  FSelectBool = false;
}

void TMenuText::Initialize() { SetText(ElementData.Text); }

void TMenuText::Layout(const std::string& AText, int AWStyle, int AFont, float ASize, float AW, float AWS) {
  // The main menu sets its descriptions every frame; an unchanged text keeps its lines.
  if (FHasLayout && AText == FLaidOut) return;
  if (AWStyle == 1) {
    auto Lines = WrapText(AText, AW, AWS, ElementScreen().ScreenAspectW,
                          [&](std::string_view AWord) { return WidgetBackend().TextWidth(AWord, AFont, ASize); });
    // When the box has no width, the previous lines stay and FLaidOut is not updated, so the next
    // call tries again.
    if (!Lines) return;
    FTextLine = std::move(*Lines);
  } else {
    // Style 0, style 2 and any other style keep the text as one line; style 2 squeezes it only at
    // print time.
    FTextLine.assign(1, AText);
  }
  FLaidOut = AText;
  FHasLayout = true;
}

void TMenuText::SetText(const std::string& AValue) {
  ElementData.Text = AValue;
  Layout(AValue, ElementData.WStyle, ElementData.Font, ElementData.Size, ElementData.W, ElementData.WS);
}

void TMenuText::SetTextOld(const std::string& AValue) {
  FTextFull = AValue;
  Layout(AValue, FThemeText.WStyle, FThemeText.Font, FThemeText.Size, FThemeText.W, FThemeText.WS);
}

void TMenuText::PrintLines(float AX, float AY, bool AElementMode) {
  IWidgetBackend& B = WidgetBackend();
  const float AspectW = ElementScreen().ScreenAspectW;
  const TElementData& E = ElementData;
  const TThemeText& T = FThemeText;
  const int Font = AElementMode ? E.Font : T.Font;
  const float Size = AElementMode ? E.Size : T.Size;
  // The scaled part XS is divided by the screen aspect. For example, X 100, XS 40 and aspect 2
  // give 120, which is then added to AX.
  const float X = AX + (AElementMode ? E.X + E.XS / AspectW : T.X + T.XS / AspectW);
  const float Y = AY + (AElementMode ? E.Y : T.Y);
  const float W = AElementMode ? E.W : T.W, WS = AElementMode ? E.WS : T.WS;
  const int WStyle = AElementMode ? E.WStyle : T.WStyle;
  float Scale = 1;
  // Only the first line is measured. A 300-wide line in a 200-wide box prints at ScaleW 0.667.
  if (WStyle == 2 && !FTextLine.empty()) Scale = StretchScale(B.TextWidth(FTextLine[0], Font, Size), W + WS / AspectW);
  TWidgetText Print;
  Print.Font = Font;
  Print.Size = Size;
  Print.Align = AElementMode ? E.AlignH : T.Align;
  Print.ScaleW = Scale;
  TRGBA Shadow, Color;
  if (AElementMode) {
    // The element shadow is black with alpha set to mean colour × Alpha × 0.7 × Int; for white at
    // full alpha and Int 1 this gives 0.7. The record shadow is the inverse of the face colour
    // with alpha 0.7 × A.
    Shadow = {0, 0, 0, (E.ColR + E.ColG + E.ColB) / 3 * E.Alpha * 0.7f * E.Int};
    Color = {E.Int * E.ColR, E.Int * E.ColG, E.Int * E.ColB, E.Alpha};
  } else {
    Shadow = {1 - T.I * T.ColR, 1 - T.I * T.ColG, 1 - T.I * T.ColB, T.A * 0.7f};
    Color = {T.I * T.ColR, T.I * T.ColG, T.I * T.ColB, T.A};
  }
  for (std::size_t I = 0; I < FTextLine.size(); ++I) {
    Print.Text = FTextLine[I];
    // Lines are 2.5 × Size apart and the shadow sits Size/8 down and right; at size 10 that is 25
    // and 1.25. The shadow is printed first so the face lies over it.
    const float LineY = Y + static_cast<float>(I) * 2.5f * Size;
    Print.X = X + Size / 8;
    Print.Y = LineY + Size / 8;
    Print.Color = Shadow;
    Print.Shader = "blurshadow";
    B.Print(Print);
    Print.X = X;
    Print.Y = LineY;
    Print.Color = Color;
    Print.Shader = "embossalpha";
    B.Print(Print);
  }
}

void TMenuText::ViewSelf(float AX, float AY) {
  if (ElementData.Visible) PrintLines(AX, AY, true);
}

void TMenuText::ViewOld(float AX, float AY) {
  TThemeText& T = FThemeText;
  if (!T.Visible) return;
  // The progress moves by this frame's time toward the selected state, and ViewOldProgress stores
  // it for the next frame.
  ViewOldProgress(AX, AY, StepSelectProgress(FSelectProgress, FSelectBool, GlobalTimeSkip));
}

void TMenuText::ViewOldProgress(float AX, float AY, float AProgress) {
  TThemeText& T = FThemeText;
  if (!T.Visible) return;
  FSelectProgress = AProgress;
  const float P = AProgress;
  // P 0 gives the deselect values and P 1 the select values; for example, DeselectY 100, SelectY
  // 80 and P 0.5 give Y 90. X is not blended.
  T.Y = T.DeselectY + (T.SelectY - T.DeselectY) * P;
  T.Size = T.DeselectSize + (T.SelectSize - T.DeselectSize) * P;
  T.I = T.DI + (T.SI - T.DI) * P;
  T.A = T.DA + (T.SA - T.DA) * P;
  PrintLines(AX, AY, false);
}

// Each line is measured with ElementData's font and size, whichever mode laid it out.
float TMenuText::GetTextWidth() const {
  float Widest = 0;
  for (const std::string& Line : FTextLine) {
    const float W = WidgetBackend().TextWidth(Line, ElementData.Font, ElementData.Size);
    if (W > Widest) Widest = W;
  }
  return Widest;
}

// The full ElementData.Text is measured as one line, and the height is 3 × Size. For example, X
// 400, width 200, AlignH 1 and XS 0 give Left 300 and Right 300 + 200 / aspect.
TRecS TMenuText::DisplayRect() const {
  const TElementData& E = ElementData;
  const float A = ElementScreen().ScreenAspectW;
  const float W = WidgetBackend().TextWidth(E.Text, E.Font, E.Size);
  TRecS R;
  R.Left = RoundWhole(E.X - W * E.AlignH / 2 + E.AlignH * E.XS / 2 / A);
  R.Right = R.Left + RoundWhole(W / A);
  R.Top = RoundWhole(E.Y);
  R.Bottom = RoundWhole(E.Y + 3 * E.Size);
  return R;
}

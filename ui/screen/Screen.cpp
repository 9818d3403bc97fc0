/*
 * Base behaviour of full screens: it builds the theme-tree children, owns the record-mode widget
 * lists, tracks one focused interaction, routes mouse actions to buttons and selects, and draws
 * widgets in depth order. Each AddButton or AddSelect also appends a TInteract whose Num indexes
 * the widget's list, and ButtonAt and SelectAt resolve a focus index back to its widget through
 * that record. Every focus change goes through SetInteraction, which deselects the old widget and
 * selects the new one. View draws the background, then the depth-sorted widgets, then the debug
 * overlay.
 */
#include "ui/screen/Screen.h"

#include <algorithm>
#include <cmath>

#include "app/CommandLine.h"
#include "app/Log.h"
#include "app/Options.h"
#include "app/Profiler.h"
#include "app/platform/KeyCodes.h"
#include "ui/display/Display.h"
#include "ui/element/ElementFactory.h"
#include "ui/theme/ThemeElement.h"
#include "ui/widgets/BackgroundFit.h"
#include "ui/widgets/MenuElements.h"
#include "ui/widgets/WidgetBackend.h"

// Empty unless the game installs it. DrawDebug then prints zeroed figures.
std::function<TDebugFigures()> DebugFiguresSource;

// Reserving space means the first 64 sorted objects cause no reallocation.
TScreen::TScreen() { FSorted.reserve(64); }

TScreen::TScreen(const TThemeElement* AThemeElement) : TScreen() {
  // Read before anything else, so a null node gives an empty name.
  const std::string NodeName = AThemeElement ? AThemeElement->Data.Name : "";
  // The begin and end profiler events are paired on both return paths.
  Profiler().Event3("TScreen.Create", prScreen, ptScreen, petBegin);
  ThemeElement = AThemeElement;
  if (!AThemeElement) {
    Profiler().Event3("TScreen.Create", prScreen, ptScreen, petEnd);
    return;
  }
  ElementData.Name = ElementDataOrig.Name = NodeName;
  ThemeType = AThemeElement->Data.Typ;
  // Children come from the factory, so each child's subtree is already initialised when it is
  // added.
  for (const auto& Child : AThemeElement->Elements) AddElement(TElementFactory::CreateFromThemeElement(*Child));
  Profiler().Event3("TScreen.Create", prScreen, ptScreen, petEnd);
}

TScreen::~TScreen() = default;

void TScreen::AddBackground(const TThemeBackground& ABackground) {
  Profiler().Event3("Screen.AddBackground", prScreen, ptGraphics, petBegin);
  if (!ABackground.Tex.empty()) {
    IWidgetBackend& B = WidgetBackend();
    // The texture is fitted to the render size and screen aspect, then tinted with the theme
    // colour. An empty Tex leaves any earlier background in place.
    FBackgroundTexture = B.GetDrawObject(B.TextureFile(ABackground.Tex), ABackground.TexType, false, 0, -1);
    const TBackgroundScreen& S = BackgroundScreen();
    FitBackground(FBackgroundTexture, S.ScreenAspect, ElementScreen().ScreenAspectW, S.RenderW, S.RenderH);
    SetDrawColour(FBackgroundTexture, ABackground.ColR, ABackground.ColG, ABackground.ColB);
  }
  Profiler().Event3("Screen.AddBackground", prScreen, ptGraphics, petEnd);
}

int TScreen::AddStatic(const TThemeStatic& AStatic) {
  TThemeStatic S = AStatic;
  // A static without a texture type falls back to "Font Black".
  if (S.TexType.empty()) S.TexType = "Font Black";
  Static.push_back(std::make_unique<TMenuStatic>(S));
  // This is an index into Static, not an interaction, because statics take no focus.
  return static_cast<int>(Static.size()) - 1;
}

int TScreen::AddText(const TThemeText& AText) {
  Text.push_back(std::make_unique<TMenuText>(AText));
  return static_cast<int>(Text.size()) - 1;
}

int TScreen::AddButton(const TThemeButton& AButton) {
  Button.push_back(std::make_unique<TMenuButton>(AButton));
  const int Index = static_cast<int>(Button.size()) - 1;
  // The interaction's Num is the button's index in Button, which ButtonAt depends on.
  AddInteraction(itButton, Index, AButton.KeyLeft, AButton.KeyRight, AButton.KeyUp, AButton.KeyDown);
  return Index;
}

// Builds a button from a rectangle and a texture name alone. The selected and deselected geometry
// are the same, the deselected intensity is 0.5, and the second draw object copies the first but
// is fully transparent.
int TScreen::AddButton(float AX, float AY, float AW, float AH, const std::string& AName) {
  TThemeButton T;
  T.Tex = AName;
  T.X = T.SX = T.DX = AX;
  T.Y = T.SY = T.DY = AY;
  // Width and height are rounded to whole pixels, so 99.6 becomes 100.
  T.W = T.SW = T.DW = std::nearbyint(AW);
  T.H = T.SH = T.DH = std::nearbyint(AH);
  T.Size = T.SSize = T.DSize = 1;
  T.SInt = 1;
  T.SAlpha = 1;
  T.DInt = 0.5f;
  T.DAlpha = 1;
  auto Made = std::make_unique<TMenuButton>();
  Made->FThemeButton = T;
  Made->DrawObject = WidgetBackend().GetDrawObject(AName, "plain", true, 0, 0);
  TDrawObject& D = Made->DrawObject;
  D.X = AX;
  D.Y = AY;
  D.W = T.W;
  D.H = T.H;
  D.Size = 1;
  D.ScaleRes = 0;
  D.ScaleW = D.ScaleH = 1;
  D.TexX1 = D.TexY1 = 0;
  D.TexX2 = D.TexY2 = 1;
  D.Reflection = 0;
  Made->DrawObject2 = D;
  Made->DrawObject2.Alpha = 0;
  // The button starts deselected. The AddInteraction below selects it only if it ends up as
  // interaction 0.
  Made->SetSelect(false);
  Button.push_back(std::move(Made));
  const int Index = static_cast<int>(Button.size()) - 1;
  // With no arrow-key targets, only stepping or the mouse can reach this button.
  AddInteraction(itButton, Index, -1, -1, -1, -1);
  return Index;
}

int TScreen::AddSelect(const TThemeSelect& ASelect, int* AData, int ACategoryNum, int AOptionNum) {
  Selects.push_back(std::make_unique<TSelect>(ASelect, AData, ACategoryNum, AOptionNum));
  const int Index = static_cast<int>(Selects.size()) - 1;
  AddInteraction(itSelect, Index);
  return Index;
}

int TScreen::AddCollection(const TThemeCollection& ACollection) {
  Collection.push_back(std::make_unique<TMenuCollection>(ACollection));
  return static_cast<int>(Collection.size()) - 1;
}

void TScreen::AddInteraction(TInteractionType AType, int ANum, int AKeyLeft, int AKeyRight, int AKeyUp, int AKeyDown) {
  Interactions.push_back(TInteract{AType, ANum, AKeyLeft, AKeyRight, AKeyUp, AKeyDown});
  // Every addition moves the focus back to interaction 0, so after setup the first added
  // interaction holds the focus.
  SetInteraction(0);
}

void TScreen::RemoveButtons() {
  Button.clear();
  Interactions.clear();
  // With Interactions empty, SetInteraction rejects every index, so -1 is set here directly.
  SelInteraction = -1;  // nothing left to hold the focus
}

TMenuButton* TScreen::ButtonAt(int AIndex) const {
  if (!ValidInteraction(Interactions, AIndex)) return nullptr;
  const TInteract& I = Interactions[static_cast<std::size_t>(AIndex)];
  // Checks both the type and that Num lies inside Button, so an out-of-range Num gives nullptr.
  if (I.Typ != itButton || I.Num < 0 || I.Num >= static_cast<int>(Button.size())) return nullptr;
  return Button[static_cast<std::size_t>(I.Num)].get();
}

TSelect* TScreen::SelectAt(int AIndex) const {
  if (!ValidInteraction(Interactions, AIndex)) return nullptr;
  const TInteract& I = Interactions[static_cast<std::size_t>(AIndex)];
  if (I.Typ != itSelect || I.Num < 0 || I.Num >= static_cast<int>(Selects.size())) return nullptr;
  return Selects[static_cast<std::size_t>(I.Num)].get();
}

void TScreen::SelectWidget(int AIndex, bool AValue) {
  // At most one of the two matches, depending on the interaction's type. -1 matches neither.
  if (TMenuButton* B = ButtonAt(AIndex)) B->SetSelect(AValue);
  if (TSelect* S = SelectAt(AIndex)) S->SetSelect(AValue);
}

void TScreen::SetInteraction(int ANum) {
  // An invalid index leaves the current focus untouched.
  if (!ValidInteraction(Interactions, ANum)) return;
  // The old widget is deselected before the index changes. Setting the same index again deselects
  // and then reselects it.
  SelectWidget(SelInteraction, false);
  SelInteraction = ANum;
  SelectWidget(SelInteraction, true);
}

bool TScreen::FocusAllowed(int AIndex) const {
  // Only buttons can refuse the focus. Selects and the other types always accept it.
  if (Interactions[static_cast<std::size_t>(AIndex)].Typ != itButton) return true;
  const TMenuButton* B = ButtonAt(AIndex);
  return B && B->Selectable;
}

void TScreen::InteractNext() {
  // If no other entry accepts, StepFocus returns the current index and it is reselected. If there
  // is no valid focus and nothing is accepted, the -1 it returns is ignored.
  SetInteraction(StepFocus(Interactions, SelInteraction, 1, [this](int I) { return FocusAllowed(I); }));
}

void TScreen::InteractPrev() {
  SetInteraction(StepFocus(Interactions, SelInteraction, -1, [this](int I) { return FocusAllowed(I); }));
}

void TScreen::InteractKey(int AKey) {
  // Key 100 from a theme's key table means the previous interaction. 101..103 pass on to
  // KeyTarget, which gives -1 for them.
  if (AKey == 100) {
    InteractPrev();
    return;
  }
  const int Target = KeyTarget(Interactions, SelInteraction, AKey);
  if (Target >= 0) SetInteraction(Target);
}

bool TScreen::InteractArrow(int AKey) {
  // Maps the arrow keys to KeyTarget's direction numbers 0..3.
  const int Direction = AKey == Keys::Left ? 0 : AKey == Keys::Right ? 1 : AKey == Keys::Up ? 2 : AKey == Keys::Down ? 3 : -1;
  if (Direction < 0) return false;
  InteractKey(Direction);
  return true;
}

bool TScreen::InteractStep(int AKey, bool AWithSides) {
  if (AKey == Keys::Up || (AWithSides && AKey == Keys::Left)) {
    InteractPrev();
    return true;
  }
  if (AKey == Keys::Down || (AWithSides && AKey == Keys::Right)) {
    InteractNext();
    return true;
  }
  return false;
}

void TScreen::InteractInc() {
  Log.Debug("Interact Inc");
  if (TSelect* S = SelectAt(SelInteraction)) S->SelectNextOption();
}

void TScreen::InteractDec() {
  if (TSelect* S = SelectAt(SelInteraction)) S->SelectPrevOption();
}

bool TScreen::InRegion(float AX, float AY, const TRecS& ARect) {
  // Points on the edges count as inside.
  return ARect.Left <= AX && AX <= ARect.Right && ARect.Top <= AY && AY <= ARect.Bottom;
}

int TScreen::InteractAt(float AX, float AY) const {
  // Buttons compete by depth, and the hit with the greatest Z wins. Because the search starts from
  // -100, a button at depth -100 or lower is never picked.
  float Best = -100;
  int Result = -1;
  for (int N = 0; N < static_cast<int>(Interactions.size()); ++N) {
    if (const TMenuButton* B = ButtonAt(N)) {
      if (B->Visible() && B->Selectable && InRegion(AX, AY, B->DisplayRectOld()) && B->DrawObject.Z > Best) {
        Result = N;
        Best = B->DrawObject.Z;
      }
    } else if (const TSelect* S = SelectAt(N)) {
      // A hit on a select returns at once, without comparing depth with buttons.
      if (InRegion(AX, AY, S->DisplayRect())) return N;
    }
  }
  return Result;
}

// The base screen accepts every key, which is why a click that maps to Return reports true here.
bool TScreen::ParseKeyboard(int, std::uint32_t, bool, std::uint16_t) { return true; }

// A right click acts as Escape.
bool TScreen::ParseMouseRightClick() { return ParseKeyboard(Keys::Escape, 0, true, 0); }

bool TScreen::ParseMouse(int AAction, int AX, int AY) {
  // The right-press result becomes the return value. Every other action starts as true.
  bool Result = AAction == maRightDown ? ParseMouseRightClick() : true;
  float X = 0, Y = 0;
  // Window coordinates are converted to render coordinates before any hit test or hover position.
  MouseToRender(ElementScreen().Mouse, AX, AY, X, Y);
  if (AAction == maMove && Display) Display->Mouse = TMouse{static_cast<int>(X), static_cast<int>(Y)};
  // On a screen with no interactions, a left press acts as Return.
  if (AAction == maLeftDown && Interactions.empty()) return ParseKeyboard(Keys::Return, 0, true, 0);
  if (AAction == maLeftUp) ParseMouseLeftClickUp(X, Y);
  // Moving or pressing first moves the focus onto the widget under the pointer, so the press below
  // acts on that widget.
  if (AAction == maMove || AAction == maLeftDown) {
    const int I = InteractAt(X, Y);
    ParseMouseOver(I, X, Y);
    if (AAction == maLeftDown && I >= 0) Result = ParseMouseLeftClick(I, X, Y);
  }
  // The wheel goes to the widget under the pointer, not to the focused one.
  if (AAction == maWheelUp || AAction == maWheelDown) ParseMouseScroll(InteractAt(X, Y), AAction == maWheelUp);
  return Result;
}

void TScreen::ParseMouseOver(int AI, float AX, float AY) {
  if (!ValidInteraction(Interactions, AI)) return;
  // Hovering takes the focus. Hovering the entry that is already focused does not reselect it.
  if (AI != SelInteraction) SetInteraction(AI);
  if (TSelect* S = SelectAt(AI)) {
    const TRecS R = S->DisplayRect();
    // The select receives coordinates relative to its rectangle's top-left corner.
    S->ParseMouseOver(static_cast<int>(AX - R.Left), static_cast<int>(AY - R.Top));
  }
}

bool TScreen::ParseMouseLeftClick(int AI, float AX, float AY) {
  // A click on a selectable button acts as Return on the focused interaction, which ParseMouseOver
  // has just set to this button.
  if (const TMenuButton* B = ButtonAt(AI)) return B->Selectable ? ParseKeyboard(Keys::Return, 0, true, 0) : true;
  if (TSelect* S = SelectAt(AI)) {
    const TRecS R = S->DisplayRect();
    return S->ParseMouseLeftClick(static_cast<int>(AX - R.Left), static_cast<int>(AY - R.Top));
  }
  return true;
}

void TScreen::ParseMouseScroll(int AI, bool AUp) {
  if (TSelect* S = SelectAt(AI)) S->ParseMouseScroll(AUp);
}

void TScreen::Show(bool AFast) {
  Profiler().Event3("TScreen.Show", prScreen, ptScreen, petBegin);
  Log.Info("TScreen.Show (Name = \"" + ElementData.Name + "\")");
  TElement::Show(AFast);
  Profiler().Event3("TScreen.Show", prScreen, ptScreen, petEnd);
}

void TScreen::ShowFinish() {
  Profiler().Event3("TScreen.ShowFinish", prScreen, ptScreen, petBegin);
  Log.Info("TScreen.ShowFinish (Name = \"" + ElementData.Name + "\")");
  TElement::ShowFinish();
  Profiler().Event3("TScreen.ShowFinish", prScreen, ptScreen, petEnd);
}

void TScreen::ShowSelf(bool AFast) {
  Log.Debug("TScreen.ShowSelf (Name = \"" + ElementData.Name + "\")");
  TElement::ShowSelf(AFast);
}

void TScreen::ShowSelfFinish() {
  Log.Debug("TScreen.ShowSelfFinish (Name = \"" + ElementData.Name + "\")");
  TElement::ShowSelfFinish();
}

void TScreen::FadeTo(TScreen* AScreen) {
  // With no display attached, nothing fades.
  if (Display) Display->FadeTo(AScreen);
}

void TScreen::OnColorChange() {
  for (auto& S : Static) {
    TThemeStatic& T = S->FThemeStatic;
    // A static is recoloured only when its theme colour name resolves.
    if (ReadThemeColour(T.Color, T.ColR, T.ColG, T.ColB)) S->RecolorOld();
  }
  for (auto& C : Collection) C->Recolor();
  for (auto& B : Button) {
    TThemeButton& T = B->FThemeButton;
    // Both colours are read before the test, so the second read is never skipped.
    const bool S = ReadThemeColour(T.SColor, T.SColR, T.SColG, T.SColB);
    const bool D = ReadThemeColour(T.DColor, T.DColR, T.DColG, T.DColB);
    if (S || D) B->RecolorOld();
  }
  for (auto& Sel : Selects) {
    TThemeSelect& T = Sel->FThemeSelect;
    // Select colours are read again every time, and Recolor always runs.
    ReadThemeColour(T.Color, T.ColR, T.ColG, T.ColB);
    ReadThemeColour(T.DColor, T.DColR, T.DColG, T.DColB);
    ReadThemeColour(T.TColor, T.TColR, T.TColG, T.TColB);
    ReadThemeColour(T.TDColor, T.TDColR, T.TDColG, T.TDColB);
    ReadThemeColour(T.STColor, T.STColR, T.STColG, T.STColB);
    ReadThemeColour(T.STDColor, T.STDColR, T.STDColG, T.STDColB);
    Sel->Recolor();
  }
}

void TScreen::View(float AX, float AY) {
  TElement::View(AX, AY);
  // Without a command line, every layer is drawn.
  const TCommandLineSettings* Switches = CommandLine ? &CommandLine->Settings : nullptr;
  if (!Switches || !Switches->DrawBGOff) DrawBG();
  // Pass 0 draws widgets of every depth.
  if (!Switches || !Switches->DrawFGOff) DrawSorted(0);
  // The overlay is drawn last, so it sits on top.
  DrawDebug();
}

void TScreen::DrawBG() {
  // An empty texture name means no background was set.
  if (!FBackgroundTexture.Name.empty()) WidgetBackend().Draw(FBackgroundTexture, 0, 0);
}

void TScreen::DrawFG() {
  Log.Debug("DrawFG");
  // Draws in fixed list order, without the depth sort.
  for (auto& C : Collection) C->Draw(0, 0);
  for (auto& S : Static) S->View(0, 0);
  for (auto& T : Text) T->ViewOld(0, 0);
  for (auto& B : Button) B->ViewOld(0, 0);
  for (auto& S : Selects) S->Draw();
  Log.Debug("DrawFG -> Finish");
}

void TScreen::DrawSorted(int APass) {
  // Rebuilt every frame. clear keeps the capacity.
  FSorted.clear();
  // Order is the insertion index. The sort uses it to keep equal depths in list order.
  auto Add = [this](float AZ, int ATyp, void* AObj) {
    FSorted.push_back(TObjectSorted{AZ, ATyp, AObj, static_cast<int>(FSorted.size())});
  };
  for (auto& S : Static) Add(S->FDrawObject.Z, 0, S.get());
  for (auto& B : Button)
    if (B->Visible()) Add(B->DrawObject.Z, 1, B.get());
  for (auto& S : Selects) Add(S->Texture.Z, 2, S.get());
  for (auto& T : Text) Add(T->FThemeText.Z, 3, T.get());
  for (auto& C : Collection) Add(C->FThemeCollection.Z, 4, C.get());
  // Note lanes, sing data and scores sit at depth 0, after all depth-0 widgets added before them.
  for (auto& E : FSingNotes) Add(0, 6, E.get());
  for (auto& E : FSingData) Add(0, 7, E.get());
  for (auto& E : FMenuScores) Add(0, 8, E.get());
  // std::sort on (depth, order) is stable in effect and needs no buffer, unlike stable_sort.
  std::sort(FSorted.begin(), FSorted.end(), [](const TObjectSorted& A, const TObjectSorted& B) {
    // When neither depth is less than the other, Order decides, so two statics at Z 0 keep their
    // order in Static.
    return A.Z < B.Z || (!(B.Z < A.Z) && A.Order < B.Order);
  });
  for (const TObjectSorted& O : FSorted) {
    // Pass 1 keeps only negative depths and pass 2 only depths of 0 or more. Any other pass value
    // draws everything.
    if ((APass == 1 && !(O.Z < 0)) || (APass == 2 && O.Z < 0)) continue;
    switch (O.Typ) {
      case 0:
        static_cast<TMenuStatic*>(O.Obj)->ViewOld(0, 0);
        break;
      case 1:
        static_cast<TMenuButton*>(O.Obj)->ViewOld(0, 0);
        break;
      case 2:
        static_cast<TSelect*>(O.Obj)->Draw();
        break;
      case 3:
        static_cast<TMenuText*>(O.Obj)->ViewOld(0, 0);
        break;
      case 4:
        static_cast<TMenuCollection*>(O.Obj)->Draw(0, 0);
        break;
      // Types 6, 7 and 8 are plain elements, drawn through View.
      default:
        static_cast<TElement*>(O.Obj)->View(0, 0);
        break;
    }
  }
}

void TScreen::DrawDebug() {
  // Without Options, the debug level is 0 and nothing is drawn.
  const int Level = Options ? Options->Settings.Debug : 0;
  if (Level <= 0) return;
  const TDebugFigures Figures = DebugFiguresSource ? DebugFiguresSource() : TDebugFigures{};
  const float AspectW = ElementScreen().ScreenAspectW;
  IWidgetBackend& B = WidgetBackend();
  for (const TDebugLine& Line : DebugOverlayLines(Level, Figures)) {
    TWidgetText T;
    T.Text = Line.Text;
    // X is divided by the aspect factor, so with a factor of 1.25 an X of 80 becomes 64.
    T.X = Line.X / AspectW;
    T.Y = Line.Y;
    T.Font = 2;
    T.Size = 6;
    // Align 2 makes the text end at X for right-aligned lines.
    T.Align = Line.Right ? 2 : 0;
    T.Color = {0.9f, 0.9f, 0.9f, 1};
    B.Print(T);
  }
}

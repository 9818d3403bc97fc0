/*
 * A setting selector row: a main texture and caption on the left, an options strip to its right,
 * two arrow buttons, and option texts. Option names come from Options for a category and option
 * number. The chosen index lives in SelectOptInt and is mirrored into the int that PData points
 * to. In normal mode every option has its own text and the chosen one is coloured. In slide mode
 * at most Fields texts exist, and Refresh scrolls the names in TextOptT through them. Keys, clicks
 * on the arrows and the wheel all change the choice through SelectPrevOption and SelectNextOption.
 */
#include "ui/select/Select.h"

#include <cmath>

#include "app/Options.h"
#include "app/Time.h"
#include "ui/element/Element.h"
#include "ui/widgets/WidgetBackend.h"

namespace {

// A fixed text of the row: the same place, size and look selected or not.
std::unique_ptr<TMenuText> RowText(float AX, float AW, float AAlign, float AInt, float ADInt, float AA, float ADA) {
  // Every row text sits at Y 5 with size 10, and its selected and deselected places are equal, so
  // selecting changes only intensity and alpha.
  auto Text = std::make_unique<TMenuText>();
  TThemeText& T = Text->FThemeText;
  T.X = T.SelectX = T.DeselectX = AX;
  T.Y = T.SelectY = T.DeselectY = 5;
  T.W = AW;
  T.WStyle = 2;
  T.Size = T.SelectSize = T.DeselectSize = 10;
  T.Align = AAlign;
  // The deselected intensity serves as both the base value and the deselected value. AInt applies
  // only while the text is selected.
  T.I = T.DI = ADInt;
  T.SI = AInt;
  T.A = T.DA = ADA;
  T.SA = AA;
  T.Visible = true;
  return Text;
}

TDrawObject RowTexture(const std::string& ATex) {
  IWidgetBackend& B = WidgetBackend();
  // Every row texture uses the "Font Black" type.
  return B.GetDrawObject(B.TextureFile(ATex), "Font Black", false, 0, 0);
}
}  // namespace

// A default-built select already has a caption, so SetSelect can use TextMain right away.
TSelect::TSelect() : TextMain(std::make_unique<TMenuText>()) {}

TSelect::~TSelect() = default;

TSelect::TSelect(const TThemeSelect& AThemeSelect, int* ASelectedData, int ACategoryNum, int AOptionNum) : TSelect() {
  FThemeSelect = AThemeSelect;
  const TThemeSelect& T = FThemeSelect;
  Texture = RowTexture(T.Tex);
  Texture.X = static_cast<float>(T.X);
  Texture.Y = static_cast<float>(T.Y);
  Texture.W = static_cast<float>(T.W);
  Texture.H = static_cast<float>(T.H);
  Texture.Slice = T.SliceMain;
  TextureSBG = RowTexture(T.TexSBG);
  // The strip starts past the main texture plus SkipX. Draw offsets it by the main texture's
  // position, hence Y 0 here.
  TextureSBG.X = static_cast<float>(T.W + T.SkipX);
  TextureSBG.Y = 0;
  TextureSBG.W = 460;
  TextureSBG.H = static_cast<float>(T.H);
  TextureSBG.Slice = T.SliceOptions;
  // The caption is inset 15 from the left, with 30 taken off the width.
  TextMain = RowText(15, Texture.W - 30, 0, T.TInt, T.TDInt, T.TA, T.TDA);
  TextMain->SetTextOld(T.Text);
  Texture.Reflection = T.Reflection;
  Texture.ReflectionSpacing = T.ReflectionSpacing;
  ButtonLeft = std::make_unique<TMenuButton>(T.ButtonArrowLeft);
  ButtonRight = std::make_unique<TMenuButton>(T.ButtonArrowRight);
  // Reads the stored value before any option exists. AddOption applies it again when the matching
  // option arrives.
  SetSelectedData(ASelectedData);
  SetSelect(false);
  FCategoryNum = ACategoryNum;
  FOptionNum = AOptionNum;
  // Options load last, so PlaceOption sees the finished strip texture and the category numbers.
  LoadOptions();
}

// Any mode string other than "normal" counts as slide.
TSelectMode TSelect::Mode() const { return FThemeSelect.Mode == "normal" ? TSelectMode::Normal : TSelectMode::Slide; }

void TSelect::LoadOptions() {
  // Without Options, the select stays empty.
  if (!Options) return;
  const int Count = Options->GetSettingsCount(FCategoryNum, FOptionNum);
  for (int I = 0; I < Count; ++I) AddOption(Options->GetSettingTranslatedName(FCategoryNum, FOptionNum, I));
}

void TSelect::AddOptionText() {
  const TThemeSelect& T = FThemeSelect;
  const int Index = static_cast<int>(TextOpt.size());
  // The next option is placed by its index, the mode and the field count, within the strip's
  // position and width.
  const TOptionPlacement Place = PlaceOption(Mode(), Index, T.Fields, static_cast<float>(T.W),
                                             static_cast<float>(T.SkipX), TextureSBG.X, TextureSBG.W);
  auto Text = RowText(Place.X, TextureSBG.W - 70, Place.Align, T.STInt, T.STDInt, 1, 1);
  Text->FThemeText.ColR = T.STDColR;
  Text->FThemeText.ColG = T.STDColG;
  Text->FThemeText.ColB = T.STDColB;
  TextOpt.push_back(std::move(Text));
}

void TSelect::AddOption(const std::string& AName) {
  // Slide mode stops creating texts once Fields of them exist, and later names go only into
  // TextOptT. With Fields 3 and 5 options, there are 3 texts and 5 names.
  if (Mode() == TSelectMode::Normal || static_cast<int>(TextOpt.size()) < FThemeSelect.Fields) AddOptionText();
  // In slide mode, each extra name overwrites the last text for a moment. Refresh then rewrites
  // the texts from the window.
  if (!TextOpt.empty()) TextOpt.back()->SetTextOld(AName);
  if (Mode() == TSelectMode::Slide) TextOptT.push_back(AName);
  // When the option matching the stored value is added (value 2 at the third option), the choice
  // is applied again, so colours and the window include it.
  if (PData && static_cast<int>(TextOpt.size()) == *PData + 1) SetSelectOpt(static_cast<int>(TextOpt.size()) - 1);
  Refresh();
}

void TSelect::RemoveOptions() {
  // SelectOptInt is kept. UpdateSelectedOptions refills the lists and applies it again.
  TextOpt.clear();
  TextOptT.clear();
}

void TSelect::UpdateSelectedOptions() {
  RemoveOptions();
  LoadOptions();
  Refresh();
}

void TSelect::SetSelectedData(int* ASelectedData) {
  PData = ASelectedData;
  // With a null pointer, the select starts at option 0.
  SetSelectOpt(PData ? *PData : 0);
}

void TSelect::SetSelectOpt(int AValue) {
  SelectOptInt = AValue;
  // The caller's setting changes immediately.
  if (PData) *PData = AValue;
  Refresh();
}

void TSelect::SetSelect(bool AValue) {
  FSelectBool = AValue;
  TextMain->SetSelected(AValue);
  Recolor();
}

void TSelect::Refresh() {
  const TThemeSelect& T = FThemeSelect;
  if (Mode() == TSelectMode::Normal) {
    // The chosen option gets the selected colour and intensity, and the rest are dimmed. A choice
    // outside the list leaves every option dimmed.
    for (std::size_t I = 0; I < TextOpt.size(); ++I) {
      TThemeText& Opt = TextOpt[I]->FThemeText;
      const bool Chosen = static_cast<int>(I) == SelectOptInt;
      Opt.ColR = Chosen ? T.STColR : T.STDColR;
      Opt.ColG = Chosen ? T.STColG : T.STDColG;
      Opt.ColB = Chosen ? T.STColB : T.STDColB;
      Opt.I = Chosen ? T.STInt : T.STDInt;
    }
    return;
  }
  const int Count = static_cast<int>(TextOptT.size());
  if (Count == 0) return;
  // SlideWindowFirst gives the index of the name shown in the first text, so that the choice falls
  // inside the window.
  const int First = SlideWindowFirst(Count, T.Fields, SelectOptInt);
  for (std::size_t I = 0; I < TextOpt.size(); ++I) {
    const int Name = First + static_cast<int>(I);
    // A text past the last name keeps its previous text.
    if (Name < Count) TextOpt[I]->SetTextOld(TextOptT[static_cast<std::size_t>(Name)]);
    TextOpt[I]->SetSelected(false);
  }
  // The chosen name's position within the window. Outside the window, no text is marked.
  const int Shown = SelectOptInt - First;
  if (Shown >= 0 && Shown < static_cast<int>(TextOpt.size()))
    TextOpt[static_cast<std::size_t>(Shown)]->SetSelected(true);
}

void TSelect::Recolor() {
  const TThemeSelect& T = FThemeSelect;
  TThemeText& Caption = TextMain->FThemeText;
  if (FSelectBool) {
    SetDrawColour(Texture, T.ColR, T.ColG, T.ColB);
    SetDrawColour(TextureSBG, T.ColR, T.ColG, T.ColB);
    Caption.ColR = T.TColR;
    Caption.ColG = T.TColG;
    Caption.ColB = T.TColB;
  } else {
    SetDrawColour(Texture, T.DColR, T.DColG, T.DColB);
    SetDrawColour(TextureSBG, T.DColR, T.DColG, T.DColB);
    Caption.ColR = T.TDColR;
    Caption.ColG = T.TDColG;
    Caption.ColB = T.TDColB;
    // Leaving the row deselects both arrows. While the row is selected, the arrows follow mouse
    // hover.
    if (ButtonLeft) ButtonLeft->SetSelect(false);
    if (ButtonRight) ButtonRight->SetSelect(false);
  }
}

int TSelect::OptionCount() const {
  // Slide mode counts names, not texts.
  return Mode() == TSelectMode::Normal ? static_cast<int>(TextOpt.size()) : static_cast<int>(TextOptT.size());
}

void TSelect::SelectNextOption() {
  const int Next = StepOption(Mode(), SelectOptInt, OptionCount(), 1);
  // In slide mode an unchanged result skips the update. Normal mode always applies the result
  // again.
  if (Next != SelectOptInt || Mode() == TSelectMode::Normal) SetSelectOpt(Next);
}

void TSelect::SelectPrevOption() {
  const int Prev = StepOption(Mode(), SelectOptInt, OptionCount(), -1);
  if (Prev != SelectOptInt || Mode() == TSelectMode::Normal) SetSelectOpt(Prev);
}

void TSelect::Draw() {
  const TThemeSelect& T = FThemeSelect;
  // SelectProgress moves toward the selected state or away from it by the elapsed time. P then
  // blends intensity and alpha, so P 0.5 with DInt 0.4 and Int 1 gives 0.7.
  SelectProgress = StepSelectProgress(SelectProgress, FSelectBool, GlobalTimeSkip);
  const float P = SelectProgress;
  Texture.Int = TextureSBG.Int = T.DInt + (T.Int - T.DInt) * P;
  Texture.Alpha = TextureSBG.Alpha = T.DA + (T.A - T.DA) * P;
  IWidgetBackend& B = WidgetBackend();
  B.Draw(Texture, 0, 0);
  // The strip is drawn offset by the main texture's position.
  B.Draw(TextureSBG, Texture.X, Texture.Y);
  const float ArrowX = Texture.X + TextureSBG.X, ArrowY = Texture.Y + TextureSBG.Y;
  for (TMenuButton* Arrow : {ButtonLeft.get(), ButtonRight.get()}) {
    if (!Arrow) continue;
    Arrow->Model(GlobalTimeSkip);
    Arrow->ViewOld(ArrowX, ArrowY);
  }
  // Texts are placed at the main texture's position plus its horizontal offset divided by the
  // aspect factor.
  const float TextX = Texture.X + Texture.XS / ElementScreen().ScreenAspectW, TextY = Texture.Y;
  TextMain->Model(GlobalTimeSkip);
  TextMain->ViewOld(TextX, TextY);
  for (auto& Opt : TextOpt) {
    Opt->Model(GlobalTimeSkip);
    Opt->ViewOld(TextX, TextY);
  }
}

TRecS TSelect::DisplayRect() const {
  const float A = ElementScreen().ScreenAspectW;
  const float Skip = static_cast<float>(FThemeSelect.SkipX);
  const TDrawObject& M = Texture;
  const TDrawObject& S = TextureSBG;
  TRecS R;
  // The left edge comes from the main texture and the right edge from the strip. Each is scaled by
  // its ScaleW and, through ScaleRes, by the aspect factor, then rounded.
  R.Left = RoundWhole((M.XS - (Skip + M.W) * M.Align / 2) * M.ScaleW * (1 - (1 - 1 / A) * M.ScaleRes) + M.X);
  R.Top = RoundWhole(M.Y);
  R.Right = RoundWhole((1 - (1 - 1 / A) * S.ScaleRes) * (Skip + S.W) * S.ScaleW + S.X);
  R.Bottom = RoundWhole(M.Y + M.H);
  // If the computed right edge lies left of the left edge, the two are swapped.
  if (R.Right < R.Left) std::swap(R.Left, R.Right);
  return R;
}

bool TSelect::ArrowHit(const TMenuButton& AArrow, float AX, float AY) {
  // The arrow is drawn moved by its texture's offset, so its box is too.
  const TDrawObject& D = AArrow.DrawObject;
  const float Left = D.X + D.XS / ElementScreen().ScreenAspectW;
  // The bounds are strict, so a point on an arrow's edge is not a hit.
  return Left < AX && AX < Left + D.W && D.Y < AY && AY < D.Y + D.H;
}

void TSelect::ParseMouseOver(int AX, int AY) {
  // The row-relative coordinates are shifted into the strip's frame, where the arrows are placed.
  const float X = static_cast<float>(AX) - TextureSBG.X, Y = static_cast<float>(AY) - TextureSBG.Y;
  if (ButtonLeft) ButtonLeft->SetSelect(ArrowHit(*ButtonLeft, X, Y));
  if (ButtonRight) ButtonRight->SetSelect(ArrowHit(*ButtonRight, X, Y));
}

bool TSelect::ParseMouseLeftClick(int AX, int AY) {
  const float X = static_cast<float>(AX) - TextureSBG.X, Y = static_cast<float>(AY) - TextureSBG.Y;
  if (ButtonLeft && ArrowHit(*ButtonLeft, X, Y))
    SelectPrevOption();
  else if (ButtonRight && ArrowHit(*ButtonRight, X, Y))
    SelectNextOption();
  // A click is always reported as handled, whether or not it hit an arrow.
  return true;
}

void TSelect::ParseMouseScroll(bool AUp) {
  // Wheel up picks the previous option, and wheel down the next.
  if (AUp)
    SelectPrevOption();
  else
    SelectNextOption();
}

// Returns the texts currently displayed, in order. In slide mode these are the names in the
// visible window, never more than there are names.
std::vector<std::string> TSelect::ShownOptions() const {
  std::vector<std::string> Shown;
  const int Limit = Mode() == TSelectMode::Slide ? static_cast<int>(TextOptT.size()) : static_cast<int>(TextOpt.size());
  for (std::size_t I = 0; I < TextOpt.size() && static_cast<int>(I) < Limit; ++I)
    Shown.push_back(TextOpt[I]->TextFull());
  return Shown;
}

int TSelect::HighlightedShown() const {
  const int Count = static_cast<int>(TextOpt.size());
  // Normal mode reads the index directly. Slide mode looks for the text that Refresh marked as
  // selected.
  if (Mode() == TSelectMode::Normal) return SelectOptInt >= 0 && SelectOptInt < Count ? SelectOptInt : -1;
  for (int I = 0; I < Count; ++I)
    if (TextOpt[static_cast<std::size_t>(I)]->Selected()) return I;
  return -1;
}

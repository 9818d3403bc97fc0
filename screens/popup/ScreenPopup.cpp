/*
 * Shows the dialog above other screens. Each Show* method calls Open with a mode, icon, title,
 * message and button keys, and Open builds the buttons from the theme's "buttonsample" node. Keys
 * and the mouse move the selection among children named "button0", "button1" and so on.
 * ActionEnter records the pending action, runs the revert and exit-party hooks at once, and starts
 * the hide. When the hide ends, HideSelfFinish runs the recorded action's hook once. Every hook
 * lives in the shared PopupHooks object, and ViewChildren draws each button's plate from
 * FButtonLooks just before the button.
 */
#include "screens/popup/ScreenPopup.h"

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "app/Profiler.h"
#include "screens/Translate.h"
#include "app/platform/KeyCodes.h"
#include "ui/element/ElementFactory.h"
#include "ui/theme/ThemeElement.h"
#include "ui/widgets/MenuStatic.h"
#include "ui/widgets/MenuText.h"
#include "ui/widgets/WidgetBackend.h"

namespace {
// An empty hook is skipped.
void Run(const std::function<void()>& AHook) {
  if (AHook) AHook();
}

void Event(const char* AName) {
  Profiler().Event3(AName, prScreen, ptScreen, petEvent);
  Log.Info(AName);
}

using Keys::AltBits;
using Keys::CtrlBits;
}  // namespace

// Function-local static, so every popup shares one set of hooks.
TPopupHooks& PopupHooks() {
  static TPopupHooks Instance;
  return Instance;
}

TScreenPopup::TScreenPopup(const TThemeElement* AThemeElement) : TScreen(AThemeElement) {
  Profiler().Event3("TScreenPopup.Create", prScreen, ptScreen, petBegin);
  Log.Info("TScreenPopup.Create");
  if (AThemeElement) {
    // The node's own data too: its show and hide animations are the popup's.
    ElementData = ElementDataOrig = AThemeElement->Data;
    Refresh();
    // Points into the theme tree and is not owned here, so it stays valid only while that theme
    // element lives.
    FTemplate = AThemeElement->Elements.GetByName("buttonsample");
  }
  // The template is only copied from; it is never shown or clicked itself.
  RemoveElementByName("buttonsample");
  ElementData.Visible = ElementDataOrig.Visible = false;
  Profiler().Event3("TScreenPopup.Create", prScreen, ptScreen, petEnd);
}

void TScreenPopup::Open(TPopupMode AMode, const std::string& AIcon, const std::string& ATitle,
                        const std::string& AMessage, const std::vector<std::string>& AButtons) {
  FMode = AMode;
  SetIcon(AIcon);
  // The title is translated here, but the message is passed as given because callers translate it
  // first.
  SetChildText(GetElement("texttitle"), Tr(ATitle));
  SetChildText(GetElement("textmsg"), AMessage);
  CreateButtons(static_cast<int>(AButtons.size()));
  // CreateButtons clamps the count, so labels beyond three are dropped. With no labels, one button
  // keeps the template's text.
  for (int I = 0; I < FButtonCount && I < static_cast<int>(AButtons.size()); ++I)
    if (TElement* B = ButtonElement(I)) {
      TElement* Text = B->GetElement("text");
      SetChildText(Text, Tr(AButtons[static_cast<std::size_t>(I)]));
      // A long answer ("End the song") shrinks to its button instead of running into the next.
      if (Text) {
        TElementData& D = Text->ElementData;
        const float Width = WidgetBackend().TextWidth(D.Text, D.Font, D.Size);
        // The space available is the button width minus 12.
        const float Size = FitTextSize(D.Size, Width, B->ElementData.W - 12);
        // Kept on the button's middle line.
        D.Y = Text->ElementDataOrig.Y = D.Y + (D.Size - Size) / 2;
        D.Size = Text->ElementDataOrig.Size = Size;
      }
    }
}

void TScreenPopup::ShowQuitPopup() {
  Event("TScreenPopup.ShowQuitPopup");
  Open(pmQuit, "IconQuestion", "SING_POPUP_EXIT_TITLE", Tr("SING_POPUP_EXIT_TEXT"),
       {"SING_POPUP_YES", "SING_POPUP_NO"});
  // Hidden first, so the show animation always plays from its start.
  Hide(true);
  Show(false);
}

void TScreenPopup::ShowRestartPopup() {
  Event("TScreenPopup.ShowRestartPopup");
  Open(pmRestart, "IconQuestion", "SING_POPUP_TITLE_QUESTION", Tr("SING_POPUP_RESTART_TEXT"),
       {"SING_POPUP_YES", "SING_POPUP_NO"});
  Hide(true);
  Show(false);
}

void TScreenPopup::ShowOptionNotAvailable() {
  Open(pmOptionNotAvailable, "IconError", "SING_POPUP_TITLE_INFORMATION", Tr("SING_POPUP_OPTION_NOT_YET_AVAILABLE"),
       {"SING_POPUP_OK"});
  Show(false);
}

void TScreenPopup::ShowExitPartyMode() {
  Open(pmExitPartyMode, "IconQuestion", "SING_POPUP_TITLE_INFORMATION", Tr("SING_POPUP_EXIT_PARTY_MODE"),
       {"SING_POPUP_YES", "SING_POPUP_NO"});
  Show(false);
  // Selects button1, the "SING_POPUP_NO" answer.
  SelectChild("button1");
}

void TScreenPopup::ShowSingMenu() {
  Open(pmSingMenu, "IconQuestion", "SING_POPUP_PAUSED_TITLE", Tr("SING_POPUP_PAUSED_DESC"),
       {"SING_POPUP_PAUSED_CONTINUE", "SING_POPUP_PAUSED_RESTART", "SING_POPUP_PAUSED_FINISH"});
  Show(false);
}

void TScreenPopup::ShowNoPixelShaderAvailable() {
  Open(pmNoPixelShaderAvailable, "IconError", "SING_POPUP_TITLE_INFORMATION",
       Tr("SING_POPUP_NO_PIXEL_SHADER_AVAILABLE"), {"SING_POPUP_OK"});
  Show(false);
}

void TScreenPopup::ShowQualityReduced(int AQuality) {
  const std::string Key = QualityNameKey(AQuality);
  std::string Name = Key.empty() ? "" : Tr(Key);
  // Only ASCII capitals are lowered. An unknown level leaves Name empty, so the message ends with
  // a space.
  for (char& C : Name)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  Open(pmQualityReduced, "IconError", "SING_POPUP_TITLE_INFORMATION", Tr("SING_POPUP_QUALITY_REDUCED") + " " + Name,
       {"SING_POPUP_OK"});
  Show(false);
}

void TScreenPopup::ShowSaveFailed() {
  Event("TScreenPopup.ShowSaveFailed");
  Open(pmSaveFailed, "IconError", "SING_POPUP_TITLE_INFORMATION", Tr("SING_OPTIONS_SAVE_FAILED"), {"SING_POPUP_OK"});
  Show(false);
}

void TScreenPopup::SetIcon(const std::string& ATexture) {
  TElement* Icon = GetElement("staticicon");
  // Without a "staticicon" child, the icon is left as is.
  if (!Icon) return;
  Icon->ElementData.Tex = Icon->ElementDataOrig.Tex = ATexture;
  Icon->Initialize();
}

void TScreenPopup::SetChildText(TElement* AElement, const std::string& AText) {
  // Null or non-text elements are ignored.
  if (auto* T = dynamic_cast<TMenuText*>(AElement)) T->SetText(AText);
}

void TScreenPopup::CreateButtons(int ACount) {
  RemoveElementByType("button");
  FButtonCount = 0;
  FButtonNodes.clear();
  FButtonLooks.clear();
  // Without a template there are zero buttons, despite the clamp to 1..3.
  if (!FTemplate) return;
  const std::vector<float> Offsets = PopupButtonOffsets(ACount);
  for (std::size_t I = 0; I < Offsets.size(); ++I) {
    auto Node = FTemplate->Clone(true);
    Node->Data.Name = "button" + std::to_string(I);
    Node->Data.XS = Offsets[I];
    auto Button = TElementFactory::CreateFromThemeElement(*Node);
    // Each button is created hidden at once.
    Button->Hide(true);
    IWidgetBackend& B = WidgetBackend();
    // This draw object is the plate that ViewChildren paints under the button.
    FButtonLooks.push_back(B.GetDrawObject(B.TextureFile(Node->Data.Tex), Node->Data.TexType, true, 0, Node->Data.Hue));
    FButtonNodes.push_back(std::move(Node));
    AddElement(std::move(Button));
    ++FButtonCount;
  }
}

// Returns null for an index with no button.
TElement* TScreenPopup::ButtonElement(int AIndex) const { return GetElement("button" + std::to_string(AIndex)); }

// Returns the first selected button.
int TScreenPopup::SelectedButton() const {
  for (int I = 0; I < FButtonCount; ++I)
    if (IsChildSelected("button" + std::to_string(I))) return I;
  return -1;
}

std::vector<std::string> TScreenPopup::ButtonTexts() const {
  std::vector<std::string> Texts;
  for (int I = 0; I < FButtonCount; ++I) {
    const TElement* B = ButtonElement(I);
    const TElement* T = B ? B->GetElement("text") : nullptr;
    // A missing button or text child gives an empty string.
    Texts.push_back(T ? T->ElementData.Text : "");
  }
  return Texts;
}

void TScreenPopup::ShowSelf(bool AFast) {
  Event("TScreenPopup.ShowSelf");
  // Cleared at each opening, so an earlier choice never carries over.
  FAction.clear();
  TScreen::ShowSelf(AFast);
}

void TScreenPopup::ShowSelfFinish() {
  Event("TScreenPopup.ShowSelfFinish");
  TScreen::ShowSelfFinish();
  // button0 is selected once the show animation has finished.
  SelectChild("button0");
}

void TScreenPopup::HideSelfFinish() {
  Event("TScreenPopup.HideSelfFinish");
  TScreen::HideSelfFinish();
  // Taken before it runs: the choice acts once, even if a hook shows the popup again.
  const std::string Action = std::exchange(FAction, std::string());
  const TPopupHooks& H = PopupHooks();
  // Only these five answers run here. The revert and exit-party answers already ran in
  // ActionEnter, and an empty action runs nothing.
  if (Action == "quit game")
    Run(H.QuitGame);
  else if (Action == "restart game")
    Run(H.RestartGame);
  else if (Action == "unpause sing")
    Run(H.UnpauseSing);
  else if (Action == "restart sing")
    Run(H.RestartSing);
  else if (Action == "quit sing")
    Run(H.QuitSing);
}

void TScreenPopup::ActionNext() {
  // No selection counts as button 0. Stepping does not wrap, so Next on the last button stays
  // there.
  const int Index = std::max(SelectedButton(), 0);
  SelectChild("button" + std::to_string(PopupButtonStep(Index, 1, FButtonCount)));
}

void TScreenPopup::ActionPrev() {
  const int Index = std::max(SelectedButton(), 0);
  SelectChild("button" + std::to_string(PopupButtonStep(Index, -1, FButtonCount)));
}

bool TScreenPopup::ActionEnter() {
  // No selection answers with button 0.
  const int Button = std::max(SelectedButton(), 0);
  // The action is known before the hide starts, so a hide without animation still runs it.
  FAction = PopupButtonAction(FMode, Button);
  // These two hooks match the actions PopupActionAtOnce marks.
  if (FMode == pmRestart && Button == 1) Run(PopupHooks().RevertOptions);
  if (FMode == pmExitPartyMode && Button == 0) Run(PopupHooks().ExitPartyMode);
  Hide(false);
  return true;
}

void TScreenPopup::Cancel() {
  // While singing, cancelling unpauses at once instead of after the hide. Clearing the action
  // means HideSelfFinish then runs nothing.
  if (PopupHooks().SingIsCurrent && PopupHooks().SingIsCurrent()) Run(PopupHooks().UnpauseSing);
  FAction.clear();
  Hide(false);
}

bool TScreenPopup::ParseKeyboard(int AKey, std::uint32_t, bool APressedDown, std::uint16_t AModifiers) {
  // A disabled popup and key releases swallow input.
  if (!ElementData.Enabled || !APressedDown) return true;
  const bool Ctrl = (AModifiers & CtrlBits) != 0;
  switch (AKey) {
    case Keys::Escape:
    case Keys::Backspace:
      Cancel();
      return true;
    case Keys::Return:
    case Keys::KPEnter:
      return ActionEnter();
    case Keys::Up:
    case Keys::Left:
      ActionPrev();
      return true;
    case Keys::Down:
    case Keys::Right:
      ActionNext();
      return true;
    case Keys::F1 + 3:
      // Returns false only with Alt held; otherwise the key is consumed.
      return (AModifiers & AltBits) == 0;
    default:
      break;
  }
  // Ctrl+D dumps the elements, and Ctrl+H and Ctrl+J hover and unhover the second button when one
  // exists.
  if (Ctrl && (AKey == 'd' || AKey == 'D')) DebugElements();
  if (Ctrl && (AKey == 'h' || AKey == 'H'))
    if (TElement* B = ButtonElement(1)) B->Hover();
  if (Ctrl && (AKey == 'j' || AKey == 'J'))
    if (TElement* B = ButtonElement(1)) B->Unhover();
  return true;
}

bool TScreenPopup::ParseMouse(int AAction, int AX, int AY) {
  if (!ElementData.Enabled) return true;
  // A right click cancels wherever it lands.
  if (AAction == maRightDown) {
    Cancel();
    return true;
  }
  float X = 0, Y = 0;
  // Converted to render space before hit-testing the children.
  MouseToRender(ElementScreen().Mouse, AX, AY, X, Y);
  if (AAction == maMove || AAction == maLeftDown) {
    TElement* Child = ElementAt(X, Y);
    if (Child && Child->ElementData.Typ == "button") SelectChild(Child->ElementData.Name);
  }
  // A left click anywhere answers with the selected button, the one under the pointer when there
  // is one.
  if (AAction == maLeftDown) ActionEnter();
  return true;
}

// Calls TElement::View directly, not TScreen's View.
void TScreenPopup::View(float AX, float AY) { TElement::View(AX, AY); }

void TScreenPopup::ViewChildren(float AX, float AY) {
  // Buttons made from the template draw only their text: each plate is drawn just before its
  // button, above the panel, lit while selected.
  float LitR = 1, LitG = 1, LitB = 1;
  // White stays when the theme colour is not read.
  ReadThemeColour("ColorLight", LitR, LitG, LitB);
  const float X = AX + ElementData.X + ElementData.XS / ElementScreen().ScreenAspectW;
  const float Y = AY + ElementData.Y;
  for (std::size_t C = 0; C < ChildCount(); ++C) {
    TElement* Child = this->Child(C);
    // Finds the child's button index and draws that plate first; non-button children get no plate.
    for (int I = 0; I < FButtonCount && I < static_cast<int>(FButtonLooks.size()); ++I) {
      if (Child != ButtonElement(I) || !Child->ElementData.Visible) continue;
      TDrawObject& D = FButtonLooks[static_cast<std::size_t>(I)];
      // Copies the child's current data each frame, so the plate follows the button.
      CopyElementLook(Child->ElementData, D);
      if (Child->ElementData.Selected) SetDrawColour(D, LitR, LitG, LitB);
      WidgetBackend().Draw(D, X, Y);
    }
    // Every child is drawn after any plate, at the same origin.
    Child->View(X, Y);
  }
}

void TScreenPopup::DumpState(nlohmann::json& AState) const {
  const bool Shown = Visible();
  // A hidden popup reports no buttons, and a null selection when hidden or with nothing selected.
  AState["popup_buttons"] = Shown ? nlohmann::json(ButtonTexts()) : nlohmann::json::array();
  const int Selected = SelectedButton();
  AState["popup_selected"] = Shown && Selected >= 0 ? nlohmann::json(Selected) : nlohmann::json(nullptr);
}

TScreenPopup::~TScreenPopup() = default;

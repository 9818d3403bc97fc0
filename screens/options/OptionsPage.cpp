/*
 * Shared behaviour of the options pages, built on TScreen. A subclass constructor adds its selects
 * through AddOptionSelect or AddOptionSelects, each bound by a member pointer to a field of
 * Options->Settings, and then the exit button, which also moves the focus to the first
 * interaction. ShowSelf copies Settings into OldSettings, so a page's RestartPending compares
 * against the values it had on entry. Select changes made by arrow keys, click or scroll all reach
 * SelectChanged, which refreshes the restart hint. Leaving saves the options and fades back to the
 * options menu.
 */
#include "screens/options/OptionsPage.h"

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "app/Options.h"
#include "app/Profiler.h"
#include "app/platform/KeyCodes.h"
#include "screens/ScreenBasics.h"
#include "screens/options/OptionsHooks.h"
#include "ui/element/ElementFactory.h"
#include "ui/theme/ThemeElement.h"
#include "ui/theme/Themes.h"

namespace {
using Keys::LeftAltBit;
// The hint has this name both in the theme's samples node and among the screen's elements, so
// RestartHintShown and RemoveElementByName find the copy that UpdateRestartHint added.
constexpr const char* RestartHint = "restart";

// A row for a theme without the screen's section: the skin's arrows on a plain row.
TThemeSelect PlainSelect() {
  TThemeSelect Select;
  Select.ButtonArrowLeft.Tex = "ArrowLeft";
  Select.ButtonArrowRight.Tex = "ArrowRight";
  return Select;
}
}  // namespace

TScreenOptionsPage::TScreenOptionsPage(const TThemeElement* AThemeElement, const char* AClassName,
                                       const std::string& APrefix)
    : TScreen(AThemeElement), FClassName(AClassName), FPrefix(APrefix) {
  // One name serves as both the profiler event and the log entry.
  const std::string Create = std::string(AClassName) + ".Create";
  Profiler().Event3(Create, prScreen, ptMain, petBegin);
  Log.Info(Create);
  // A failing theme load is logged and rethrown, so the end event below is then never recorded.
  try {
    if (const TThemeBasic* Basic = Themes ? Themes->Screen(APrefix) : nullptr) AddThemeBasics(*this, *Basic);
    // Without a theme element FSamples stays null, and the restart hint can never be built.
    if (AThemeElement) FSamples = AThemeElement->Elements.GetByName("samples");
  } catch (const std::exception& E) {
    Log.Error(Create, E.what());
    throw;
  }
  Profiler().Event3(Create, prScreen, ptMain, petEnd);
}

int TScreenOptionsPage::AddOptionSelect(const std::string& AName, int* AData, int ACategoryNum, int AOptionNum) {
  // With prefix OptionsGame and name Language this looks up "OptionsGameSelectLanguage"; a null
  // pBasic or a missing record falls back to PlainSelect.
  const auto* Record = pBasic ? pBasic->Get<TThemeSelect>(FPrefix + "Select" + AName) : nullptr;
  AddSelect(Record ? *Record : PlainSelect(), AData, ACategoryNum, AOptionNum);
  // The returned index is the last slot of Selects after the add; the Record page keeps such
  // indices to reach its selects later.
  return static_cast<int>(Selects.size()) - 1;
}

void TScreenOptionsPage::AddOptionSelectRows(std::initializer_list<TOptionSelect> ASelects) {
  // Each select writes straight into the live Options->Settings field named by the member pointer;
  // Options is dereferenced here, so it must exist.
  for (const TOptionSelect& S : ASelects) AddOptionSelect(S.Name, &(Options->Settings.*S.Field), S.Category, S.Option);
}

void TScreenOptionsPage::AddOptionSelects(std::initializer_list<TOptionSelect> ASelects) {
  AddOptionSelectRows(ASelects);
  AddExitButton();
}

int TScreenOptionsPage::AddPageButton(const std::string& AName) {
  // A missing record still adds an empty button, so the indices AddButton returns stay in step
  // whatever the theme defines.
  if (const auto* Record = pBasic ? pBasic->Get<TThemeButton>(FPrefix + AName) : nullptr) return AddButton(*Record);
  return AddButton(0, 0, 0, 0, "");
}

void TScreenOptionsPage::AddExitButton() {
  AddPageButton("ButtonExit");
  // Interaction 0 is the first select when rows were added before; on a page with no rows it is
  // the exit button.
  SetInteraction(0);
}

void TScreenOptionsPage::ShowSelf(bool AFast) {
  TScreen::ShowSelf(AFast);
  // The snapshot tells what changed while the screen showed, and what a revert puts back.
  if (Options) Options->OldSettings = Options->Settings;
  SetInteraction(0);
  // Right after the snapshot Settings equals OldSettings, so pages whose RestartPending compares
  // the two report false here and the hint is removed.
  UpdateRestartHint();
}

int TScreenOptionsPage::FocusedSelect() const {
  // -1 covers both an out-of-range SelInteraction and a focused button.
  if (!ValidInteraction(Interactions, SelInteraction)) return -1;
  const TInteract& I = Interactions[static_cast<std::size_t>(SelInteraction)];
  return I.Typ == itSelect ? I.Num : -1;
}

bool TScreenOptionsPage::ParseKeyboard(int AKey, std::uint32_t, bool APressedDown, std::uint16_t AModifiers) {
  if (!APressedDown) return true;
  switch (AKey) {
    case Keys::Escape:
    case Keys::Backspace:
      Leave();
      return true;
    case Keys::Return:
    case Keys::KPEnter:
      // Return leaves only when a button has the focus; on a select it does nothing.
      if (ButtonAt(SelInteraction)) Leave();
      return true;
    case Keys::Up:
      InteractPrev();
      return true;
    case Keys::Down:
      InteractNext();
      return true;
    case Keys::Left:
    case Keys::Right:
      // Left and Right do nothing unless a select has the focus; then the option sound plays
      // before the step, even when the value cannot move.
      if (const int S = FocusedSelect(); S >= 0) {
        CallHook(OptionsHooks().PlayOption);
        StepSelect(S, AKey == Keys::Right);
      }
      return true;
    case Keys::F1 + 3:
      // Alt+F4 closes the program; F4 alone does nothing here.
      return (AModifiers & LeftAltBit) == 0;
    default:
      return true;
  }
}

void TScreenOptionsPage::StepSelect(int ASelect, bool AIncrease) {
  TSelect& S = *Selects[static_cast<std::size_t>(ASelect)];
  const int Before = S.SelectedOption();
  if (AIncrease)
    S.SelectNextOption();
  else
    S.SelectPrevOption();
  // SelectChanged runs only when the step actually changed the selected option.
  if (S.SelectedOption() != Before) SelectChanged(ASelect);
}

bool TScreenOptionsPage::ParseMouseLeftClick(int AI, float AX, float AY) {
  // SelectAt is null unless interaction AI is a select; the value is read before the base handles
  // the click so a change the click made can be detected, and Num gives the select's index in
  // Selects.
  TSelect* S = SelectAt(AI);
  const int Before = S ? S->SelectedOption() : 0;
  const bool Result = TScreen::ParseMouseLeftClick(AI, AX, AY);
  if (S && S->SelectedOption() != Before) SelectChanged(Interactions[static_cast<std::size_t>(AI)].Num);
  return Result;
}

void TScreenOptionsPage::ParseMouseScroll(int AI, bool AUp) {
  TSelect* S = SelectAt(AI);
  const int Before = S ? S->SelectedOption() : 0;
  TScreen::ParseMouseScroll(AI, AUp);
  if (S && S->SelectedOption() != Before) SelectChanged(Interactions[static_cast<std::size_t>(AI)].Num);
}

void TScreenOptionsPage::SelectChanged(int) { UpdateRestartHint(); }

bool TScreenOptionsPage::RestartHintShown() const { return GetElement(RestartHint) != nullptr; }

void TScreenOptionsPage::UpdateRestartHint() {
  if (!RestartPending()) {
    RemoveElementByName(RestartHint);
    return;
  }
  // The name check keeps repeated calls from adding a second hint.
  if (RestartHintShown() || !FSamples) return;
  if (const TThemeElement* Node = FSamples->Elements.GetByName(RestartHint)) {
    // A fresh element is built from the theme node on each show; after the move the screen's
    // element list owns it.
    auto Hint = TElementFactory::CreateFromThemeElement(*Node);
    Hint->Show(true);
    AddElement(std::move(Hint));
  }
}

void TScreenOptionsPage::ReturnToMenu() {
  CallHook(OptionsHooks().PlayBack);
  // The back sound plays even when no options menu is found, in which case the screen stays.
  if (TScreen* Menu = CallHook(OptionsHooks().ScreenByType, std::string("screenoptions"))) FadeTo(Menu);
}

void TScreenOptionsPage::Leave() {
  // Subclasses may bypass this; the Game page calls only ReturnToMenu.
  SaveOptions();
  ReturnToMenu();
}

void TScreenOptionsPage::View(float AX, float AY) {
  TScreen::View(AX, AY);
  // ViewChildren is overridden empty in this class, so the theme-tree children are drawn only
  // through this direct call to the base version, and only while visible.
  if (ElementData.Visible) TScreen::ViewChildren(AX, AY);
}

void TScreenOptionsPage::DumpState(nlohmann::json& AState) const { AState["restart_pending"] = RestartPending(); }

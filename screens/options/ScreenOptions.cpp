/*
 * The options menu screen, built on TScreen. The constructor adds one button per OptionsButtons
 * entry in table order, using an empty button where the theme lacks the record, then adds the
 * description text and focuses button 0. Focus moves by arrow keys (with theme-named targets), by
 * mouse-over and by InteractNext/Prev, and each of these paths ends in SetDescription, which shows
 * the theme description at the focused index. Enter on a button fades to the screen named in its
 * entry through the ScreenByType hook. The exit entry and Escape save the options and fade to the
 * main menu.
 */
#include "screens/options/ScreenOptions.h"

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "app/Options.h"
#include "app/Profiler.h"
#include "app/platform/KeyCodes.h"
#include "screens/ScreenBasics.h"
#include "screens/options/OptionsHooks.h"
#include "ui/theme/Themes.h"
#include "ui/widgets/MenuText.h"

namespace {
// Per button: its theme section and the screen it leads to (none for the exit).
struct TOptionsButton {
  const char* Section;
  const char* Screen;
};
// ActionEnter indexes this table with the focused interaction number, so the entry order must
// match the order in which the buttons are added.
constexpr TOptionsButton OptionsButtons[] = {
    {"OptionsButtonGame", "screenoptionsgame"},       {"OptionsButtonGraphics", "screenoptionsgraphics"},
    {"OptionsButtonSound", "screenoptionssound"},     {"OptionsButtonLyrics", "screenoptionslyrics"},
    {"OptionsButtonThemes", "screenoptionsthemes"},   {"OptionsButtonRecord", "screenoptionsrecord"},
    {"OptionsButtonNetwork", "screenoptionsnetwork"}, {"OptionsButtonExit", nullptr},
};
// This is the index of the last of the eight entries; indices 0 to 6 lead to sub-screens.
constexpr int ExitButton = 7;
using Keys::LeftAltBit;
}  // namespace

TScreenOptions::TScreenOptions(const TThemeElement* AThemeElement) : TScreen(AThemeElement) {
  Profiler().Event3("TScreenOptions.Create", prScreen, ptMain, petBegin);
  Log.Info("TScreenOptions.Create");
  try {
    const TThemeBasic* Basic = Themes ? Themes->Screen("Options") : nullptr;
    if (Basic) AddThemeBasics(*this, *Basic);
    // Every button exists, so the button numbers stay those of the screens they lead to.
    for (const TOptionsButton& B : OptionsButtons) {
      const auto* Record = Basic ? Basic->Get<TThemeButton>(B.Section) : nullptr;
      if (Record)
        AddButton(*Record);
      else
        AddButton(0, 0, 0, 0, "");
    }
    const auto* Description = Basic ? Basic->Get<TThemeText>("OptionsTextDescription") : nullptr;
    // A missing record still adds a default text, so FTextDescription is set once construction
    // gets this far.
    FTextDescription = AddText(Description ? *Description : TThemeText());
    SetInteraction(0);
    SetDescription();
  } catch (const std::exception& E) {
    Log.Error("TScreenOptions.Create", E.what());
    throw;
  }
  Profiler().Event3("TScreenOptions.Create", prScreen, ptMain, petEnd);
}

void TScreenOptions::ShowSelf(bool AFast) {
  TScreen::ShowSelf(AFast);
  SetDescription();
}

void TScreenOptions::SetDescription() {
  // Nothing is done before the text exists or when there are no theme basics.
  if (FTextDescription < 0 || !pBasic) return;
  const auto& Texts = pBasic->Description;
  // Description entries are indexed like the focus: with three entries and button 5 focused, the
  // text is cleared.
  const bool Known = SelInteraction >= 0 && SelInteraction < static_cast<int>(Texts.size());
  Text[static_cast<std::size_t>(FTextDescription)]->SetTextOld(Known ? Texts[static_cast<std::size_t>(SelInteraction)]
                                                                     : std::string());
}

void TScreenOptions::ParseMouseOver(int AI, float AX, float AY) {
  TScreen::ParseMouseOver(AI, AX, AY);
  SetDescription();
}

void TScreenOptions::InteractNext() {
  TScreen::InteractNext();
  SetDescription();
}

void TScreenOptions::InteractPrev() {
  TScreen::InteractPrev();
  SetDescription();
}

void TScreenOptions::InteractKey(int AKey) {
  // The theme may name the button each arrow leads to; without that the arrows step in order.
  const int Target = KeyTarget(Interactions, SelInteraction, AKey);
  // Codes come from ParseKeyboard (0 Left, 1 Right, 2 Up, 3 Down), so Left and Up step back. The
  // base steps are called directly so that SetDescription runs only once, below.
  if (Target >= 0)
    SetInteraction(Target);
  else if (AKey == 0 || AKey == 2)
    TScreen::InteractPrev();
  else
    TScreen::InteractNext();
  SetDescription();
}

bool TScreenOptions::ParseKeyboard(int AKey, std::uint32_t, bool APressedDown, std::uint16_t AModifiers) {
  if (!APressedDown) return true;
  switch (AKey) {
    case Keys::Escape:
    case Keys::Backspace:
      ActionExit();
      return true;
    case Keys::Return:
    case Keys::KPEnter:
      ActionEnter(SelInteraction);
      return true;
    case Keys::Left:
      InteractKey(0);
      return true;
    case Keys::Right:
      InteractKey(1);
      return true;
    case Keys::Up:
      InteractKey(2);
      return true;
    case Keys::Down:
      InteractKey(3);
      return true;
    case Keys::F1 + 3:
      // As on the options pages, this returns false only with left Alt held and true otherwise.
      return (AModifiers & LeftAltBit) == 0;
    default:
      return true;
  }
}

void TScreenOptions::ActionEnter(int AIndex) {
  // Exit is checked before the range test, which rejects index 7 and anything out of range,
  // including -1.
  if (AIndex == ExitButton) {
    ActionExit();
    return;
  }
  if (AIndex < 0 || AIndex >= ExitButton) return;
  TScreen* Target = CallHook(OptionsHooks().ScreenByType, std::string(OptionsButtons[AIndex].Screen));
  // An unregistered sub-screen is only logged, and the menu stays.
  if (!Target) {
    Log.Info(std::string("TScreenOptions: the screen ") + OptionsButtons[AIndex].Screen + " does not exist");
    return;
  }
  // The start sound plays only once a target is found.
  CallHook(OptionsHooks().PlayStart);
  FadeTo(Target);
}

void TScreenOptions::ActionExit() {
  Log.Info("TScreenOptions.ActionExit");
  SaveOptions();
  CallHook(OptionsHooks().PlayBack);
  if (TScreen* Menu = CallHook(OptionsHooks().ScreenByType, std::string("screenmain"))) FadeTo(Menu);
}

// The menu itself never waits for a restart.
void TScreenOptions::DumpState(nlohmann::json& AState) const { AState["restart_pending"] = false; }

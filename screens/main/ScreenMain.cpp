/*
 * Builds and runs the main menu. It adds the buttons from the theme's Main section in MainButtons
 * order, two description texts that follow the focused button, and a notice line. Mouse-over,
 * next/prev moves and every model step refresh the descriptions from SelInteraction, which indexes
 * MainButtons and selects ActionEnter's case. Outside actions go through the shared
 * TMainMenuHooks, and Call turns an unset hook into a default result. ShowSelf builds the notice,
 * and ModelSelf keeps polling the version check until it answers.
 */
#include "screens/main/ScreenMain.h"

#include "Version.h"

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "app/Profiler.h"
#include "screens/ScreenBasics.h"
#include "screens/Translate.h"
#include "app/platform/KeyCodes.h"
#include "screens/main/MainNotice.h"
#include "ui/theme/Themes.h"
#include "ui/widgets/MenuText.h"

namespace {
// Per button: the theme section and its short and long description.
struct TMainButton {
  const char* Section;
  const char* Description;
  const char* DescriptionLong;
};
// The order matches SelInteraction and ActionEnter's cases: 0 sing, 1 jukebox, 2 options, 3 quit.
constexpr TMainButton MainButtons[] = {
    {"MainButtonSolo", "SING_SING", "SING_SING_DESC"},
    {"MainButtonJukebox", "SING_MAIN_JUKEBOX", "SING_MAIN_JUKEBOX_DESC"},
    {"MainButtonOptions", "SING_GAME_OPTIONS", "SING_GAME_OPTIONS_DESC"},
    {"MainButtonExit", "SING_EXIT", "SING_EXIT_DESC"},
};

using Keys::AltBits;
using Keys::CtrlBits;

template <typename TFn, typename... TArgs>
auto Call(const TFn& AFn, TArgs&&... AArgs) {
  // An unset hook gives a value-initialised result: 0 for int, an empty string for std::string,
  // and nothing for void.
  return AFn ? AFn(std::forward<TArgs>(AArgs)...) : decltype(AFn(std::forward<TArgs>(AArgs)...))();
}
}  // namespace

// A function-local static shared by every caller, holding the hooks the game installs.
TMainMenuHooks& MainMenuHooks() {
  static TMainMenuHooks Instance;
  return Instance;
}

TScreenMain::TScreenMain(const TThemeElement* AThemeElement) : TScreen(AThemeElement) {
  Profiler().Event3("TScreenMain.Create", prScreen, ptScreen, petBegin);
  Log.Info("TScreenMain.Create");
  try {
    const TThemeBasic* Basic = Themes ? Themes->Screen("Main") : nullptr;
    if (Basic) {
      AddThemeBasics(*this, *Basic);
      for (const TMainButton& B : MainButtons)
        if (const auto* Record = Basic->Get<TThemeButton>(B.Section)) AddButton(*Record);
    }
    // The descriptions and the notice exist even without a theme section for them.
    auto TextOf = [&](const char* ASection) {
      const auto* Record = Basic ? Basic->Get<TThemeText>(ASection) : nullptr;
      return AddText(Record ? *Record : TThemeText());
    };
    FTextDescription = TextOf("MainTextDescription");
    FTextDescriptionLong = TextOf("MainTextDescriptionLong");
    FTextNet = TextOf("MainTextNet");
    // The notice stays empty until ShowSelf fills it.
    Text[static_cast<std::size_t>(FTextNet)]->SetTextOld("");
    // Focus starts on the first button, so SetDescriptions fills in the sing texts.
    SetInteraction(0);
    SetDescriptions();
  } catch (const std::exception& E) {
    Log.Error("TScreenMain.Create", E.what());
    // The error is logged and rethrown, so construction fails and the profiler's end event is not
    // emitted.
    throw;
  }
  Profiler().Event3("TScreenMain.Create", prScreen, ptScreen, petEnd);
}

void TScreenMain::ShowSelf(bool AFast) {
  Profiler().Event3("ScreenMain.ShowSelf", prScreen, ptScreen, petBegin);
  TScreen::ShowSelf(AFast);
  const TMainMenuHooks& H = MainMenuHooks();
  std::string Device1, Device2;
  int Player = 0;
  // Without the hook the code is 0, which gives an empty capture notice.
  const int Code = H.RecordConfiguration ? H.RecordConfiguration(Device1, Device2, Player) : 0;
  const std::string RecordNotice = RecordConfigNotice(Code, Device1, Device2, Player, Tr);
  // The answer of the check start-up began; the menu never waits for the network.
  FNewVersion = Call(H.NewVersion);
  if (FTextNet >= 0)
    Text[static_cast<std::size_t>(FTextNet)]->SetTextOld(
        MainNotice(RecordNotice, VersionNotice(FNewVersion, CANTOVO_VERSION, Tr)));
  Profiler().Event3("ScreenMain.ShowSelf", prScreen, ptScreen, petEnd);
}

std::string TScreenMain::Notice() const {
  return FTextNet >= 0 ? Text[static_cast<std::size_t>(FTextNet)]->TextFull() : std::string();
}

bool TScreenMain::ModelSelf(float ATimeSkip) {
  const bool Result = TScreen::ModelSelf(ATimeSkip);
  // The answer of the version check may arrive while the menu shows.
  if (FTextNet >= 0 && FNewVersion.empty() && MainMenuHooks().NewVersion) {
    FNewVersion = MainMenuHooks().NewVersion();
    // A notice already shown, such as a capture error, is not overwritten by the version notice.
    if (!FNewVersion.empty() && Notice().empty())
      Text[static_cast<std::size_t>(FTextNet)]->SetTextOld(VersionNotice(FNewVersion, CANTOVO_VERSION, Tr));
  }
  SetDescriptions();
  return Result;
}

void TScreenMain::SetDescriptions() {
  // Any SelInteraction outside 0..3 leaves both descriptions as they were.
  if (FTextDescription < 0 || SelInteraction < 0 || SelInteraction >= 4) return;
  const TMainButton& B = MainButtons[SelInteraction];
  Text[static_cast<std::size_t>(FTextDescription)]->SetTextOld(Tr(B.Description));
  Text[static_cast<std::size_t>(FTextDescriptionLong)]->SetTextOld(Tr(B.DescriptionLong));
}

void TScreenMain::ParseMouseOver(int AI, float AX, float AY) {
  TScreen::ParseMouseOver(AI, AX, AY);
  SetDescriptions();
}

void TScreenMain::InteractNext() {
  TScreen::InteractNext();
  SetDescriptions();
}

void TScreenMain::InteractPrev() {
  TScreen::InteractPrev();
  SetDescriptions();
}

bool TScreenMain::ParseKeyboard(int AKey, std::uint32_t, bool APressedDown, std::uint16_t AModifiers) {
  // Key releases are consumed without any action.
  if (!APressedDown) return true;
  const bool Ctrl = (AModifiers & 0xFF) >= 64;
  const TMainMenuHooks& H = MainMenuHooks();
  switch (AKey) {
    case Keys::Escape:
    case Keys::Backspace:
      return ActionQuit();
    case Keys::Return:
    case Keys::KPEnter:
      return ActionEnter();
    case Keys::Up:
    case Keys::Left:
      InteractPrev();
      return true;
    case Keys::Down:
    case Keys::Right:
      InteractNext();
      return true;
    case Keys::F1:
      if (H.ShowHelp) H.ShowHelp(1);
      return true;
    case Keys::F1 + 3:
      // Returns true unless a bit of AltBits is set in AModifiers.
      return (AModifiers & AltBits) == 0;
    default:
      break;
  }
  // Cycles the level 0, 1, 2, 3, then back to 0. An unset DebugLevel counts as 0, so the first
  // press sets 1.
  if (Ctrl && AKey == 'd' && H.SetDebugLevel) H.SetDebugLevel((Call(H.DebugLevel) + 1) % 4);
  if (Ctrl && AKey == 'i') DebugElements();
  if (Ctrl && AKey == 'r' && H.ShowRestartPopup) H.ShowRestartPopup();
  (void)CtrlBits;
  return true;
}

bool TScreenMain::ActionEnter() {
  switch (SelInteraction) {
    case 0:
      ActionSing();
      break;
    case 1:
      ActionJukebox();
      break;
    case 2:
      ActionOptions();
      break;
    case 3:
      // Only quit passes its own result back. Every other case reports the key as handled.
      return ActionQuit();
    default:
      break;
  }
  return true;
}

void TScreenMain::FadeToType(const std::string& AType, const char* AAction) {
  // If the screen does not exist, this only logs, with no start sound and no fade.
  TScreen* Target = MainMenuHooks().ScreenByType ? MainMenuHooks().ScreenByType(AType) : nullptr;
  if (!Target) {
    Log.Info(std::string(AAction) + ": the screen " + AType + " does not exist yet, nothing to do");
    return;
  }
  // The start sound plays only once a target exists, just before the fade.
  Call(MainMenuHooks().PlayStart);
  FadeTo(Target);
}

void TScreenMain::ActionSing() {
  Log.Info("TScreenMain.ActionSing");
  // With no songs, or without a SongCount hook (which counts as 0), nothing happens.
  if (Call(MainMenuHooks().SongCount) <= 0) return;
  // Through the game set-up when it exists, else straight to the song selection.
  const TMainMenuHooks& H = MainMenuHooks();
  // Checks whether "screenmode" exists and fades there if so, otherwise to "screensong".
  FadeToType(H.ScreenByType && H.ScreenByType("screenmode") ? "screenmode" : "screensong", "TScreenMain.ActionSing");
}

void TScreenMain::ActionJukebox() {
  Log.Info("TScreenMain.ActionJukebox");
  if (Call(MainMenuHooks().SongCount) <= 0) return;
  FadeToType("screenjukebox", "TScreenMain.ActionJukebox");
}

void TScreenMain::ActionOptions() {
  Log.Info("TScreenMain.ActionOptions");
  FadeToType("screenoptions", "TScreenMain.ActionOptions");
}

bool TScreenMain::ActionQuit() {
  Log.Info("TScreenMain.ActionQuit");
  const TMainMenuHooks& H = MainMenuHooks();
  // Shows the popup only when confirmation is wanted and the popup hook exists. Otherwise it
  // returns false, which ParseKeyboard passes on for Escape and Backspace.
  if (H.QuitConfirmation && H.QuitConfirmation() && H.ShowQuitPopup) {
    H.ShowQuitPopup();
    return true;
  }
  return false;
}

// The dump records the notice text that is currently shown.
void TScreenMain::DumpState(nlohmann::json& AState) const { AState["main_notice"] = Notice(); }

/*
 * Shared plumbing of the set-up screens: a single hook table the game fills, a map from chain
 * steps to screen ids that GoTo fades through, default key handling that routes to the virtual
 * Confirm and Back, and buttons built from a layout through THelper. Button texts are read and
 * written through each button's first text, which DumpState also reports.
 */
#include "screens/setup/SetupScreen.h"

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "app/platform/KeyCodes.h"
#include "screens/ScreenBasics.h"
#include "screens/setup/Helper.h"
#include "ui/theme/Themes.h"
#include "ui/widgets/MenuText.h"

TSetupHooks& SetupHooks() {
  // One function-local table shared by every screen, made on the first call.
  static TSetupHooks Instance;
  return Instance;
}

std::optional<TScreenId> SetupScreenId(TSetupStep AStep) {
  switch (AStep) {
    case TSetupStep::MainMenu:
      return TScreenId::Main;
    case TSetupStep::Mode:
      return TScreenId::Mode;
    case TSetupStep::MicrophoneCount:
      return TScreenId::MicrophoneCount;
    case TSetupStep::PlayerCount:
      return TScreenId::PlayerCount;
    case TSetupStep::Names:
      return TScreenId::Name;
    case TSetupStep::Level:
      return TScreenId::Level;
    case TSetupStep::NowPlaying:
      return TScreenId::NowPlaying;
    case TSetupStep::SongSelection:
      return TScreenId::Song;
    case TSetupStep::None:
      return std::nullopt;
  }
  // Reached only for a value outside the enum's cases.
  return std::nullopt;
}

TScreenSetup::TScreenSetup(const TThemeElement* AThemeElement, const char* APrefix) : TScreen(AThemeElement) {
  // A prefix without a theme section adds no basics.
  if (const TThemeBasic* Basic = Themes ? Themes->Screen(APrefix) : nullptr) AddThemeBasics(*this, *Basic);
}

const TThemeButton* TScreenSetup::ThemeButton(const std::string& ASection) const {
  return pBasic ? pBasic->Get<TThemeButton>(ASection) : nullptr;
}

void TScreenSetup::GoTo(TSetupStep AStep) {
  const std::optional<TScreenId> Id = SetupScreenId(AStep);
  // No fade when the step is None, the hook is unset or the screen does not exist yet; the current
  // screen then stays.
  if (TScreen* Target = Id && SetupHooks().ScreenByType ? SetupHooks().ScreenByType(*Id) : nullptr) FadeTo(Target);
}


bool TScreenSetup::ArrowKey(int AKey) { return InteractArrow(AKey); }

bool TScreenSetup::ParseKeyboard(int AKey, std::uint32_t, bool APressedDown, std::uint16_t AModifiers) {
  if (!APressedDown) return true;
  if (IsAltF4(AKey, AModifiers)) return false;
  // Arrows are tried first; a screen overriding ArrowKey decides which keys it takes.
  if (ArrowKey(AKey)) return true;
  switch (AKey) {
    case Keys::Return:
    case Keys::KPEnter:
      Confirm();
      break;
    case Keys::Escape:
    case Keys::Backspace:
      Back();
      break;
    default:
      break;
  }
  return true;
}

void TScreenSetup::BuildButtons(const TThemeButton& ATemplate, const std::string& ALayout, bool ATwoLines) {
  // THelper is made on first use and then reused.
  if (!Helper) Helper = std::make_unique<THelper>();
  const int Count = Helper->GetButtonCount(ALayout);
  for (int N = 0; N < Count; ++N) {
    TThemeButton B = ATemplate;
    TButtonData D;
    // D starts from the template, so whatever the helper does not set keeps the template's value.
    D.XS = B.XS;
    D.Y = B.Y;
    D.WS = B.WS;
    if (ATwoLines)
      Helper->GetButtonData2Lines(ALayout, N, D);
    else
      Helper->GetButtonData1Line(ALayout, N, D);
    // Normal, selected and deselected positions are set alike, so the button does not move when
    // focus changes.
    B.XS = B.SXS = B.DXS = D.XS;
    B.Y = B.SY = B.DY = D.Y;
    B.WS = B.SWS = B.DWS = D.WS;
    // The label lives in the first text; a template without one gets it (instead of none).
    if (B.Text.empty()) B.Text.emplace_back();
    B.Text.front().Text = D.Text;
    if (!ATwoLines) {
      B.KeyLeft = D.KeyLeft;
      B.KeyUp = D.KeyUp;
      B.KeyRight = D.KeyRight;
      B.KeyDown = D.KeyDown;
    }
    // Two rows keep the template's own keys: the names screen's special key values.
    AddButton(B);
  }
}

std::string TScreenSetup::ButtonText(int AIndex) const {
  if (AIndex < 0 || AIndex >= static_cast<int>(Button.size())) return {};
  const TMenuButton& B = *Button[static_cast<std::size_t>(AIndex)];
  return B.Text.empty() ? std::string() : B.Text.front()->TextFull();
}

void TScreenSetup::SetButtonText(int AIndex, const std::string& AText) {
  if (AIndex < 0 || AIndex >= static_cast<int>(Button.size())) return;
  TMenuButton& B = *Button[static_cast<std::size_t>(AIndex)];
  if (!B.Text.empty()) B.Text.front()->SetTextOld(AText);
}

void TScreenSetup::DumpState(nlohmann::json& AState) const {
  nlohmann::json Setup;
  std::string Selected;
  if (SelInteraction >= 0 && SelInteraction < static_cast<int>(Interactions.size()) &&
      Interactions[static_cast<std::size_t>(SelInteraction)].Typ == itButton)
    Selected = ButtonText(Interactions[static_cast<std::size_t>(SelInteraction)].Num);
  Setup["selected"] = Selected;
  Setup["players"] = ShownPlayers();
  AState["setup"] = Setup;
}

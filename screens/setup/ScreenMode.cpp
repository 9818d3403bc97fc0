/*
 * The game-mode step of set-up. The constructor builds one button for each of the normal, party
 * and tournament sections the theme has and binds each to its mode. Choosing a mode sets it on the
 * game and moves to the step SetupNext gives for that mode.
 */
#include "screens/setup/ScreenMode.h"

#include "app/Log.h"
#include "app/Profiler.h"
#include "app/platform/KeyCodes.h"
#include "sing/GameMode.h"

TScreenMode::TScreenMode(const TThemeElement* AThemeElement) : TScreenSetup(AThemeElement, "Mode") {
  Profiler().Event3("TScreenMode.Create", prScreen, ptScreen, petBegin);
  Log.Info("TScreenMode.Create");
  try {
    const std::pair<const char*, TGameModeType> Buttons[] = {
        {"ModeButtonNormal", gmModeNormal}, {"ModeButtonParty", gmModeParty}, {"ModeButtonTournament", gmModeTournament}};
    for (const auto& [Section, Mode] : Buttons)
      if (const TThemeButton* B = ThemeButton(Section)) {
        AddButton(*B);
        // The index is the button just added, since missing sections add nothing.
        FModes.Bind(static_cast<int>(Interactions.size()) - 1, Mode);
      }
    SetInteraction(0);
  } catch (const std::exception& E) {
    Log.Error("TScreenMode.Create", E.what());
    throw;
  }
  Profiler().Event3("TScreenMode.Create", prScreen, ptScreen, petEnd);
}

void TScreenMode::ActionMode() {
  const TSetupHooks& H = SetupHooks();
  const std::optional<TGameModeType> Mode = FModes.At(SelInteraction);
  if (!Mode) return;
  // Tournament is refused with a notice and the screen stays, with the mode left unchanged and no
  // sound played.
  if (*Mode == gmModeTournament) {
    if (H.ShowOptionNotAvailable) H.ShowOptionNotAvailable();
    return;
  }
  if (GameMode) GameMode->SetMode(*Mode);
  Play(H.PlayStart);
  GoTo(SetupNext(TSetupStep::Mode, *Mode));
}

// Arrow keys step through the buttons via InteractStep.
bool TScreenMode::ArrowKey(int AKey) { return InteractStep(AKey, true); }

void TScreenMode::Back() {
  Play(SetupHooks().PlayBack);
  // Back leaves set-up for the main menu, as the mode is the first step.
  GoTo(TSetupStep::MainMenu);
}

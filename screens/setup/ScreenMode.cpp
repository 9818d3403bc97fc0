#include "screens/setup/ScreenMode.h"

#include "app/Log.h"
#include "app/Profiler.h"
#include "app/platform/KeyCodes.h"
#include "sing/GameMode.h"

TScreenMode::TScreenMode(const TThemeElement* AThemeElement) : TScreenSetup(AThemeElement, "Mode") {
  Profiler().Event3("TScreenMode.Create", prScreen, ptScreen, petBegin);
  Log.Info("TScreenMode.Create");
  try {
    for (const char* Section : {"ModeButtonNormal", "ModeButtonParty", "ModeButtonTournament"})
      if (const TThemeButton* B = ThemeButton(Section)) AddButton(*B);
    SetInteraction(0);
  } catch (const std::exception& E) {
    Log.Error("TScreenMode.Create", E.what());
    throw;
  }
  Profiler().Event3("TScreenMode.Create", prScreen, ptScreen, petEnd);
}

void TScreenMode::ActionMode() {
  const TSetupHooks& H = SetupHooks();
  if (SelInteraction == 2) {
    if (H.ShowOptionNotAvailable) H.ShowOptionNotAvailable();
    return;
  }
  if (SelInteraction != 0 && SelInteraction != 1) return;
  const TGameModeType Mode = SelInteraction == 0 ? gmModeNormal : gmModeParty;
  if (GameMode) GameMode->SetMode(Mode);
  Play(H.PlayStart);
  GoTo(SetupNext(TSetupStep::Mode, Mode));
}

bool TScreenMode::ArrowKey(int AKey) {
  if (AKey == Keys::Up || AKey == Keys::Left) {
    InteractPrev();
    return true;
  }
  if (AKey == Keys::Down || AKey == Keys::Right) {
    InteractNext();
    return true;
  }
  return false;
}

void TScreenMode::Back() {
  Play(SetupHooks().PlayBack);
  GoTo(TSetupStep::MainMenu);
}

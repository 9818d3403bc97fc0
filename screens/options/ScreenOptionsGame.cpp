/*
 * The game options page: five selects bound to plain settings, then the exit button. Leaving flags
 * the song selection for a rebuild when display, sorting or tabs changed. It then either asks the
 * restart question when the language changed, or returns to the options menu without saving here.
 */
#include "screens/options/ScreenOptionsGame.h"

#include "app/Options.h"
#include "screens/options/OptionsHooks.h"
#include "screens/options/SongSelectionRebuild.h"

TScreenOptionsGame::TScreenOptionsGame(const TThemeElement* AThemeElement)
    : TScreenOptionsPage(AThemeElement, "TScreenOptionsGame", "OptionsGame") {
  using S = TOptionsSettings;
  AddOptionSelects({{"SongDisplay", &S::SongDisplay, 0, 0},
                    {"Language", &S::Language, 0, 1},
                    {"Tabs", &S::Tabs, 0, 2},
                    {"Sorting", &S::Sorting, 0, 3},
                    {"Debug", &S::Debug, 0, 4}});
}

bool TScreenOptionsGame::RestartPending() const {
  return Options && Options->Settings.Language != Options->OldSettings.Language;
}

void TScreenOptionsGame::Leave() {
  const TOptionsSettings& S = Options->Settings;
  const TOptionsSettings& Old = Options->OldSettings;
  // This is checked before the restart test, so the flag is set even when the restart question
  // follows.
  if (S.SongDisplay != Old.SongDisplay || S.Sorting != Old.Sorting || S.Tabs != Old.Tabs) FlagSongSelectionRebuild();
  // Saved when the options menu is left (or by the restart).
  if (RestartPending()) {
    CallHook(OptionsHooks().PlayBack);
    CallHook(OptionsHooks().ShowRestartPopup);
    return;
  }
  ReturnToMenu();
}

void TScreenOptionsGame::ActionRevertChanges() {
  // The language select goes back to the value snapshotted on show before the hint is refreshed.
  Selects[static_cast<std::size_t>(FSelectLanguage)]->SetSelectOpt(Options->OldSettings.Language);
  UpdateRestartHint();
  ReturnToMenu();
}

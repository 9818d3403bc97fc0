#include "screens/setup/ScreenLevel.h"

#include "app/Log.h"
#include "app/Options.h"
#include "app/Profiler.h"
#include "sing/GameMode.h"

TScreenLevel::TScreenLevel(const TThemeElement* AThemeElement) : TScreenSetup(AThemeElement, "Level") {
  Profiler().Event3("TScreenLevel.Create", prScreen, ptMain, petBegin);
  Log.Info("TScreenLevel.Create");
  try {
    for (const char* Section : {"LevelButtonEasy", "LevelButtonMedium", "LevelButtonHard", "LevelButtonDynamic"})
      if (const TThemeButton* B = ThemeButton(Section)) AddButton(*B);
    SetInteraction(0);
  } catch (const std::exception& E) {
    Log.Error("TScreenLevel.Create", E.what());
    throw;
  }
  Profiler().Event3("TScreenLevel.Create", prScreen, ptMain, petEnd);
}

void TScreenLevel::ShowSelf(bool AFast) {
  Log.Info("TScreenLevel.ShowSelf");
  if (Options) SetInteraction(Options->Settings.Difficulty);
  TScreenSetup::ShowSelf(AFast);
}

void TScreenLevel::Back() {
  Play(SetupHooks().PlayBack);
  GoTo(TSetupStep::Names);
}

void TScreenLevel::ActionContinue() {
  Log.Info("TScreenLevel.ActionContinue");
  if (SelInteraction < 0 || SelInteraction > 3) return;
  if (Options) Options->Settings.Difficulty = SelInteraction;
  const TGameModeType Mode = GameMode ? GameMode->Mode() : gmModeNormal;
  if (GameMode) {
    GameMode->Difficulty = static_cast<TGameModeDifficulty>(SelInteraction);
    GameMode->ModeReady();
  }
  Play(SetupHooks().PlayStart);
  if (Mode == gmModeNormal && SetupHooks().ResetSongSelection) SetupHooks().ResetSongSelection();
  GoTo(SetupNext(TSetupStep::Level, Mode));
}

/*
 * The difficulty step of set-up. The constructor builds one button for each level section the
 * theme provides and binds each button's interaction index to its level. Showing the screen puts
 * the focus on the level stored in the settings. Continuing writes the chosen level to the
 * settings and the game mode, marks the mode ready and moves to the next step.
 */
#include "screens/setup/ScreenLevel.h"

#include <algorithm>

#include "app/Log.h"
#include "app/Options.h"
#include "app/Profiler.h"
#include "sing/GameMode.h"

TScreenLevel::TScreenLevel(const TThemeElement* AThemeElement) : TScreenSetup(AThemeElement, "Level") {
  Profiler().Event3("TScreenLevel.Create", prScreen, ptMain, petBegin);
  Log.Info("TScreenLevel.Create");
  try {
    const std::pair<const char*, TGameModeDifficulty> Buttons[] = {{"LevelButtonEasy", gmDifficultyEasy},
                                                                    {"LevelButtonMedium", gmDifficultyMedium},
                                                                    {"LevelButtonHard", gmDifficultyHard},
                                                                    {"LevelButtonDynamic", gmDifficultyDynamic}};
    // Sections the theme lacks are skipped, so the indices stay dense and each bound index is the
    // button just added.
    for (const auto& [Section, Level] : Buttons)
      if (const TThemeButton* B = ThemeButton(Section)) {
        AddButton(*B);
        FLevels.Bind(static_cast<int>(Interactions.size()) - 1, Level);
      }
    SetInteraction(0);
  } catch (const std::exception& E) {
    Log.Error("TScreenLevel.Create", E.what());
    throw;
  }
  Profiler().Event3("TScreenLevel.Create", prScreen, ptMain, petEnd);
}

void TScreenLevel::ShowSelf(bool AFast) {
  Log.Info("TScreenLevel.ShowSelf");
  // The focus starts on the last choice when the theme has its button, else on the first button.
  const int Last = Options ? FLevels.IndexOf(static_cast<TGameModeDifficulty>(Options->Settings.Difficulty)) : -1;
  // With no Options the focus is left where it was.
  if (Options) SetInteraction(std::max(Last, 0));
  TScreenSetup::ShowSelf(AFast);
}

void TScreenLevel::Back() {
  Play(SetupHooks().PlayBack);
  GoTo(TSetupStep::Names);
}

void TScreenLevel::ActionContinue() {
  Log.Info("TScreenLevel.ActionContinue");
  const std::optional<TGameModeDifficulty> Level = FLevels.At(SelInteraction);
  // An interaction that is not a level button does nothing.
  if (!Level) return;
  // Stored in the settings so the next show starts on this level; ShowSelf reads it back.
  if (Options) Options->Settings.Difficulty = *Level;
  const TGameModeType Mode = GameMode ? GameMode->Mode() : gmModeNormal;
  if (GameMode) {
    GameMode->Difficulty = *Level;
    // ModeReady runs only after Difficulty is set, so it sees the chosen level.
    GameMode->ModeReady();
  }
  Play(SetupHooks().PlayStart);
  // In normal mode the song selection is reset before the game moves on to it.
  if (Mode == gmModeNormal && SetupHooks().ResetSongSelection) SetupHooks().ResetSongSelection();
  GoTo(SetupNext(TSetupStep::Level, Mode));
}

/*
 * The graphics options page. Resolution and full screen count as a pending restart when they
 * differ from the snapshot taken on show. Leaving with one pending asks the restart question
 * instead of saving, and a decline puts both selects back. Quality changes go through ApplyQuality
 * at once.
 */
#include "screens/options/ScreenOptionsGraphics.h"

#include "app/Options.h"
#include "screens/options/OptionsHooks.h"

TScreenOptionsGraphics::TScreenOptionsGraphics(const TThemeElement* AThemeElement)
    : TScreenOptionsPage(AThemeElement, "TScreenOptionsGraphics", "OptionsGraphics") {
  using S = TOptionsSettings;
  AddOptionSelects({{"Resolution", &S::Resolution, 1, 1},
                    {"Fullscreen", &S::FullScreen, 1, 2},
                    {"Quality", &S::Quality, 1, 3},
                    {"Oscilloscope", &S::Oscilloscope, 1, 4},
                    {"MovieSize", &S::MovieSize, 1, 5}});
}

bool TScreenOptionsGraphics::RestartPending() const {
  if (!Options) return false;
  const TOptionsSettings& S = Options->Settings;
  return S.Resolution != Options->OldSettings.Resolution || S.FullScreen != Options->OldSettings.FullScreen;
}

void TScreenOptionsGraphics::StepSelect(int ASelect, bool AIncrease) {
  // A higher quality needs fragment shaders; without them the value stays and the player is told.
  if (ASelect == FSelectQuality && AIncrease && !CallHook(OptionsHooks().PixelShaderAvailable)) {
    CallHook(OptionsHooks().ShowNoPixelShader);
    return;
  }
  TScreenOptionsPage::StepSelect(ASelect, AIncrease);
}

void TScreenOptionsGraphics::SelectChanged(int ASelect) {
  if (ASelect == FSelectQuality) ApplyQuality();
  TScreenOptionsPage::SelectChanged(ASelect);
}

void TScreenOptionsGraphics::ApplyQuality() {
  TOptionsSettings& S = Options->Settings;
  if (S.Quality == Options->OldSettings.Quality) return;
  const int Wanted = S.Quality;
  // Without the hook the wanted value counts as reached; wanting 3 when the hook returns 1 shows
  // the reduced notice and moves the select back to 1.
  const int Reached = OptionsHooks().SetQualityAutoLow ? OptionsHooks().SetQualityAutoLow(Wanted) : Wanted;
  if (Reached != Wanted) {
    CallHook(OptionsHooks().ShowQualityReduced, Reached);
    Selects[static_cast<std::size_t>(FSelectQuality)]->SetSelectOpt(Reached);
  }
  S.Quality = Reached;
  // Quality acts at once, so it never asks for a restart.
  Options->OldSettings.Quality = S.Quality;
}

void TScreenOptionsGraphics::Leave() {
  // Unlike the Game page, the non-restart path goes through the base Leave, which saves.
  if (RestartPending()) {
    CallHook(OptionsHooks().PlayBack);
    CallHook(OptionsHooks().ShowRestartPopup);
    return;
  }
  TScreenOptionsPage::Leave();
}

void TScreenOptionsGraphics::ActionRevertChanges() {
  // Both selects return to the values snapshotted on show.
  Selects[static_cast<std::size_t>(FSelectResolution)]->SetSelectOpt(Options->OldSettings.Resolution);
  Selects[static_cast<std::size_t>(FSelectFullscreen)]->SetSelectOpt(Options->OldSettings.FullScreen);
  UpdateRestartHint();
  ReturnToMenu();
}

/*
 * The sound options page: ten selects, a calibrate button and the exit button, plus a calibration
 * overlay built from the theme's samples node. While the overlay is active it takes every key and
 * swallows clicks. Enter on the calibrate button starts a run from the StartCalibration hook.
 * Accepting a finished run writes the measured delay into MicDelay and its select. Model advances
 * the overlay each frame, and DumpState appends its state.
 */
#include "screens/options/ScreenOptionsSound.h"

#include <nlohmann/json.hpp>

#include "app/platform/KeyCodes.h"
#include "audio/Music.h"
#include "screens/options/OptionsHooks.h"
#include "ui/select/Select.h"
#include "ui/theme/ThemeElement.h"

TScreenOptionsSound::TScreenOptionsSound(const TThemeElement* AThemeElement)
    : TScreenOptionsPage(AThemeElement, "TScreenOptionsSound", "OptionsSound") {
  using S = TOptionsSettings;
  // Only rows are added here, so the calibrate button can sit between the selects and the exit
  // button.
  AddOptionSelectRows({{"MicBoost", &S::MicBoost, 2, 0},
                       {"ClickAssist", &S::ClickAssist, 2, 1},
                       {"BeatClick", &S::BeatClick, 2, 2},
                       {"Threshold", &S::Threshold, 2, 3},
                       {"Echo", &S::Echo, 2, 4},
                       {"PreviewVolume", &S::PreviewVolume, 2, 5},
                       {"Buffer", &S::Buffer, 2, 6},
                       {"MicDelay", &S::MicDelay, 2, 7},
                       {"PitchDetector", &S::PitchDetector, 2, 8},
                       {"BackingTrack", &S::BackingTrack, 2, 9}});
  FButtonCalibrate = AddPageButton("ButtonCalibrate");
  AddExitButton();
  const TThemeElement* Samples = AThemeElement ? AThemeElement->Elements.GetByName("samples") : nullptr;
  FCalibration =
      std::make_unique<TCalibrationOverlay>(*this, Samples ? Samples->Elements.GetByName("calibration") : nullptr);
}

void TScreenOptionsSound::SelectChanged(int ASelect) {
  if (ASelect == FSelectBuffer) {
    const int Index = Options->Settings.Buffer;
    // The buffer index and its config name from category 2, option 6 are converted to milliseconds
    // and handed to the audio engine at once.
    CallHook(OptionsHooks().SetBufferSize, BufferSettingToMs(Index, Options->GetSettingIniName(2, 6, Index)));
  }
  TScreenOptionsPage::SelectChanged(ASelect);
}

bool TScreenOptionsSound::ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown,
                                        std::uint16_t AModifiers) {
  if (FCalibration->Active()) {
    // The overlay takes every key: Enter takes an offered value, Escape leaves it.
    if (!APressedDown) return true;
    if (AKey == Keys::Return || AKey == Keys::KPEnter)
      CloseCalibration(true);
    else if (AKey == Keys::Escape || AKey == Keys::Backspace)
      CloseCalibration(false);
    return true;
  }
  const TMenuButton* Focused = ButtonAt(SelInteraction);
  // The comparison is by pointer with the calibrate button, so Return on any other button falls
  // through to the page's handling.
  if (APressedDown && (AKey == Keys::Return || AKey == Keys::KPEnter) && Focused &&
      Focused == Button[static_cast<std::size_t>(FButtonCalibrate)].get()) {
    StartCalibration();
    return true;
  }
  return TScreenOptionsPage::ParseKeyboard(AKey, ACharCode, APressedDown, AModifiers);
}

bool TScreenOptionsSound::ParseMouseLeftClick(int AI, float AX, float AY) {
  // Clicks are swallowed while the overlay shows, so no select changes under it.
  if (FCalibration->Active()) return true;
  return TScreenOptionsPage::ParseMouseLeftClick(AI, AX, AY);
}

void TScreenOptionsSound::StartCalibration() {
  CallHook(OptionsHooks().PlayStart);
  std::string Error;
  std::unique_ptr<TCalibrationRun> Run = CallHook(OptionsHooks().StartCalibration, Error);
  // The overlay never receives a null run together with an empty error.
  if (!Run && Error.empty()) Error = "no audio engine";
  FCalibration->Start(std::move(Run), Error);
}

void TScreenOptionsSound::CloseCalibration(bool AAccept) {
  // A running measurement is never taken half-way.
  if (AAccept && FCalibration->State() == TCalibrationOverlay::TState::Running) return;
  // Only a Done state with acceptance takes the result; any other case just closes.
  if (AAccept && FCalibration->State() == TCalibrationOverlay::TState::Done) {
    Options->Settings.MicDelay = MicDelayIndex(FCalibration->Result().SettingMs);
    Selects[static_cast<std::size_t>(FSelectMicDelay)]->SetSelectOpt(Options->Settings.MicDelay);
  }
  CallHook(OptionsHooks().PlayBack);
  FCalibration->Close();
}

bool TScreenOptionsSound::Model(float ATimeSkip) {
  // The overlay advances before the screen's own model.
  FCalibration->Model();
  return TScreenOptionsPage::Model(ATimeSkip);
}

void TScreenOptionsSound::DumpState(nlohmann::json& AState) const {
  TScreenOptionsPage::DumpState(AState);
  FCalibration->Dump(AState);
}

#pragma once
// Microphone boost, click assist, beat click, threshold, echo, preview volume, the audio buffer
// (which the audio engine takes at once), the microphone delay, which the calibrate button
// measures in an overlay, the pitch detector (standard or precise) and the backing track (full
// song or instrumental when the song has one).
#include <memory>

#include "screens/options/CalibrationOverlay.h"
#include "screens/options/OptionsPage.h"

class TScreenOptionsSound : public TScreenOptionsPage {
 public:
  explicit TScreenOptionsSound(const TThemeElement* AThemeElement);

  static constexpr int FSelectBuffer = 6;
  static constexpr int FSelectMicDelay = 7;
  static constexpr int FSelectPitchDetector = 8;
  static constexpr int FSelectBackingTrack = 9;  // the last of the ten selects

  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override;
  bool ParseMouseLeftClick(int AI, float AX, float AY) override;
  bool Model(float ATimeSkip) override;
  void DumpState(nlohmann::json& AState) const override;
  const TCalibrationOverlay& Calibration() const { return *FCalibration; }

 protected:
  void SelectChanged(int ASelect) override;

 private:
  void StartCalibration();
  // Enter or Escape while the overlay shows: the measured value is taken only when offered and
  // accepted.
  void CloseCalibration(bool AAccept);

  int FButtonCalibrate = -1;
  std::unique_ptr<TCalibrationOverlay> FCalibration;
};

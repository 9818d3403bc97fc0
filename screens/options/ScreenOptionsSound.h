#pragma once
// Microphone boost, click assist, beat click, threshold, echo, preview volume and the audio
// buffer, which the audio engine takes at once.
#include "screens/options/OptionsPage.h"

class TScreenOptionsSound : public TScreenOptionsPage {
 public:
  explicit TScreenOptionsSound(const TThemeElement* AThemeElement);

  static constexpr int FSelectBuffer = 6;  // the last of the seven selects

 protected:
  void SelectChanged(int ASelect) override;
};

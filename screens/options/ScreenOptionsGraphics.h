#pragma once
// Resolution, full screen, shader quality, oscilloscope and video size. Resolution and full
// screen wait for the restart question; the quality applies at once, lowered to what the machine
// runs.
#include "screens/options/OptionsPage.h"

class TScreenOptionsGraphics : public TScreenOptionsPage {
 public:
  explicit TScreenOptionsGraphics(const TThemeElement* AThemeElement);

  bool RestartPending() const override;
  void ActionRevertChanges() override;
  void Leave() override;

  // The selects in the order they are added.
  static constexpr int FSelectResolution = 0, FSelectFullscreen = 1, FSelectQuality = 2, FSelectOsc = 3,
                       FSelectMovieSize = 4;

 protected:
  void StepSelect(int ASelect, bool AIncrease) override;
  void SelectChanged(int ASelect) override;

 private:
  void ApplyQuality();
};

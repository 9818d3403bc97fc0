#pragma once
// Theme, skin and colour. A new theme lists its own skins (the first one chosen); the colour is
// previewed on this screen and applied to every screen when it is left; theme and skin wait for
// the restart question.
#include "screens/options/OptionsPage.h"

class TScreenOptionsThemes : public TScreenOptionsPage {
 public:
  explicit TScreenOptionsThemes(const TThemeElement* AThemeElement);

  bool RestartPending() const override;
  void ActionRevertChanges() override;
  void Leave() override;

  // The selects in the order they are added.
  static constexpr int FSelectTheme = 0, FSelectSkin = 1, FSelectColor = 2;

 protected:
  void SelectChanged(int ASelect) override;

 private:
  // Fills the skin list with the skins of the theme ThemeI and shows SkinNo.
  void ReloadSkins();
};

#pragma once
// The first set-up screen: normal game, party or tournament (not available).
#include "screens/setup/SetupScreen.h"

class TScreenMode : public TScreenSetup {
 public:
  explicit TScreenMode(const TThemeElement* AThemeElement);
  void Confirm() override { ActionMode(); }
  void Back() override;
  void ActionMode();

 protected:
  // Arrows move to the previous or next button whatever the theme's keys.
  bool ArrowKey(int AKey) override;

 private:
  // The game mode of each button, by the theme section it was made from.
  TInteractionActions<TGameModeType> FModes;
};

#pragma once
// The difficulty screen: easy, medium, hard or dynamic; the focus starts on the last choice.
#include "screens/setup/SetupScreen.h"

class TScreenLevel : public TScreenSetup {
 public:
  explicit TScreenLevel(const TThemeElement* AThemeElement);
  void Confirm() override { ActionContinue(); }
  void Back() override;
  void ActionContinue();

 protected:
  void ShowSelf(bool AFast) override;

 private:
  // The difficulty of each button, by the theme section it was made from.
  TInteractionActions<TGameModeDifficulty> FLevels;
};

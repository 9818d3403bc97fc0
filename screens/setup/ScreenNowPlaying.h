#pragma once
// The party's now-playing screen: the round and who sings in it.
#include <array>

#include "screens/setup/SetupScreen.h"

class TScreenNowPlaying : public TScreenSetup {
 public:
  explicit TScreenNowPlaying(const TThemeElement* AThemeElement);
  // Return, Escape and Backspace all go on to the song selection.
  void Confirm() override { HandleContinue(); }
  void Back() override { HandleContinue(); }
  bool ParseMouse(int AAction, int AX, int AY) override;
  std::vector<std::string> ShownPlayers() const override;
  void HandleContinue();
  std::string RoundText() const;

  int FTextRound = -1;
  std::array<int, 6> FCollectionPlayer{-1, -1, -1, -1, -1, -1};

 protected:
  // Fills the collections only; the screen appears when the display finishes the fade.
  void ShowSelf(bool AFast) override;
};

#pragma once
// The counting set-up screens: how many microphones, and in a party how many players.
#include "screens/setup/SetupScreen.h"

// Count buttons rebuilt from a layout at each show.
class TScreenCount : public TScreenSetup {
 public:
  TScreenCount(const TThemeElement* AThemeElement, const char* APrefix);

 protected:
  // Rebuilds the count buttons of ALayout from the theme's ButtonCount record.
  void BuildCount(const std::string& ALayout);

 private:
  std::string FPrefix;
};

class TScreenMicrophoneCount : public TScreenCount {
 public:
  explicit TScreenMicrophoneCount(const TThemeElement* AThemeElement);
  void Confirm() override;
  void Back() override;

 protected:
  void ShowSelf(bool AFast) override;
};

class TScreenPlayerCount : public TScreenCount {
 public:
  explicit TScreenPlayerCount(const TThemeElement* AThemeElement);
  void Confirm() override;
  void Back() override;

 protected:
  // Builds the buttons only; the screen appears when the display finishes the fade.
  void ShowSelf(bool AFast) override;
};

#pragma once
// The names screen: one button per player showing the player's profile; typing renames the
// profile, F5 makes a new one, F8 then Return deletes it, the wheel and the theme's keys step
// through the profiles.
#include <array>

#include "screens/setup/SetupScreen.h"

class TScreenName : public TScreenSetup {
 public:
  explicit TScreenName(const TThemeElement* AThemeElement);

  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override;
  void ParseMouseScroll(int AI, bool AUp) override;
  void SetAnimationProgress(float AProgress) override;
  void InteractKey(int AKey) override;
  std::vector<std::string> ShownPlayers() const override;

  std::string ConsoleText() const;
  bool DeletingProfile() const { return FDeletingProfile; }

  int FTextConsole = -1;

 protected:
  void ShowSelf(bool AFast) override;

 private:
  int Players() const;
  int FocusedProfile() const;
  void SetFocusedProfile(int AProfile);
  bool FocusedLocked() const;
  void ShowProfile(int APlayer);
  void SetConsole(const std::string& AText);
  void TypeCharacter(char AChar);
  void DeleteCharacter();
  void NewProfile(int APlayer);
  void DeleteProfile();
  void ConfirmOrDelete(bool ADelete);
  void Continue();
  void Back();

  bool FDeletingProfile = false;
  // Per player: a key was typed since the name was shown.
  std::array<bool, 6> FTyped{};
};

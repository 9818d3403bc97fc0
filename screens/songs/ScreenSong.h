#pragma once
// The song selection for singing (display screen 0): the shared song keys plus random choice,
// the debug and texture keys, the chessboard size, help, free play and the profile mode in
// which the players pick their profiles on the avatar buttons.
#include <cstdint>

#include "screens/songs/ScreenCustomSongs.h"

class TScreenSong : public TScreenCustomSongs {
 public:
  explicit TScreenSong(const TThemeElement* AThemeElement);

  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override;
  void ActionPlayFreestyle() override;
  void ActionExitPartyMode();

  bool ProfileMode = false;
  int LastInt = -1;
  int NetSongID = 0;
  int AvatarButton[6] = {-1, -1, -1, -1, -1, -1};

 protected:
  void AddPlayerButtons() override;
  void ShowSelf(bool AFast) override;
  void ShowSelfFinish() override;
  void MouseWheel(bool AUp) override;

 private:
  bool ProfileKey(int AKey, std::uint16_t AModifiers);
  int Singers() const;
  void UpdateAvatarTexts();
};

#pragma once
// The song selection of the jukebox (display screen 1): songs play with their lyrics and no
// scoring.
#include <cstdint>

#include "screens/songs/ScreenCustomSongs.h"

class TScreenJukebox : public TScreenCustomSongs {
 public:
  explicit TScreenJukebox(const TThemeElement* AThemeElement);

  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override;
  void Sing() override;
};

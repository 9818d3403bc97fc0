#pragma once
// The capture devices: which device, its input, and the player on each of its two channels. The
// screen is left only when no two channels record the same player.
#include <string>

#include "screens/options/OptionsPage.h"

class TScreenOptionsRecord : public TScreenOptionsPage {
 public:
  explicit TScreenOptionsRecord(const TThemeElement* AThemeElement);

  void Leave() override;
  // Refills the input list for the chosen device and binds the input and channel selects to its
  // entry of the card list.
  void UpdateSoundCard();
  std::string Console() const;

  int FSelectCard = -1, FSelectInput = -1, FSelectChannelL = -1, FSelectChannelR = -1, FTextConsole = -1;

 protected:
  void ShowSelf(bool AFast) override;
  void SelectChanged(int ASelect) override;

 private:
  int CardCount() const;
  void FillInputs();
  void SetConsole(const std::string& AText);
};

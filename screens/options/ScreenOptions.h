#pragma once
// The options menu: one button per options screen and the exit button, with the description of
// the focused one. Leaving it saves the settings and returns to the main menu.
#include <cstdint>

#include "ui/screen/Screen.h"

class TScreenOptions : public TScreen {
 public:
  explicit TScreenOptions(const TThemeElement* AThemeElement);

  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override;
  void ParseMouseOver(int AI, float AX, float AY) override;
  void InteractNext() override;
  void InteractPrev() override;
  void InteractKey(int AKey) override;
  void DumpState(nlohmann::json& AState) const override;

  // Enter on button AIndex: a sub-screen (0..6) or the exit (7).
  void ActionEnter(int AIndex);
  void ActionExit();

  int FTextDescription = -1;

 protected:
  void ShowSelf(bool AFast) override;

 private:
  void SetDescription();
};

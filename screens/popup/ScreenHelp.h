#pragma once
// The help overlay: the keys of the screen that asked for it, one line per key, built from the
// templates of its theme node. Shown and hidden at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/popup/HelpPages.h"
#include "ui/screen/Screen.h"

class TScreenHelp : public TScreen {
 public:
  explicit TScreenHelp(const TThemeElement* AThemeElement);
  ~TScreenHelp() override;

  // Shows page APage (an unknown page shows no lines).
  void ShowHelp(int APage);
  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override;
  bool ParseMouse(int AAction, int AX, int AY) override;
  void View(float AX, float AY) override;

  // Whether a name is a texture of the skin (else it shows as text); the game installs the skin's.
  static std::function<bool(const std::string&)> IsTexture;

  const std::vector<THelpScreen>& FHelpScreens;

 private:
  void AddHelpItem(int AColumn, int ARow, const std::string& AName);

  std::vector<std::unique_ptr<TThemeElement>> FItemNodes;
};

#pragma once
// What the set-up screens share: their hooks to the rest of the game, the fade along the chain
// and the buttons built from a layout.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screens/setup/SetupFlow.h"
#include "sing/GameMode.h"
#include "ui/display/ScreenId.h"
#include "ui/screen/InteractionActions.h"
#include "ui/screen/Screen.h"

// The game installs these; unset ones do nothing, tests install stand-ins.
struct TSetupHooks {
  std::function<void()> PlayStart, PlayBack;
  // The system's alert sound.
  std::function<void()> Beep;
  std::function<void()> ShowOptionNotAvailable;
  // Screen AId, or nullptr while it does not exist.
  std::function<TScreen*(TScreenId AId)> ScreenByType;
  std::function<int()> SongCount;
  // The song selection starts afresh before a normal game.
  std::function<void()> ResetSongSelection;
};
TSetupHooks& SetupHooks();

// The theme type of a chain step's screen ("" for None).
std::optional<TScreenId> SetupScreenId(TSetupStep AStep);

class TScreenSetup : public TScreen {
 public:
  TScreenSetup(const TThemeElement* AThemeElement, const char* APrefix);

  // Arrows move (ArrowKey), Return and keypad Enter confirm, Escape and Backspace go back.
  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override;
  virtual void Confirm() {}
  virtual void Back() {}

  // For the script's state dump: the focused button's text and the names shown.
  void DumpState(nlohmann::json& AState) const override;
  // The first text of button AIndex ("" when there is none).
  std::string ButtonText(int AIndex) const;
  // The player names the screen shows (names and now-playing screens).
  virtual std::vector<std::string> ShownPlayers() const { return {}; }

 protected:
  // Fades to the screen of AStep when it exists.
  void GoTo(TSetupStep AStep);
  // Arrow keys through the focused interaction's keys (left, right, up, down = 0..3); false for
  // other keys.
  virtual bool ArrowKey(int AKey);
  // Builds the buttons of ALayout from ATemplate (one row, or two rows with the template's keys).
  void BuildButtons(const TThemeButton& ATemplate, const std::string& ALayout, bool ATwoLines);
  void SetButtonText(int AIndex, const std::string& AText);
  // The fixed record ASection of this screen's theme section, nullptr without one.
  const TThemeButton* ThemeButton(const std::string& ASection) const;
  static void Play(const std::function<void()>& ASound) {
    if (ASound) ASound();
  }
};

#pragma once
// The menu after loading: sing, jukebox, options and quit, the two descriptions of the focused
// button and a notice line (a capture configuration error, else a newer version).
#include <cstdint>
#include <functional>
#include <string>

#include "ui/display/ScreenId.h"
#include "ui/screen/InteractionActions.h"
#include "ui/screen/Screen.h"

// What the menu reaches outside the screens; the game installs these.
struct TMainMenuHooks {
  // The version check's answer so far (never waits for the network); empty when none.
  std::function<std::string()> NewVersion;
  // The capture configuration check: the code and, for errors, the device names and player.
  std::function<int(std::string& ADevice1, std::string& ADevice2, int& APlayer)> RecordConfiguration;
  std::function<int()> SongCount;
  std::function<void()> PlayStart;
  std::function<bool()> QuitConfirmation;
  std::function<void()> ShowQuitPopup, ShowRestartPopup;
  std::function<void(int APage)> ShowHelp;
  // Screen AId, or nullptr while it does not exist.
  std::function<TScreen*(TScreenId AId)> ScreenByType;
  std::function<void(int)> SetDebugLevel;
  std::function<int()> DebugLevel;
};
TMainMenuHooks& MainMenuHooks();

enum class TMainAction { Sing, Jukebox, Options, Quit };

class TScreenMain : public TScreen {
 public:
  explicit TScreenMain(const TThemeElement* AThemeElement);

  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override;
  void ParseMouseOver(int AI, float AX, float AY) override;
  void InteractNext() override;
  void InteractPrev() override;
  void DumpState(nlohmann::json& AState) const override;

  bool ActionEnter();
  void ActionSing();
  void ActionJukebox();
  void ActionOptions();
  bool ActionQuit();

  const std::string& NewVersion() const { return FNewVersion; }
  std::string Notice() const;

  int FTextDescription = -1, FTextDescriptionLong = -1, FTextNet = -1;

 protected:
  void ShowSelf(bool AFast) override;
  bool ModelSelf(float ATimeSkip) override;

 private:
  void SetDescriptions();
  // Fades to screen AId when it exists.
  void FadeToScreen(TScreenId AId);

  std::string FNewVersion;
  // The buttons' actions by the theme sections they were made from.
  TInteractionActions<TMainAction> FActions;
};

#pragma once
// The dialog drawn above every screen: an icon, a title, a message and one to three buttons made
// at run time from the theme's button template. The choice runs once the hide animation ends.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/textures/TextureEntry.h"
#include "screens/popup/PopupRules.h"
#include "ui/screen/Screen.h"

// What the popup's answers do. The game implements every one; an answer without a handler is a
// class that cannot be made.
class IPopupActions {
 public:
  virtual ~IPopupActions() = default;
  virtual void QuitGame() = 0;
  // Saves the settings, then restarts; a failed save stays and says so.
  virtual void RestartGame() = 0;
  // Reverts the changes of the options screen that is current, if it is one that can.
  virtual void RevertOptions() = 0;
  virtual void UnpauseSing() = 0;
  virtual void RestartSing() = 0;
  virtual void QuitSing() = 0;
  // The party song selection goes back to the main menu and the party ends.
  virtual void ExitPartyMode() = 0;
  virtual bool SingIsCurrent() const = 0;
};
// The actions the popup runs; null (the default) runs none. The object outlives its use.
void SetPopupActions(IPopupActions* AActions);
// Calls AActions' handler of AAction; None does nothing.
void RunPopupAction(IPopupActions& AActions, TPopupAction AAction);

class TScreenPopup : public TScreen {
 public:
  explicit TScreenPopup(const TThemeElement* AThemeElement);
  ~TScreenPopup() override;

  void ShowQuitPopup();
  void ShowRestartPopup();
  void ShowOptionNotAvailable();
  void ShowExitPartyMode();
  void ShowSingMenu();
  void ShowNoPixelShaderAvailable();
  void ShowQualityReduced(int AQuality);
  // The settings could not be written to config.ini.
  void ShowSaveFailed();

  void ActionNext();
  void ActionPrev();
  bool ActionEnter();
  void Cancel();

  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override;
  bool ParseMouse(int AAction, int AX, int AY) override;
  void View(float AX, float AY) override;

  TPopupMode Mode() const { return FMode; }
  int ButtonCount() const { return FButtonCount; }
  // The selected button's index, -1 for none.
  int SelectedButton() const;
  std::vector<std::string> ButtonTexts() const;
  TPopupAction PendingAction() const { return FAction; }
  std::string PopupModeName() const override { return ::PopupModeName(FMode); }
  void DumpState(nlohmann::json& AState) const override;

  // Makes ACount (clamped to 1..3) buttons from the template; public for tests.
  void CreateButtons(int ACount);

 protected:
  void ShowSelf(bool AFast) override;
  void ShowSelfFinish() override;
  void HideSelfFinish() override;
  void ViewChildren(float AX, float AY) override;

 private:
  void Open(TPopupMode AMode, const std::string& AIcon, const std::string& ATitle, const std::string& AMessage,
            const std::vector<std::string>& AButtons);
  void SetIcon(const std::string& ATexture);
  void SetChildText(TElement* AElement, const std::string& AText);
  TElement* ButtonElement(int AIndex) const;

  TPopupMode FMode = pmQuit;
  int FButtonCount = 0;
  TPopupAction FAction = TPopupAction::None;
  const TThemeElement* FTemplate = nullptr;
  // The buttons' theme nodes live as long as the buttons made from them.
  std::vector<std::unique_ptr<TThemeElement>> FButtonNodes;
  std::vector<TDrawObject> FButtonLooks;
};

// The popup's answers, carried out on the game's services.
#include <memory>

#include "app/Options.h"
#include "main/Main.h"
#include "main/ScreenHooks.h"
#include "screens/options/OptionsPage.h"
#include "screens/popup/ScreenPopup.h"
#include "screens/sing/ScreenSing.h"
#include "screens/songs/ScreenSong.h"
#include "sing/GameMode.h"
#include "ui/display/Display.h"
#include "ui/display/Screens.h"

namespace {
// Null before the screens are loaded, or when the Sing entry is not a TScreenSing.
TScreenSing* PopupSingScreen() {
  return Screens ? dynamic_cast<TScreenSing*>(Screens->ByType(TScreenId::Sing)) : nullptr;
}

// Holds a reference to TMain, so TMain must outlive this object.
class TGamePopupActions final : public IPopupActions {
 public:
  explicit TGamePopupActions(TMain& AMain) : FMain(AMain) {}

  void QuitGame() override { FMain.SetQuit(); }
  // A restart that could not save would silently drop the change: stay and say so instead.
  void RestartGame() override {
    // Without Options there is nothing to save and the restart goes ahead at once.
    if (!Options || SaveOptions()) FMain.Restart();
  }
  void RevertOptions() override {
    if (auto* Page = Display ? dynamic_cast<TScreenOptionsPage*>(Display->ActualScreen) : nullptr)
      Page->ActionRevertChanges();
  }
  void UnpauseSing() override {
    if (TScreenSing* S = PopupSingScreen()) S->HandleUnpause();
  }
  void RestartSing() override {
    if (TScreenSing* S = PopupSingScreen()) S->HandleRestart();
  }
  void QuitSing() override {
    if (TScreenSing* S = PopupSingScreen()) S->HandleQuit();
  }
  void ExitPartyMode() override {
    // The song screen is looked up first. The mode returns to normal even when that screen is
    // missing.
    auto* Song = Screens ? dynamic_cast<TScreenSong*>(Screens->ByType(TScreenId::Song)) : nullptr;
    if (GameMode) GameMode->SetMode(gmModeNormal);
    if (Song) Song->ActionExitPartyMode();
  }
  bool SingIsCurrent() const override {
    // True only when the current screen is the same object as the registered Sing screen.
    return Display && Screens && Display->ActualScreen && Display->ActualScreen == Screens->ByType(TScreenId::Sing);
  }

 private:
  TMain& FMain;
};
}  // namespace

void InstallPopupActions(TMain& AMain) {
  // SetPopupActions receives only a raw pointer, so this static owns the object for the rest of
  // the program.
  static std::unique_ptr<TGamePopupActions> Actions;
  Actions = std::make_unique<TGamePopupActions>(AMain);
  SetPopupActions(Actions.get());
}

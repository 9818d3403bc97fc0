// The set-up screens' hooks: sounds, the not-available notice and the screens of the chain.
#include "app/Log.h"
#include "audio/Music.h"
#include "main/ScreenHooks.h"
#include "screens/popup/ScreenPopup.h"
#include "screens/setup/Helper.h"
#include "screens/setup/SetupScreen.h"
#include "songs/library/Songs.h"
#include "ui/display/Screens.h"

void InstallSetupHooks() {
  if (!Helper) Helper = std::make_unique<THelper>();
  TSetupHooks& H = SetupHooks();
  H.PlayStart = [] {
    if (Music) Music->PlayStart();
  };
  H.PlayBack = [] {
    if (Music) Music->PlayBack();
  };
  // The desktop has no alert sound of its own to play; the log records the refusal.
  H.Beep = [] { Log.Info("TScreenName: the player names are not all different"); };
  H.ShowOptionNotAvailable = [] {
    if (auto* P = Screens ? dynamic_cast<TScreenPopup*>(Screens->ByType("screenpopup")) : nullptr)
      P->ShowOptionNotAvailable();
  };
  H.ScreenByType = [](const std::string& AType) { return Screens ? Screens->ByType(AType) : nullptr; };
  H.SongCount = [] { return Songs ? Songs->GetCount() : 0; };
}

#pragma once
// Connects the menu screens to the services TMain owns (songs, music, version check, quit,
// the options' services).
class TMain;
void InstallScreenHooks(TMain& AMain);
// The options screens' part (called by InstallScreenHooks).
void InstallOptionsHooks();
// The game set-up screens' part (called by InstallScreenHooks).
void InstallSetupHooks();
// The score screen's part (called by InstallScreenHooks).
void InstallScoreHooks(TMain& AMain);
// The top-five screen's part (after InstallScoreHooks, whose song it shares).
void InstallTop5Hooks();

class TScreenPopup;
// The game's popup screen; null before the screens are loaded.
TScreenPopup* PopupScreen();

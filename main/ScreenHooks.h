#pragma once
// Connects the menu screens to the services TMain owns (songs, music, version check, quit).
class TMain;
void InstallScreenHooks(TMain& AMain);

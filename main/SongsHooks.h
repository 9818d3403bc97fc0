#pragma once
// Connects the song selection to the services TMain owns (music, sing screen, profiles).
class TMain;
void InstallSongsHooks(TMain& AMain);

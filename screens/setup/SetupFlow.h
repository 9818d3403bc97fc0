#pragma once
// The set-up chain between the main menu and the song selection, as pure functions: which screen
// follows on confirm and on back, and which button layout each counting screen offers.
#include <string>

#include "sing/GameMode.h"

enum class TSetupStep {
  MainMenu,
  Mode,
  MicrophoneCount,
  PlayerCount,
  Names,
  Level,
  NowPlaying,
  SongSelection,
  None  // stay on the screen
};

// The screen a confirm leads to from AStep in game mode AMode.
TSetupStep SetupNext(TSetupStep AStep, TGameModeType AMode);
// The screen Escape leads to (the now-playing screen treats Escape as confirm).
TSetupStep SetupBack(TSetupStep AStep, TGameModeType AMode);

// The microphone count layout: 1, 2, 3, 4 or 6 in a normal game, up to 3 in a party.
std::string MicrophoneLayout(TGameModeType AMode);
// The party player count layout by the singer count; "" (no buttons) for other counts.
std::string PlayerCountLayout(int ASingers);
// One button per player on the names screen; "" for counts outside 1..6.
std::string NamesLayout(int APlayers);

// A player collection's place on the now-playing screen: three per row, one singer centred.
struct TSetupPoint {
  float X = 0;
  float Y = 0;
};
TSetupPoint NowPlayingPosition(int AIndex, int ASingers);
// "<translated round word> <round + 1>/<rounds>".
std::string NowPlayingRoundText(const std::string& ARoundWord, int ARound, int ARounds);

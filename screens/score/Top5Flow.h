#pragma once
// Where the top-five screen goes on, and the timing of its list entries, as pure functions.
#include <functional>
#include <optional>

#include "sing/GameMode.h"
#include "ui/display/ScreenId.h"

// The screen to fade to: the song selection or the jukebox after a normal song
// (by the sing screen's AScreenAfterQuit), the now-playing screen while a party has another
// round (ANextRound advances it), else the main menu; none for tournaments. Opened from the song
// menu, the list always returns to the song selection (and no round is advanced).
std::optional<TScreenId> Top5ContinueTarget(TGameModeType AMode, int AScreenAfterQuit, bool AFromSongMenu,
                                            const std::function<bool()>& ANextRound);

// Place AIndex's entry: its children's show delays and the list's show time, both from the values
// the theme gave (not from the last showing, so the time does not grow with every showing).
struct TTop5EntryTiming {
  float ChildDelay = 0;
  float ListShowTime = 0;
};
TTop5EntryTiming Top5EntryTiming(float AThemeChildDelay, float AThemeListShowTime, int AIndex);

/*
 * Pure helpers for the top-five screen: which screen continuing leads to, and staggered show
 * timings for the list's entries.
 */
#include "screens/score/Top5Flow.h"

std::optional<TScreenId> Top5ContinueTarget(TGameModeType AMode, int AScreenAfterQuit, bool AFromSongMenu,
                                            const std::function<bool()>& ANextRound) {
  if (AFromSongMenu) return TScreenId::Song;
  switch (AMode) {
    case gmModeNormal:
      return AScreenAfterQuit == 1 ? TScreenId::Jukebox : TScreenId::Song;
    case gmModeParty:
      // ANextRound is called only here, so a round is advanced only in party mode when the list
      // was not opened from the song menu. If it is unset, the result is the main menu.
      return ANextRound && ANextRound() ? TScreenId::NowPlaying : TScreenId::Main;
    case gmModeTournament:
      return std::nullopt;
  }
  return std::nullopt;
}

TTop5EntryTiming Top5EntryTiming(float AThemeChildDelay, float AThemeListShowTime, int AIndex) {
  // Each place adds 0.05 more; with theme delay 0.1, show time 0.3 and index 2, Step is 0.15,
  // giving 0.25 and 0.45.
  const float Step = static_cast<float>(AIndex + 1) * 0.05f;
  return {AThemeChildDelay + Step, AThemeListShowTime + Step};
}

#include "screens/score/Top5Flow.h"

std::string Top5ContinueTarget(TGameModeType AMode, int AScreenAfterQuit, bool AFromSongMenu,
                               const std::function<bool()>& ANextRound) {
  if (AFromSongMenu) return "screensong";
  switch (AMode) {
    case gmModeNormal:
      return AScreenAfterQuit == 1 ? "screenjukebox" : "screensong";
    case gmModeParty:
      return ANextRound && ANextRound() ? "screennowplaying" : "screenmain";
    default:
      return {};
  }
}

TTop5EntryTiming Top5EntryTiming(float AThemeChildDelay, float AThemeListShowTime, int AIndex) {
  const float Step = static_cast<float>(AIndex + 1) * 0.05f;
  return {AThemeChildDelay + Step, AThemeListShowTime + Step};
}

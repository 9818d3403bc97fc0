#include "screens/popup/PopupRules.h"

#include <algorithm>

std::string PopupModeName(TPopupMode AMode) {
  switch (AMode) {
    case pmQuit:
      return "pmQuit";
    case pmRestart:
      return "pmRestart";
    case pmOptionNotAvailable:
      return "pmOptionNotAvailable";
    case pmExitPartyMode:
      return "pmExitPartyMode";
    case pmSingMenu:
      return "pmSingMenu";
    case pmNoPixelShaderAvailable:
      return "pmNoPixelShaderAvailable";
    case pmQualityReduced:
      return "pmQualityReduced";
    case pmSaveFailed:
      return "pmSaveFailed";
  }
  return {};
}

int ClampPopupButtons(int ACount) { return std::clamp(ACount, 1, 3); }

std::vector<float> PopupButtonOffsets(int ACount) {
  const int Count = ClampPopupButtons(ACount);
  std::vector<float> Offsets;
  for (int I = 0; I < Count; ++I) Offsets.push_back(static_cast<float>((2 * I - (Count - 1)) * 65));
  return Offsets;
}

int PopupButtonStep(int AIndex, int ADelta, int ACount) {
  const int Target = AIndex + ADelta;
  return Target >= 0 && Target < ACount ? Target : AIndex;
}

std::string PopupButtonAction(TPopupMode AMode, int AButton) {
  if (AMode == pmQuit && AButton == 0) return "quit game";
  if (AMode == pmRestart && AButton == 0) return "restart game";
  if (AMode == pmSingMenu) {
    static const char* const Actions[] = {"unpause sing", "restart sing", "quit sing"};
    if (AButton >= 0 && AButton < 3) return Actions[AButton];
  }
  return {};
}

float FitTextSize(float ASize, float AWidth, float AAvailable) {
  if (!(AWidth > AAvailable) || !(AAvailable > 0)) return ASize;
  return ASize * AAvailable / AWidth;
}

std::string QualityNameKey(int AQuality) {
  static const char* const Keys[] = {"SING_OPTIONS_BASIC_VERY_LOW", "SING_OPTIONS_BASIC_LOW",
                                     "SING_OPTIONS_BASIC_MEDIUM", "SING_OPTIONS_BASIC_HIGH"};
  return AQuality >= 0 && AQuality < 4 ? Keys[AQuality] : "";
}

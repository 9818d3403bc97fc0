/*
 * Holds pure functions the popup uses: names of modes and actions for logs, the button count and
 * layout, stepping between buttons, what each button does, and label fitting.
 */
#include "screens/popup/PopupRules.h"

#include <algorithm>

// A value outside the listed cases yields an empty name.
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

// For example, 0 gives 1 and 5 gives 3.
int ClampPopupButtons(int ACount) { return std::clamp(ACount, 1, 3); }

std::vector<float> PopupButtonOffsets(int ACount) {
  const int Count = ClampPopupButtons(ACount);
  std::vector<float> Offsets;
  // The formula centres the row: 3 buttons give -130, 0 and 130, 2 give -65 and 65, and 1 gives 0.
  for (int I = 0; I < Count; ++I) Offsets.push_back(static_cast<float>((2 * I - (Count - 1)) * 65));
  return Offsets;
}

// Stepping never wraps. With AIndex 2, ADelta 1 and ACount 3, the target 3 is out of range, so 2
// is returned.
int PopupButtonStep(int AIndex, int ADelta, int ACount) {
  const int Target = AIndex + ADelta;
  return Target >= 0 && Target < ACount ? Target : AIndex;
}

std::string PopupActionName(TPopupAction AAction) {
  switch (AAction) {
    case TPopupAction::None:
      return {};
    case TPopupAction::QuitGame:
      return "quit game";
    case TPopupAction::RestartGame:
      return "restart game";
    case TPopupAction::RevertOptions:
      return "revert options";
    case TPopupAction::UnpauseSing:
      return "unpause sing";
    case TPopupAction::RestartSing:
      return "restart sing";
    case TPopupAction::QuitSing:
      return "quit sing";
    case TPopupAction::ExitPartyMode:
      return "exit party mode";
  }
  return {};
}

// These two are the ones TScreenPopup::ActionEnter runs through hooks as soon as the button is
// pressed.
bool PopupActionAtOnce(TPopupAction AAction) {
  return AAction == TPopupAction::RevertOptions || AAction == TPopupAction::ExitPartyMode;
}

// In yes/no modes button 0 is yes. For pmRestart, button 1 reverts the options instead of only
// closing.
TPopupAction PopupButtonAction(TPopupMode AMode, int AButton) {
  switch (AMode) {
    case pmQuit:
      return AButton == 0 ? TPopupAction::QuitGame : TPopupAction::None;
    case pmRestart:
      if (AButton == 0) return TPopupAction::RestartGame;
      return AButton == 1 ? TPopupAction::RevertOptions : TPopupAction::None;
    case pmExitPartyMode:
      return AButton == 0 ? TPopupAction::ExitPartyMode : TPopupAction::None;
    case pmSingMenu: {
      static const TPopupAction Actions[] = {TPopupAction::UnpauseSing, TPopupAction::RestartSing,
                                             TPopupAction::QuitSing};
      // Out-of-range buttons, including -1, act as None.
      return AButton >= 0 && AButton < 3 ? Actions[AButton] : TPopupAction::None;
    }
    case pmOptionNotAvailable:
    case pmNoPixelShaderAvailable:
    case pmQualityReduced:
    case pmSaveFailed:
      return TPopupAction::None;
  }
  return TPopupAction::None;
}

float FitTextSize(float ASize, float AWidth, float AAvailable) {
  // Written with negations, so a NaN width or available space keeps ASize. Because AWidth exceeds
  // a positive AAvailable, the division is never by zero.
  if (!(AWidth > AAvailable) || !(AAvailable > 0)) return ASize;
  // Example: size 20, width 200 and 100 available gives 10.
  return ASize * AAvailable / AWidth;
}

std::string QualityNameKey(int AQuality) {
  static const char* const Keys[] = {"SING_OPTIONS_BASIC_VERY_LOW", "SING_OPTIONS_BASIC_LOW",
                                     "SING_OPTIONS_BASIC_MEDIUM", "SING_OPTIONS_BASIC_HIGH"};
  // A level outside 0..3 gets an empty key.
  return AQuality >= 0 && AQuality < 4 ? Keys[AQuality] : "";
}

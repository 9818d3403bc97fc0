#pragma once
// The popup's pure rules: how many buttons it shows, where they sit and which one a key moves to.
#include <string>
#include <vector>

enum TPopupMode {
  pmQuit,
  pmRestart,
  pmOptionNotAvailable,
  pmExitPartyMode,
  pmSingMenu,
  pmNoPixelShaderAvailable,
  pmQualityReduced,
  pmSaveFailed
};

std::string PopupModeName(TPopupMode AMode);

// What a popup answer does. Every action has a handler (IPopupActions); a new one that lacks it
// does not compile (RunPopupAction switches over all of them).
enum class TPopupAction {
  None,
  QuitGame,
  RestartGame,
  RevertOptions,
  UnpauseSing,
  RestartSing,
  QuitSing,
  ExitPartyMode
};
// The action's name in the log ("quit game"); empty for None.
std::string PopupActionName(TPopupAction AAction);
// True for the actions that take effect when the button is pressed; the others run once the
// popup has finished hiding.
bool PopupActionAtOnce(TPopupAction AAction);

// 1..3 buttons whatever is asked.
int ClampPopupButtons(int ACount);
// The horizontal offsets of ACount (clamped) buttons, spread symmetrically 130 units apart.
std::vector<float> PopupButtonOffsets(int ACount);
// The button a step of ADelta (+1 next, -1 previous) selects from AIndex; AIndex when none.
int PopupButtonStep(int AIndex, int ADelta, int ACount);
// What button AButton of AMode does; None for a button that only closes the popup.
TPopupAction PopupButtonAction(TPopupMode AMode, int AButton);
// The text size at which a text printed AWidth wide at ASize fits AAvailable units: smaller
// for a text too wide, ASize otherwise.
float FitTextSize(float ASize, float AWidth, float AAvailable);
// The translation key of a quality level's name (0 very low … 3 high); empty for others.
std::string QualityNameKey(int AQuality);

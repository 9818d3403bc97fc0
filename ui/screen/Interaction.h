#pragma once
// The keyboard focus of a screen as pure rules over its list of interactions.
#include <functional>
#include <vector>

enum TInteractionType { itButton, itSelect, itText, itSongs, itSwitch };

// "itButton", ... as dumps and logs write them.
const char* InteractionTypeName(TInteractionType AType);

struct TInteract {
  TInteractionType Typ = itButton;
  int Num = 0;
  // The interaction each arrow key moves to; -1 none (the theme may also give 100..103, which
  // only some screens read).
  int KeyLeft = -1, KeyRight = -1, KeyUp = -1, KeyDown = -1;
};

inline bool ValidInteraction(const std::vector<TInteract>& AList, int AIndex) {
  return AIndex >= 0 && AIndex < static_cast<int>(AList.size());
}

// The interaction after (ADelta 1) or before (ADelta -1) ACurrent that ASelectable accepts,
// wrapping round. After one round without any, the focus stays at ACurrent.
int StepFocus(const std::vector<TInteract>& AList, int ACurrent, int ADelta,
              const std::function<bool(int AIndex)>& ASelectable);

// The target of arrow key AKey (0 left, 1 right, 2 up, 3 down) from ACurrent, or -1 when there
// is none or it names no interaction.
int KeyTarget(const std::vector<TInteract>& AList, int ACurrent, int AKey);

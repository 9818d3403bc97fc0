/*
 * Pure focus rules over a screen's interaction list: a type's name for dumps, a step to the next
 * entry that is accepted with wrap-around, and the resolution of an arrow key's stored target.
 */
#include "ui/screen/Interaction.h"

const char* InteractionTypeName(TInteractionType AType) {
  switch (AType) {
    case itButton:
      return "itButton";
    case itSelect:
      return "itSelect";
    case itText:
      return "itText";
    case itSongs:
      return "itSongs";
    case itSwitch:
      return "itSwitch";
  }
  // Reached only for values outside the enumeration, since every enumerator returns above.
  return "";
}

int StepFocus(const std::vector<TInteract>& AList, int ACurrent, int ADelta,
              const std::function<bool(int AIndex)>& ASelectable) {
  const int Count = static_cast<int>(AList.size());
  if (Count == 0) return ACurrent;
  // Without a focus the search starts before the first (or after the last) interaction.
  int Index = ValidInteraction(AList, ACurrent) ? ACurrent : (ADelta > 0 ? -1 : Count);
  // A search with no focus starts at -1 or at Count, so the first step lands on 0 or on Count-1.
  // At most Count entries are tried, so an entry that is never accepted cannot loop forever.
  for (int Step = 0; Step < Count; ++Step) {
    // The double modulo keeps negative steps in range. From 0 with ADelta -1 and Count 3: (-1 % 3
    // + 3) % 3 = 2.
    Index = ((Index + ADelta) % Count + Count) % Count;
    if (ASelectable(Index)) return Index;
  }
  return ACurrent;
}

int KeyTarget(const std::vector<TInteract>& AList, int ACurrent, int AKey) {
  if (!ValidInteraction(AList, ACurrent)) return -1;
  const TInteract& I = AList[static_cast<std::size_t>(ACurrent)];
  int Target = -1;
  switch (AKey) {
    case 0:
      Target = I.KeyLeft;
      break;
    case 1:
      Target = I.KeyRight;
      break;
    case 2:
      Target = I.KeyUp;
      break;
    case 3:
      Target = I.KeyDown;
      break;
    default:
      return -1;
  }
  // A stored target outside the list, such as 100..103, gives -1.
  return ValidInteraction(AList, Target) ? Target : -1;
}

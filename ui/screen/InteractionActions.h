#pragma once
// Binds a screen's interactions to what they do, by the theme record they were made from, so a
// theme that leaves out a button shifts no other button's action.
#include <optional>
#include <utility>
#include <vector>

template <typename TAction>
class TInteractionActions {
 public:
  void Bind(int AInteraction, TAction AAction) { FItems.emplace_back(AInteraction, AAction); }
  // The action of interaction AInteraction; none for an interaction without one.
  std::optional<TAction> At(int AInteraction) const {
    for (const auto& [Interaction, Action] : FItems)
      if (Interaction == AInteraction) return Action;
    return std::nullopt;
  }
  // The interaction bound to AAction; -1 when the theme has no button for it.
  int IndexOf(TAction AAction) const {
    for (const auto& [Interaction, Action] : FItems)
      if (Action == AAction) return Interaction;
    return -1;
  }

 private:
  std::vector<std::pair<int, TAction>> FItems;
};

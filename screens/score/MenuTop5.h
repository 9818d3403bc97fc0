#pragma once
// The top-five list: one entry per place, each built from the theme's "sample" entry.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "graphics/textures/TextureEntry.h"
#include "ui/element/Element.h"

struct TTop5Place {
  std::string Name;
  int Score = 0;
  // Shown in the place's box in place of its number; null keeps the box and the number.
  std::shared_ptr<const TTextureEntry> Avatar;
};

class TMenuTop5 : public TElement {
 public:
  // Rebuilds the entries for APlaces (at most five), scores with dots in Dynamic.
  void SetPlayersData(const std::vector<TTop5Place>& APlaces, bool ADynamic);
  int PlayersCount() const { return FPlayersCount; }

  void Initialize() override;

 private:
  int FPlayersCount = 0;
  // The list's show time as the theme gave it: each showing adds the entries' steps to this.
  float FThemeShowTime = 0;
  bool FHaveThemeShowTime = false;
};

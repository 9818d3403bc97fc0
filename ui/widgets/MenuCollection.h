#pragma once
// A group of record-mode statics and texts drawn together at the collection's offset.
#include <memory>
#include <vector>

#include "ui/theme/ThemeRecords.h"
#include "ui/widgets/MenuStatic.h"
#include "ui/widgets/MenuText.h"

class TMenuCollection {
 public:
  explicit TMenuCollection(const TThemeCollection& AThemeCollection);
  void Draw(float AX, float AY);
  // Statics whose colour is a theme colour take it again.
  void Recolor();

  TThemeCollection FThemeCollection;
  std::vector<std::unique_ptr<TMenuStatic>> Static;
  std::vector<std::unique_ptr<TMenuText>> Text;
};

#pragma once
// Song display, language, tabs, sorting and the debug overlay. A changed language waits for the
// restart question; changed display, sorting or tabs flag the song selection for a rebuild.
#include "screens/options/OptionsPage.h"

class TScreenOptionsGame : public TScreenOptionsPage {
 public:
  explicit TScreenOptionsGame(const TThemeElement* AThemeElement);

  bool RestartPending() const override;
  void ActionRevertChanges() override;
  void Leave() override;
  void ActionBack() { Leave(); }

  // The selects in the order they are added.
  static constexpr int FSelectSongDisplay = 0, FSelectLanguage = 1, FSelectTabs = 2, FSelectSorting = 3,
                       FSelectDebug = 4;
};

#pragma once
// The part every menu screen takes from its theme section: the background, the legend of keys
// and the screen's own statics and texts.
#include "ui/screen/Screen.h"
#include "ui/theme/Themes.h"

inline void AddThemeBasics(TScreen& AScreen, const TThemeBasic& ABasic) {
  AScreen.pBasic = &ABasic;
  AScreen.AddBackground(ABasic.Background);
  AScreen.CollectionLegend = AScreen.AddCollection(ABasic.CollectionLegend);
  for (const TThemeStatic& S : ABasic.Static) AScreen.AddStatic(S);
  for (const TThemeText& T : ABasic.Text) AScreen.AddText(T);
}

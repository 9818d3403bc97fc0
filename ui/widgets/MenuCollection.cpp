/*
 * Builds record-mode statics and texts from a theme collection and draws them at the collection's
 * offset, statics before texts.
 */
#include "ui/widgets/MenuCollection.h"

#include "ui/element/Element.h"
#include "ui/widgets/WidgetBackend.h"

TMenuCollection::TMenuCollection(const TThemeCollection& AThemeCollection) : FThemeCollection(AThemeCollection) {
  for (const TThemeStatic& S : FThemeCollection.Static) Static.push_back(std::make_unique<TMenuStatic>(S));
  for (const TThemeText& T : FThemeCollection.Text) Text.push_back(std::make_unique<TMenuText>(T));
}

void TMenuCollection::Draw(float AX, float AY) {
  const TThemeCollection& C = FThemeCollection;
  if (!C.Visible) return;
  const float X = AX + C.X + C.XS / ElementScreen().ScreenAspectW, Y = AY + C.Y;
  for (auto& S : Static) S->ViewOld(X, Y);
  for (auto& T : Text) T->ViewOld(X, Y);
}

void TMenuCollection::Recolor() {
  for (auto& S : Static) {
    TThemeStatic& T = S->FThemeStatic;
    // Only statics for which ReadThemeColour returns true are recoloured.
    if (ReadThemeColour(T.Color, T.ColR, T.ColG, T.ColB)) S->RecolorOld();
  }
}

/*
 * Keeps a card's bar statics in step with its singer's bar: Recolor reloads the colours of statics
 * 0..5, and ApplyBarGeometry turns the fill position into the body's and cap's heights, places and
 * cap texture cut through ScoreBarGeometry.
 */
#include "screens/score/MenuScore.h"

#include "ui/widgets/MenuCollection.h"
#include "ui/widgets/MenuStatic.h"

void TMenuScore::Recolor() {
  if (!FCollection) return;
  // A card with fewer than six statics recolours only the ones it has.
  for (std::size_t I = 0; I < FCollection->Static.size() && I < 6; ++I) FCollection->Static[I]->RecolorReload();
}

bool TMenuScore::ApplyBarGeometry() {
  if (!FCollection || FCollection->Static.size() < 6) return false;
  const TDrawObject& Frame = FCollection->Static[2]->FDrawObject;
  const float H3 = FCollection->Static[3]->FDrawObject.H;
  TMenuStatic& Body = *FCollection->Static[4];
  TMenuStatic& Cap = *FCollection->Static[5];
  // The cap's theme texture rows are passed, not its draw object's, because the draw object's rows
  // are overwritten below and would otherwise be cut again at each step.
  const TBarGeometry G =
      ScoreBarGeometry(FBar.Position, Frame.Y, Frame.H, H3, Cap.FThemeStatic.TexY1, Cap.FThemeStatic.TexY2);
  Body.FThemeStatic.Visible = G.BodyVisible;
  Body.FDrawObject.H = G.BodyH;
  Body.FDrawObject.Y = G.BodyY;
  Cap.FDrawObject.H = G.CapH;
  Cap.FDrawObject.Y = G.CapY;
  Cap.FDrawObject.TexY1 = G.CapTexY1;
  Cap.FDrawObject.TexY2 = G.CapTexY2;
  return true;
}

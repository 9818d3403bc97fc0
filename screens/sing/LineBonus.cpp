/*
 * Animates and draws one singer's rating popup. Model lowers its alpha by one unit per 1.5 seconds
 * and moves it from StartX/StartY towards TargetX/TargetY. Look turns that state into a box quad
 * and a text place, and View measures the text and draws both.
 */
#include "screens/sing/LineBonus.h"

#include <cmath>

#include "graphics/text/Text.h"
#include "graphics/textures/BasicTextures.h"

void TMenuLineBonus::Model(float ATimeSkip) {
  Color.A -= ATimeSkip / 1.5f;
  if (Color.A > 0) {
    // Each step moves the same share of the distance as the alpha loses, so a popup starting at
    // alpha 1 reaches its target as it vanishes.
    PosX += ATimeSkip / 1.5f * (TargetX - StartX);
    PosY += ATimeSkip / 1.5f * (TargetY - StartY);
  } else {
    Visible = false;
  }
}

TMenuLineBonus::TLook TMenuLineBonus::Look(float ATextWidth) const {
  TLook L;
  if (!(Color.A > 0)) return L;
  L.Visible = true;
  // Texts wider than 88 widen the box leftwards only: width 120 puts its left edge 32 left of
  // PosX.
  const float C = ATextWidth > 88 ? ATextWidth - 88 : 0;
  // The square root keeps the box readable longer: alpha 0.25 draws at 0.5.
  const float A = std::sqrt(Color.A);
  L.Box = MakeQuad(LineBonusTex.get(), PosX - C, PosY, PosX + 100, PosY + 50, TRGB{Color.R, Color.G, Color.B}, A);
  // Skips 1/32 of the texture at each side.
  L.Box.U0 = 0.03125f;
  L.Box.U1 = 0.96875f;
  L.TextX = (PosX - C + PosX + 100) / 2;
  L.TextY = PosY + 12;
  L.TextAlpha = A;
  return L;
}

void TMenuLineBonus::View() const {
  if (!Visible || !(Color.A > 0)) return;
  float Width = 0;
  if (::Text) {
    ::Text->SetFont(2);
    ::Text->SetSize(7);
    ::Text->SetItalic(false);
    ::Text->SetScaleWidth(1);
    Width = ::Text->GetWidth(Text);
  }
  const TLook L = Look(Width);
  SendQuads({L.Box});
  if (!::Text) return;
  ::Text->SetAlign(1);
  ::Text->SetColor(TRGBA{1, 1, 1, L.TextAlpha});
  ::Text->SetPosition(L.TextX, L.TextY);
  ::Text->Print(Text);
  ::Text->SetAlign(0);
}

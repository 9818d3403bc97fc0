#pragma once
// The rating popup of one singer: rises from above the lane and fades out after a line end.
#include <string>
#include <vector>

#include "graphics/colors/ColorTypes.h"
#include "screens/sing/LaneQuads.h"

class TMenuLineBonus {
 public:
  void Model(float ATimeSkip);
  // The box of this frame (widened leftwards for long texts) and where its text goes.
  struct TLook {
    bool Visible = false;
    TLaneQuad Box;
    float TextX = 0, TextY = 0;  // centre of the text's top
    float TextAlpha = 0;
  };
  // ATextWidth is the text's printed width in font 2, size 7.
  TLook Look(float ATextWidth) const;
  void View() const;

  float PosX = 0, PosY = 0;
  bool Visible = false;
  std::string Text;
  TRGBA Color{1, 1, 1, 0};
  float TargetX = 0, TargetY = 0, StartX = 0, StartY = 0;
};

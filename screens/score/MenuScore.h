#pragma once
// One singer's score bar on its card: the fill grows towards the target and the card's bar body
// and cap follow it.
#include "screens/score/ScoreMath.h"

class TMenuCollection;

class TMenuScore {
 public:
  explicit TMenuScore(int APlayerNum = 0) : FPlayerNum(APlayerNum) {}

  float BarPosition() const { return FBar.Position; }
  float BarPositionLast() const { return FBar.PositionLast; }
  float BarTarget() const { return FBar.Target; }
  void SetBarTarget(float AValue) { FBar.SetTarget(AValue); }
  int PlayerNum() const { return FPlayerNum; }
  // The number is fixed when the bar is made.
  void SetPlayerNum(int) {}

  void Model(float ATimeSkip) { FBar.Model(ATimeSkip); }
  // The card's statics 0..5 take their colours again (after their hues were set).
  void Recolor();
  // The body (static 4) and cap (static 5) from the fill and the frame (static 2) and cap
  // template (static 3); false when the card has too few statics.
  bool ApplyBarGeometry();

  TMenuCollection* FCollection = nullptr;  // the card, owned by the cards list

 private:
  TScoreBar FBar;
  int FPlayerNum = 0;
};

/*
 * Turns show, select and deselect into key frame requests. The base animator reads the element's
 * timings and type names through OnGetElementData and passes each request to
 * OnAddAnimationKeyFrame, doing nothing when either callback is unset. The popup marker animator
 * ignores element data and uses fixed types with a 0.15 s fade.
 */
#include "ui/animation/Animator.h"

void TAnimator::Add(float ADelay, float ATime, const std::string& AType, const std::string& AEvent) const {
  if (OnAddAnimationKeyFrame) OnAddAnimationKeyFrame(ADelay, ATime, AType, AEvent);
}

void TAnimator::Show() {
  if (!OnGetElementData) return;
  const TElementData& Data = OnGetElementData();
  Add(Data.ShowAnimationDelay, Data.ShowAnimationTime, Data.ShowAnimationType, "show");
  // An element that is already selected queues its select frame right after showing, with a
  // near-zero length, so it jumps to the selected look instead of animating into it.
  if (Data.Selected) Add(Data.SelectAnimationDelay, 0.001f, Data.SelectAnimationType, "select");
}

void TAnimator::Select() {
  if (!OnGetElementData) return;
  const TElementData& Data = OnGetElementData();
  Add(Data.SelectAnimationDelay, Data.SelectAnimationTime, Data.SelectAnimationType, "select");
}

void TAnimator::Deselect() {
  if (!OnGetElementData) return;
  const TElementData& Data = OnGetElementData();
  // Deselect reuses the select delay and time but takes the show type, bringing the element back
  // to its shown look.
  Add(Data.SelectAnimationDelay, Data.SelectAnimationTime, Data.ShowAnimationType, "deselect");
}

void TAnimatorPopupStaticSelected::Show() { Add(0, 0, "hidden", "select"); }
void TAnimatorPopupStaticSelected::Select() { Add(0, 0.15f, "fade 0 to 1", "select"); }
void TAnimatorPopupStaticSelected::Deselect() { Add(0, 0.15f, "fade 1 to 0", "deselect"); }

std::unique_ptr<TAnimator> CreateAnimator(const std::string& AName) {
  if (AName == "popupstaticselected") return std::make_unique<TAnimatorPopupStaticSelected>();
  return std::make_unique<TAnimatorDefault>();
}

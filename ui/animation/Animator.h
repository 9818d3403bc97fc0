#pragma once
// Animators decide which key frames an element queues when it is shown, selected or deselected.
#include <functional>
#include <memory>
#include <string>

#include "ui/element/ElementData.h"

class TAnimator {
 public:
  using TAddKeyFrame = std::function<void(float AnimationDelay, float AnimationTime, const std::string& AnimationType,
                                          const std::string& AnimationEvent)>;
  using TGetElementData = std::function<const TElementData&()>;

  virtual ~TAnimator() = default;
  virtual void Show();
  virtual void Select();
  virtual void Deselect();

  TAddKeyFrame OnAddAnimationKeyFrame;
  TGetElementData OnGetElementData;

 protected:
  void Add(float ADelay, float ATime, const std::string& AType, const std::string& AEvent) const;
};

class TAnimatorDefault : public TAnimator {};

// A popup's selection marker: hidden when shown, fades in and out on selection.
class TAnimatorPopupStaticSelected : public TAnimator {
 public:
  void Show() override;
  void Select() override;
  void Deselect() override;
};

// "popupstaticselected" gives the popup animator, any other name the default one.
std::unique_ptr<TAnimator> CreateAnimator(const std::string& AName);

#pragma once
// One node of the menu's element tree. The display is the root, screens its children, widgets
// below them. An element models its key frames once a frame, draws itself and then its children,
// and reacts to show/hide, hover, select and press through its overridable "self" steps.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/animation/Animator.h"
#include "ui/animation/KeyFrame.h"
#include "ui/element/ElementData.h"

class TThemeElement;

// Where elements draw; tests install a recorder, the game the OpenGL one.
class IElementCanvas {
 public:
  virtual ~IElementCanvas() = default;
  virtual void Rect(float AX, float AY, float AW, float AH, float AR, float AG, float AB) = 0;
};
// nullptr restores the OpenGL canvas.
void SetElementCanvas(IElementCanvas* ACanvas);
IElementCanvas& ElementCanvas();

// The display's figures that elements need (set by the display; 4:3 single monitor by default).
struct TElementScreen {
  float ScreenAspectW = 1;
  TMouseScreen Mouse;
};
TElementScreen& ElementScreen();

class TElement {
 public:
  TElement();
  virtual ~TElement();
  TElement(const TElement&) = delete;
  TElement& operator=(const TElement&) = delete;

  // Virtual construction steps (the factory calls them after making the right class).
  virtual void CreateFromTheme(const std::string& ASectionName, const std::string& AParentFullName);
  virtual void CreateFromElementData(const TElementData& AElementData);
  virtual void Initialize() {}

  virtual bool Model(float ATimeSkip);
  virtual void View(float AX, float AY);
  virtual void Show(bool AFast);
  virtual void ShowFinish();
  virtual void Hide(bool AFast);
  virtual void SetVisible(bool AVisible, bool AFast);
  virtual void Deselect();
  virtual void Recolor();
  virtual bool ParseKeyboard(unsigned APressedKey, unsigned char AScanCode, bool APressedDown);
  virtual bool ParseMouse(int AAction, int AX, int AY);
  virtual bool ParseMouseRightClick();
  virtual TRecS DisplayRect() const;

  void CreateSelf(const std::string& ASectionName, const std::string& AParentFullName);
  void CreateChildren();
  void CreateChild(const std::string& ASectionName);

  void AddElement(std::unique_ptr<TElement> AElement);
  void RemoveElement(int AElementNum);
  void RemoveElementByType(const std::string& ATyp);
  void RemoveElementByName(const std::string& AName);
  void RemoveAllElements();
  // The animator follows ElementData.Animator.
  void Refresh();
  void Hover();
  void Unhover();
  void Select();
  void Press();
  void Unpress();
  void Enable();
  void Disable();
  TElement* GetElement(const std::string& AElementName) const;
  bool IsChildSelected(const std::string& AChildName) const;
  std::string GetSelectedChildName() const;
  void SelectChild(const std::string& AChildName);
  void SelectFirstChild();
  std::string DebugElementsString() const;
  void DebugElements() const;

  // Queues a key frame (AnimationEvent is reported to the matching finish step when it completes).
  void AddAnimationKeyFrame(const std::string& AnimationType, const std::string& AnimationEvent, float AnimationTime,
                            float AnimationDelay);
  // The child under (AX, AY) in render units with the greatest Z, or nullptr.
  TElement* ElementAt(float AX, float AY) const;
  void SetAnimationState(int AState);

  std::size_t ChildCount() const { return FElements.size(); }
  TElement* Child(std::size_t AIndex) const { return FElements[AIndex].get(); }
  const TKeyFrameQueue& Animations() const { return FAnimations; }
  const TAnimator& Animator() const { return *FAnimator; }

  TElementData ElementData;
  TElementData ElementDataOrig;
  const TThemeElement* ThemeElement = nullptr;
  std::function<void()> OnExit;
  // Told of every finish event this element reports (after its finish step ran).
  std::function<void(const std::string&)> OnAnimationFinished;

 protected:
  virtual bool ModelSelf(float ATimeSkip);
  virtual void ViewSelf(float AX, float AY);
  virtual void ViewChildren(float AX, float AY);
  virtual void ShowSelf(bool AFast);
  virtual void ShowSelfFinish();
  virtual void HideSelf(bool AFast);
  virtual void HideSelfFinish();
  virtual void HoverSelf();
  virtual void HoverSelfFinish() {}
  virtual void UnhoverSelf();
  virtual void UnhoverSelfFinish() {}
  virtual void SelectSelf();
  virtual void SelectSelfFinish() {}
  virtual void DeselectSelf();
  virtual void DeselectSelfFinish() {}
  virtual void PressSelf();
  virtual void UnpressSelf();
  virtual void RecolorSelf();

  void ModelAnimations(float ATimeSkip);

 private:
  void FinishEvent(const std::string& AEvent);
  void DeselectOtherChildren(const TElement* AKeep);
  // Calls AStep on every child by index. Children removed meanwhile are freed after the
  // outermost walk, so a finish handler may rebuild the children it is called from.
  template <typename TStep>
  void ForEachChild(TStep AStep) const;
  void CollectRemoved() const;

  std::unique_ptr<TAnimator> FAnimator;
  TKeyFrameQueue FAnimations;
  std::function<void(const std::string&)> FOnFinish;
  mutable std::vector<std::unique_ptr<TElement>> FElements;
  mutable int FWalking = 0;
  mutable std::vector<std::unique_ptr<TElement>> FRemoved;
};

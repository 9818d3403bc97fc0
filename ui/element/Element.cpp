/*
 * Implements the element tree. Elements are built from theme sections, with children found by
 * numbered section names, and the depth and total count are capped. Once a frame each element runs
 * Model and then View on itself and then on its children. Show, hide, hover and select queue key
 * frames whose finish events come back through FinishEvent to the matching finish step. Child
 * walks go through ForEachChild, which defers freeing removed children until the outermost walk
 * ends.
 */
#include "ui/element/Element.h"

#include <algorithm>
#include <sstream>

#include "app/IniIndex.h"
#include "app/Log.h"
#include "app/MessageBox.h"
#include "app/Profiler.h"
#include "graphics/colors/Colors.h"
#include "graphics/draw/DrawObject.h"
#include "ui/element/ElementFactory.h"

namespace {

// Forwards each rectangle to DrawRect unchanged.
class TOpenGLCanvas : public IElementCanvas {
 public:
  void Rect(float AX, float AY, float AW, float AH, float AR, float AG, float AB) override {
    DrawRect(AX, AY, AW, AH, AR, AG, AB);
  }
};

// Holds the installed canvas. ElementCanvas falls back to the OpenGL one while this is null.
IElementCanvas*& CanvasSlot() {
  static IElementCanvas* Canvas = nullptr;
  return Canvas;
}

// Section names of children nest by appending numbers; a theme whose names loop must not
// recurse without end.
constexpr int MaxCreateDepth = 32;
// This is the depth of nested CreateChildren calls during the current creation.
int CreateDepth = 0;
// Children may share sections through their FullName: one creation makes at most this many.
constexpr int MaxCreated = 10000;
// This is the budget left for the current top-level creation; CreateChildren resets it only at
// depth 0.
int CreatedLeft = 0;

}  // namespace

void SetElementCanvas(IElementCanvas* ACanvas) { CanvasSlot() = ACanvas; }

IElementCanvas& ElementCanvas() {
  static TOpenGLCanvas OpenGL;
  return CanvasSlot() ? *CanvasSlot() : OpenGL;
}

// There is one shared instance for all elements.
TElementScreen& ElementScreen() {
  static TElementScreen Screen;
  return Screen;
}

// ElementData is declared before ElementDataOrig, so the copy sees the bare data. FOnFinish
// captures this, which is one reason copying is deleted.
TElement::TElement() : ElementData(BareElementData()), ElementDataOrig(ElementData) {
  FOnFinish = [this](const std::string& AEvent) { FinishEvent(AEvent); };
  Refresh();
}

TElement::~TElement() = default;

template <typename TStep>
void TElement::ForEachChild(TStep AStep) const {
  // The size is re-read on each pass, so children added during the walk are visited too. Null
  // slots left by removals are skipped.
  ++FWalking;
  for (std::size_t I = 0; I < FElements.size(); ++I)
    if (FElements[I]) AStep(*FElements[I]);
  --FWalking;
  // Only the outermost walk compacts, so the indexes of walks further up the stack stay valid.
  if (FWalking == 0) CollectRemoved();
}

void TElement::CollectRemoved() const {
  // Null slots are erased before FRemoved is cleared. Clearing it is what destroys the removed
  // children.
  if (FRemoved.empty() && std::none_of(FElements.begin(), FElements.end(), [](const auto& E) { return !E; })) return;
  std::erase_if(FElements, [](const auto& E) { return !E; });
  FRemoved.clear();
}

void TElement::CreateFromTheme(const std::string& ASectionName, const std::string& AParentFullName) {
  Profiler().Event("Element.CreateFromTheme", petBegin);
  ElementData = BareElementData();
  ElementDataOrig = ElementData;
  // Refresh must follow CreateSelf so the animator matches the Animator name just read from the
  // theme.
  CreateSelf(ASectionName, AParentFullName);
  Refresh();
  Initialize();
  CreateChildren();
  Profiler().Event("Element.CreateFromTheme", petEnd);
}

void TElement::CreateFromElementData(const TElementData& AElementData) {
  Profiler().Event("Element.CreateFromElementData", petBegin);
  // This replaces both copies but does not rebuild the animator or create children; call Refresh
  // if the Animator name changed.
  ElementData = AElementData;
  ElementDataOrig = AElementData;
  Initialize();
  Profiler().Event("Element.CreateFromElementData", petEnd);
}

void TElement::CreateSelf(const std::string& ASectionName, const std::string& AParentFullName) {
  (void)AParentFullName;
  // Without a reader the data stays as it is; CreateFromTheme has just reset it to the bare
  // defaults.
  if (!TElementFactory::SectionReader) return;
  ElementData = TElementFactory::SectionReader(ASectionName);
  ElementDataOrig = ElementData;
}

void TElement::CreateChildren() {
  if (CreateDepth >= MaxCreateDepth) {
    Log.Error("TElement.CreateChildren: children nested too deep, stopped at " + ElementData.SectionName);
    return;
  }
  Profiler().Event("Element.CreateChildren", petBegin);
  if (CreateDepth == 0) CreatedLeft = MaxCreated;
  ++CreateDepth;
  // Child sections are FullName plus 1 to 100: "MainButton" tries "MainButton1" to
  // "MainButton100". A gap does not stop the search. Each child's own creation recurses through
  // here one level deeper.
  for (int N = 1; N <= 100; ++N) CreateChild(ElementData.FullName + std::to_string(N));
  --CreateDepth;
  Profiler().Event("Element.CreateChildren", petEnd);
}

void TElement::CreateChild(const std::string& ASectionName) {
  // A section whose read gives an empty Name is taken as absent. The factory reads the section
  // again when it builds the child.
  if (!TElementFactory::SectionReader || TElementFactory::SectionReader(ASectionName).Name.empty()) return;
  // The post-decrement means that, starting from 10000, the 10000th child passes with CreatedLeft
  // at 1 and the 10001st is refused.
  if (CreatedLeft-- <= 0) {
    Log.Error("TElement.CreateChild: too many elements, stopped at " + ASectionName);
    return;
  }
  std::unique_ptr<TElement> Child = TElementFactory::CreateElementFromTheme(ASectionName, ElementData.FullName);
  // The reference is taken first because Child is empty after the move.
  TElement& Added = *Child;
  AddElement(std::move(Child));
  // Initialize runs once the child is in the tree.
  Added.Initialize();
}

void TElement::AddElement(std::unique_ptr<TElement> AElement) {
  if (AElement) FElements.push_back(std::move(AElement));
}

void TElement::RemoveElement(int AElementNum) {
  // An index out of range is ignored.
  if (AElementNum < 0 || static_cast<std::size_t>(AElementNum) >= FElements.size()) return;
  auto Slot = FElements.begin() + AElementNum;
  // During a walk the element stays alive in FRemoved and leaves a null slot behind.
  if (FWalking > 0) {
    // Freed after the walk; the slot stays so the walk's indexes stay valid.
    FRemoved.push_back(std::move(*Slot));
    return;
  }
  FElements.erase(Slot);
}

void TElement::RemoveElementByType(const std::string& ATyp) {
  // Going backwards keeps unvisited indexes valid when RemoveElement erases. Every child whose Typ
  // matches exactly is removed.
  for (int I = static_cast<int>(FElements.size()) - 1; I >= 0; --I)
    if (FElements[static_cast<std::size_t>(I)] && FElements[static_cast<std::size_t>(I)]->ElementData.Typ == ATyp)
      RemoveElement(I);
}

void TElement::RemoveElementByName(const std::string& AName) {
  // Only the matching child with the highest index is removed. The name must match exactly, unlike
  // GetElement.
  for (int I = static_cast<int>(FElements.size()) - 1; I >= 0; --I)
    if (FElements[static_cast<std::size_t>(I)] && FElements[static_cast<std::size_t>(I)]->ElementData.Name == AName) {
      RemoveElement(I);
      return;
    }
}

void TElement::RemoveAllElements() {
  for (int I = static_cast<int>(FElements.size()) - 1; I >= 0; --I) RemoveElement(I);
}

void TElement::Refresh() {
  // The animator's callback order (delay, time, type, event) is reordered here to
  // AddAnimationKeyFrame's order. OnGetElementData hands out the live data, not a copy.
  FAnimator = CreateAnimator(ElementData.Animator);
  FAnimator->OnAddAnimationKeyFrame = [this](float ADelay, float ATime, const std::string& AType,
                                             const std::string& AEvent) {
    AddAnimationKeyFrame(AType, AEvent, ATime, ADelay);
  };
  FAnimator->OnGetElementData = [this]() -> const TElementData& { return ElementData; };
}

bool TElement::Model(float ATimeSkip) {
  // The parent moves first, then its children; the result is always true.
  ModelSelf(ATimeSkip);
  ForEachChild([ATimeSkip](TElement& AChild) { AChild.Model(ATimeSkip); });
  return true;
}

bool TElement::ModelSelf(float ATimeSkip) {
  ElementData.AnimationTimer += ATimeSkip;
  ModelAnimations(ATimeSkip);
  return true;
}

// FOnFinish routes each finished key frame's event to FinishEvent.
void TElement::ModelAnimations(float ATimeSkip) { FAnimations.Model(ATimeSkip, ElementData, FOnFinish); }

void TElement::FinishEvent(const std::string& AEvent) {
  // Any other event name reaches only OnAnimationFinished.
  if (AEvent == "show")
    ShowSelfFinish();
  else if (AEvent == "hide")
    HideSelfFinish();
  else if (AEvent == "hover")
    HoverSelfFinish();
  else if (AEvent == "unhover")
    UnhoverSelfFinish();
  else if (AEvent == "select")
    SelectSelfFinish();
  else if (AEvent == "deselect")
    DeselectSelfFinish();
  if (OnAnimationFinished) OnAnimationFinished(AEvent);
}

void TElement::View(float AX, float AY) {
  // An invisible element hides its whole subtree.
  if (!ElementData.Visible) return;
  ViewSelf(AX, AY);
  ViewChildren(AX, AY);
}

void TElement::ViewSelf(float AX, float AY) {
  (void)AX;
  (void)AY;
  // The base element draws a plain rectangle at its own X and Y; the offset passed in is not used
  // here.
  ElementCanvas().Rect(ElementData.X, ElementData.Y, ElementData.W, ElementData.H, ElementData.ColR, ElementData.ColG,
                       ElementData.ColB);
}

void TElement::ViewChildren(float AX, float AY) {
  // Example: AX 0, X 100, XS 40 and ScreenAspectW 2 give the children an X of 120. Y has no scaled
  // part.
  const float X = AX + ElementData.X + ElementData.XS / ElementScreen().ScreenAspectW;
  const float Y = AY + ElementData.Y;
  ForEachChild([X, Y](TElement& AChild) { AChild.View(X, Y); });
}

void TElement::Show(bool AFast) {
  Profiler().Event3("TElement.Show", pMenu, ptMenu, petEvent, 0, ElementData.Name);
  // A hide still queued would end hidden and disabled after this show: it is dropped, and an
  // element already fading out is shown again.
  const TDropped Dropped = FAnimations.DropEvent("hide");
  // HideSelf disabled the element, so dropping a hide must enable it again.
  if (Dropped != drNone) Enable();
  // Children follow the parent, unlike Hide, which does its children first.
  if (!ElementData.Visible || Dropped == drStarted) ShowSelf(AFast);
  ForEachChild([AFast](TElement& AChild) { AChild.Show(AFast); });
}

void TElement::ShowSelf(bool AFast) {
  // A show shorter than 0.01 seconds finishes at once.
  if (AFast || ElementData.ShowAnimationTime < 0.01f) {
    ShowSelfFinish();
    return;
  }
  // The start look comes from the hide type, so the show animates out of the look the hide would
  // end in.
  const std::string& Type = ElementData.HideAnimationType;
  if (Type == "fade" || Type == "fade & slide up & down") ElementData.Alpha = 0;
  if (Type == "slide up & down" || Type == "fade & slide up & down") {
    // Example: Y 100 and H 40 become Y 120 and H 0, a line at the middle that the show opens out.
    ElementData.Y += ElementData.H / 2;
    ElementData.H = 0;
  }
  // Key frames queued from now on (hover, select) end in the shown look, not the hidden one
  // the theme may have built the element with.
  ElementDataOrig.Visible = true;
  FAnimator->Show();
}

void TElement::ShowSelfFinish() {
  ElementData.Visible = true;
  // Setting both copies makes later key frames rest in the shown state. Enable recurses into the
  // children.
  ElementDataOrig.Visible = true;
  Enable();
}

void TElement::ShowFinish() {
  Profiler().Event3("TElement.ShowFinish", pMenu, ptMenu, petEvent, 0, ElementData.Name);
  ShowSelfFinish();
}

void TElement::Hide(bool AFast) {
  Profiler().Event3("TElement.Hide", pMenu, ptMenu, petEvent, 0, ElementData.Name);
  // Children are hidden first, and the parent is hidden only while it is visible.
  ForEachChild([AFast](TElement& AChild) { AChild.Hide(AFast); });
  if (ElementData.Visible) HideSelf(AFast);
}

void TElement::HideSelf(bool AFast) {
  // Input stops at once, even while the hide animation plays.
  Disable();
  if (AFast) {
    HideSelfFinish();
    return;
  }
  // The "hide" event calls HideSelfFinish when this key frame ends.
  AddAnimationKeyFrame(ElementData.HideAnimationType, "hide", ElementData.HideAnimationTime,
                       ElementData.HideAnimationDelay);
}

void TElement::HideSelfFinish() {
  ElementData.Visible = false;
  ElementDataOrig.Visible = false;
}

void TElement::SetVisible(bool AVisible, bool AFast) {
  if (AVisible)
    Show(AFast);
  else
    Hide(AFast);
}

void TElement::Hover() {
  // The flags guard only this element; the children are always visited and check their own flags.
  if (ElementData.Hoverable && !ElementData.Hovered) HoverSelf();
  ForEachChild([](TElement& AChild) { AChild.Hover(); });
}

void TElement::Unhover() {
  if (ElementData.Hoverable && ElementData.Hovered) UnhoverSelf();
  ForEachChild([](TElement& AChild) { AChild.Unhover(); });
}

void TElement::HoverSelf() {
  ElementData.Hovered = true;
  AddAnimationKeyFrame(ElementData.HoverAnimationType, "hover", ElementData.HoverAnimationTime,
                       ElementData.HoverAnimationDelay);
}

void TElement::UnhoverSelf() {
  ElementData.Hovered = false;
  // Unhover returns to the show type's look, with the hover timing.
  AddAnimationKeyFrame(ElementData.ShowAnimationType, "unhover", ElementData.HoverAnimationTime,
                       ElementData.HoverAnimationDelay);
}

void TElement::Select() {
  if (ElementData.Selectable && !ElementData.Selected) SelectSelf();
  ForEachChild([](TElement& AChild) { AChild.Select(); });
}

void TElement::Deselect() {
  if (ElementData.Selectable && ElementData.Selected) DeselectSelf();
  ForEachChild([](TElement& AChild) { AChild.Deselect(); });
}

void TElement::SelectSelf() {
  ElementData.Selected = true;
  FAnimator->Select();
}

void TElement::DeselectSelf() {
  ElementData.Selected = false;
  FAnimator->Deselect();
}

// Nothing in the game presses elements yet; pressable ones take the pressed state so that a
// pressing widget only needs to call these.
void TElement::Press() {
  // The flags guard only this element; the children are always visited.
  if (ElementData.Pressable && !ElementData.Pressed) PressSelf();
  ForEachChild([](TElement& AChild) { AChild.Press(); });
}

void TElement::Unpress() {
  if (ElementData.Pressable && ElementData.Pressed) UnpressSelf();
  ForEachChild([](TElement& AChild) { AChild.Unpress(); });
}

void TElement::PressSelf() {
  ElementData.Pressed = true;
  SetAnimationState(11);
}

void TElement::UnpressSelf() {
  ElementData.Pressed = false;
  SetAnimationState(8);
}

void TElement::SetAnimationState(int AState) {
  // The state is clamped to 0 to 127, so 200 gives 127 and -3 gives 0. The timer and progress
  // restart from zero.
  ElementData.AnimationState = std::clamp(AState, 0, 127);
  ElementData.AnimationTimer = 0;
  ElementData.AnimationProgress = 0;
}

void TElement::Enable() {
  ElementData.Enabled = true;
  ForEachChild([](TElement& AChild) { AChild.Enable(); });
}

void TElement::Disable() {
  ElementData.Enabled = false;
  ForEachChild([](TElement& AChild) { AChild.Disable(); });
}

void TElement::Recolor() {
  RecolorSelf();
  ForEachChild([](TElement& AChild) { AChild.Recolor(); });
}

void TElement::RecolorSelf() {
  // Only theme colour names are resolved, and only once the global Colors exists. Otherwise the
  // current colour values stay.
  if (!Colors || !TColors::IsThemeColor(ElementData.Color)) return;
  const TRGB RGB = Colors->GetColor(ElementData.Color);
  // The rest data takes the new colour too, or the next animation would fade back to the old one.
  for (TElementData* Data : {&ElementData, &ElementDataOrig}) {
    Data->ColR = RGB.R;
    Data->ColG = RGB.G;
    Data->ColB = RGB.B;
  }
}

TElement* TElement::GetElement(const std::string& AElementName) const {
  for (const auto& Child : FElements)
    if (Child && SameIniName(Child->ElementData.Name, AElementName)) return Child.get();
  return nullptr;
}

bool TElement::IsChildSelected(const std::string& AChildName) const {
  const TElement* Child = GetElement(AChildName);
  return Child && Child->ElementData.Selected;
}

std::string TElement::GetSelectedChildName() const {
  std::string Name;
  for (const auto& Child : FElements)
    if (Child && Child->ElementData.Selected) Name = Child->ElementData.Name;
  return Name;
}

void TElement::DeselectOtherChildren(const TElement* AKeep) {
  // By identity: a sibling whose name differs only in letter case is another element.
  ForEachChild([AKeep](TElement& AChild) {
    if (&AChild != AKeep) AChild.Deselect();
  });
}

void TElement::SelectChild(const std::string& AChildName) {
  TElement* Child = GetElement(AChildName);
  // Nothing happens for a missing child, one that is not selectable or one already selected.
  if (!Child || !Child->ElementData.Selectable || Child->ElementData.Selected) return;
  DeselectOtherChildren(Child);
  // Select also selects the child's own selectable children.
  Child->Select();
}

void TElement::SelectFirstChild() {
  for (const auto& Child : FElements)
    if (Child && Child->ElementData.Selectable) {
      // The choice goes through SelectChild, so an already selected child leaves the others as
      // they are.
      SelectChild(Child->ElementData.Name);
      return;
    }
}

void TElement::AddAnimationKeyFrame(const std::string& AnimationType, const std::string& AnimationEvent,
                                    float AnimationTime, float AnimationDelay) {
  Log.Debug("TElement.AddAnimationKeyFrame", " name=" + ElementData.Name + ", type=" + AnimationType);
  // The queue gets both the current data and the rest data, which the animation ends in.
  FAnimations.Add(AnimationType, AnimationEvent, AnimationTime, AnimationDelay, ElementData, ElementDataOrig);
}

TElement* TElement::ElementAt(float AX, float AY) const {
  // Starting at -100 with a strict test means a child with Z of -100 or lower is never found. Of
  // equal Z, the earliest child wins. The edges count as inside.
  float BestZ = -100.0f;
  TElement* Result = nullptr;
  for (const auto& Child : FElements) {
    if (!Child) continue;
    const TRecS Rect = Child->DisplayRect();
    if (AX >= Rect.Left && AX <= Rect.Right && AY >= Rect.Top && AY <= Rect.Bottom && Child->ElementData.Z > BestZ) {
      BestZ = Child->ElementData.Z;
      Result = Child.get();
    }
  }
  return Result;
}

TRecS TElement::DisplayRect() const { return ElementRect(ElementData, ElementScreen().ScreenAspectW); }

bool TElement::ParseKeyboard(unsigned APressedKey, unsigned char AScanCode, bool APressedDown) {
  (void)APressedKey;
  (void)AScanCode;
  (void)APressedDown;
  // The base element ignores keys and reports them as handled.
  return true;
}

bool TElement::ParseMouseRightClick() { return ParseKeyboard(27, 0, true); }

bool TElement::ParseMouse(int AAction, int AX, int AY) {
  // A disabled element swallows every mouse action.
  if (!ElementData.Enabled) return true;
  if (AAction == 2) return ParseMouseRightClick();
  if (AAction == 1) return ParseKeyboard(13, 0, true);
  float X = 0, Y = 0;
  MouseToRender(ElementScreen().Mouse, AX, AY, X, Y);
  TElement* Child = ElementAt(X, Y);
  // Action 0 selects the selectable child under the pointer; any other action only runs the hit
  // test.
  if (Child && AAction == 0 && Child->ElementData.Selectable) SelectChild(Child->ElementData.Name);
  return true;
}

std::string TElement::DebugElementsString() const {
  std::ostringstream Out;
  Out << ElementData.Typ << " KeyFrames(" << FAnimations.Count() << ")"
      << " Alpha(" << ElementData.Alpha << ")"
      << " SectionName(" << ElementData.SectionName << ")"
      << " Name(" << ElementData.Name << ")"
      << " FullName(" << ElementData.FullName << ")";
  for (std::size_t I = 0; I < FAnimations.Count(); ++I)
    Out << "\r-" << I << " StartAlpha(" << FAnimations.Frames()[I].AnimationStartElementData.Alpha << ")"
        << " FinishAlpha(" << FAnimations.Frames()[I].AnimationFinishElementData.Alpha << ")";
  std::size_t Index = 0;
  for (const auto& Child : FElements)
    if (Child) Out << "\r#" << Index++ << " " << Child->DebugElementsString();
  return Out.str();
}

void TElement::DebugElements() const { ShowMessage(DebugElementsString(), "Cantovo Debug Elements"); }

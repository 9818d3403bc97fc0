/*
 * Exercises TElement, the base of every drawn widget. The tests cover rectangle layout from theme
 * numbers and monitor aspect, mouse mapping to render units, hit testing by depth, child lookup,
 * removal and selection, timed show and hide animations, theme recolouring, finish handlers that
 * rebuild the tree, key and mouse input, and drawing of visible subtrees. MakeElement builds a
 * standalone element from the theme defaults with a given name, rectangle and depth. It stores the
 * same data as both the live and the original element data, so animations and recolouring start
 * from a consistent rest state.
 */
#include <gtest/gtest.h>

#include "tests/ui/UiTestUtil.h"

namespace {

std::unique_ptr<TElement> MakeElement(const std::string& AName, float AX = 0, float AY = 0, float AW = 10,
                                      float AH = 10, float AZ = 0) {
  auto E = std::make_unique<TElement>();
  TElementData D = ThemeElementDefaults();
  D.Name = AName;
  D.X = AX;
  D.Y = AY;
  D.W = AW;
  D.H = AH;
  D.Z = AZ;
  E->ElementData = D;
  // ElementDataOrig is the second copy that Recolor also updates, as RecolorMovesTheRestColourToo
  // checks.
  E->ElementDataOrig = D;
  return E;
}

struct TRectCase {
  // Only Left and Right of Expected are compared. Top and Bottom come from the fixed Y 10.5 and H
  // 20.
  float X, XS, W, WS, Size, AlignH, Aspect;
  TRecS Expected;
};

class DisplayRectCases : public ::testing::TestWithParam<TRectCase> {};

TEST_P(DisplayRectCases, AlignsScalesAndDividesTheScaledPartsByTheAspect) {
  const TRectCase& C = GetParam();
  TElementData D = ThemeElementDefaults();
  D.X = C.X;
  D.XS = C.XS;
  D.W = C.W;
  D.WS = C.WS;
  D.Size = C.Size;
  D.AlignH = C.AlignH;
  D.Y = 10.5f;
  D.H = 20;
  // The cases fit X' = X + XS/Aspect and W' = (W + WS/Aspect) * Size, placed by AlignH at the
  // left, centre or right. For example, X 400, XS 100, W 300, WS 80, Size 0.5, centred, at aspect
  // 4/3 gives X' = 475 and W' = 180, so the span is 385 to 565.
  const TRecS R = ElementRect(D, C.Aspect);
  EXPECT_EQ(R.Left, C.Expected.Left);
  EXPECT_EQ(R.Right, C.Expected.Right);
  EXPECT_EQ(R.Top, 10);  // half to even
  EXPECT_EQ(R.Bottom, 30);
}

// Aspect 1 is a 4:3 monitor, 4/3 a 16:9 one.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayRectCases,
                         ::testing::Values(TRectCase{100, 0, 50, 0, 1, 0, 1, {0, 100, 150, 0}},
                                           TRectCase{100, 0, 50, 0, 1, 1, 1, {0, 75, 125, 0}},
                                           TRectCase{100, 0, 50, 0, 2, 2, 1, {0, 0, 100, 0}},
                                           TRectCase{400, 100, 300, 80, 0.5f, 1, 1, {0, 405, 595, 0}},
                                           TRectCase{400, 100, 300, 80, 0.5f, 1, 4.0f / 3, {0, 385, 565, 0}},
                                           TRectCase{0, 0, 120, 120, 1, 0, 4.0f / 3, {0, 0, 210, 0}},
                                           TRectCase{100, 0, -50, 0, 1, 0, 1, {0, 50, 100, 0}}));  // swapped

TEST(Element, MouseMapsEachMonitorOntoTheSameRenderPoint) {
  const TMouseScreen Two{2, 1600, 600, 800, 600};
  float X = 0, Y = 0;
  // Both monitors map onto the same 800-unit render width, so x 400 and x 1200 on a 1600-wide pair
  // both give 400.
  MouseToRender(Two, 400, 300, X, Y);
  EXPECT_EQ(X, 400);
  EXPECT_EQ(Y, 300);
  MouseToRender(Two, 1200, 300, X, Y);
  EXPECT_EQ(X, 400);
  const TMouseScreen Big{1, 1920, 1080, 800, 600};
  // A single 1920x1080 window scales by 800/1920, so 1918 becomes 799 and 1080 becomes 600.
  MouseToRender(Big, 1918, 1080, X, Y);
  EXPECT_EQ(X, 799);
  EXPECT_EQ(Y, 600);
}

TEST(Element, ElementAtTakesTheHighestZEdgesIncludedFirstOnTies) {
  TElement Parent;
  Parent.AddElement(MakeElement("a", 0, 0, 100, 100, 1));
  Parent.AddElement(MakeElement("b", 50, 50, 100, 100, 1));
  Parent.AddElement(MakeElement("c", 90, 90, 10, 10, 5));
  Parent.AddElement(MakeElement("deep", 0, 0, 800, 600, -100));
  // At (60,60) both a and b are hit at depth 1. The one added first wins.
  EXPECT_EQ(Parent.ElementAt(60, 60)->ElementData.Name, "a");
  EXPECT_EQ(Parent.ElementAt(100, 100)->ElementData.Name, "c");  // right/bottom edge hits
  EXPECT_EQ(Parent.ElementAt(150, 150)->ElementData.Name, "b");
  // Only deep covers this point, and depth -100 is excluded.
  EXPECT_EQ(Parent.ElementAt(700, 500), nullptr);  // depth -100 is never picked
}

TEST(Element, ChildLookupsAndRemoval) {
  TElement Parent;
  Parent.AddElement(MakeElement("Play"));
  Parent.AddElement(MakeElement("play"));
  Parent.AddElement(MakeElement("Exit"));
  Parent.Child(2)->ElementData.Typ = "button";
  // GetElement ignores letter case, while RemoveElementByName below needs the exact name.
  EXPECT_EQ(Parent.GetElement("PLAY"), Parent.Child(0));
  Parent.RemoveElementByName("PLAY");  // exact: nothing
  EXPECT_EQ(Parent.ChildCount(), 3u);
  Parent.RemoveElementByName("play");
  EXPECT_EQ(Parent.ChildCount(), 2u);
  EXPECT_EQ(Parent.Child(0)->ElementData.Name, "Play");
  // Indices outside the children are expected to leave the list unchanged.
  Parent.RemoveElement(7);
  Parent.RemoveElement(-1);
  Parent.RemoveElementByType("button");
  EXPECT_EQ(Parent.ChildCount(), 1u);
  Parent.RemoveAllElements();
  EXPECT_EQ(Parent.ChildCount(), 0u);
}

// Names that differ only in letter case are different siblings: selecting one must deselect
// the other.
TEST(Element, SelectChildDeselectsOthersByIdentity) {
  TElement Parent;
  Parent.AddElement(MakeElement("Play"));
  Parent.AddElement(MakeElement("play"));
  for (std::size_t I = 0; I < 2; ++I) Parent.Child(I)->ElementData.Selectable = true;
  Parent.SelectChild("play");  // finds the first, "Play"
  EXPECT_TRUE(Parent.Child(0)->ElementData.Selected);
  Parent.Child(1)->Select();
  Parent.SelectChild("Play");  // already selected: nothing changes
  EXPECT_TRUE(Parent.Child(1)->ElementData.Selected);
  Parent.Child(0)->Deselect();
  // Child 1 was selected directly, so this name match on child 0 must clear child 1 even though
  // their names compare equal ignoring case.
  Parent.SelectChild("PLAY");
  EXPECT_TRUE(Parent.Child(0)->ElementData.Selected);
  EXPECT_FALSE(Parent.Child(1)->ElementData.Selected);
  EXPECT_EQ(Parent.GetSelectedChildName(), "Play");
  EXPECT_TRUE(Parent.IsChildSelected("play"));
}

TEST(Element, ShowAndHideLifecycle) {
  TSteppedClock Clock;
  auto E = MakeElement("e");
  E->ElementData.Visible = false;
  E->ElementData.ShowAnimationTime = 0.005f;
  E->Show(false);  // below 0.01 s: at once
  EXPECT_TRUE(E->ElementData.Visible);
  E->ElementData.HideAnimationType = "fade out";
  E->ElementData.HideAnimationTime = 0.5f;
  E->AddElement(MakeElement("child"));
  // With a 0.5 s fade-out, hiding disables the element and its children at once but keeps it
  // drawn. After 0.3 s it is still visible; after 0.6 s it is not.
  E->Hide(false);
  EXPECT_FALSE(E->ElementData.Enabled);
  EXPECT_FALSE(E->Child(0)->ElementData.Enabled);
  EXPECT_TRUE(E->ElementData.Visible);  // drawn until the hide completes
  Clock.Run(*E, 0.3);
  EXPECT_TRUE(E->ElementData.Visible);
  Clock.Run(*E, 0.3);
  EXPECT_FALSE(E->ElementData.Visible);
  // A fast show restores both visibility and input at once.
  E->Show(true);
  EXPECT_TRUE(E->ElementData.Visible);
  EXPECT_TRUE(E->ElementData.Enabled);
}

// A show while a hide is still queued would end hidden and disabled.
TEST(Element, ShowCancelsAQueuedHide) {
  // Before 0 shows during the 0.1 s hide delay, and Before 0.2 shows during the fade itself. Both
  // must end fully visible, enabled and opaque.
  for (const double Before : {0.0, 0.2}) {
    TSteppedClock Clock;
    auto E = MakeElement("e");
    E->ElementData.HideAnimationType = "fade out";
    E->ElementData.HideAnimationTime = 0.5f;
    E->ElementData.HideAnimationDelay = 0.1f;
    E->ElementData.ShowAnimationType = "fade in";
    E->ElementData.ShowAnimationTime = 0.5f;
    E->Hide(false);
    Clock.Run(*E, Before);
    E->Show(false);
    Clock.Run(*E, 0.1, 20);
    EXPECT_TRUE(E->ElementData.Visible) << Before;
    EXPECT_TRUE(E->ElementData.Enabled) << Before;
    EXPECT_FLOAT_EQ(E->ElementData.Alpha, 1.0f) << Before;
  }
}

TEST(Element, RecolorMovesTheRestColourToo) {
  TColorsScope ColorsScope;
  Colors->SetThemeColor(0);
  auto E = MakeElement("e");
  E->ElementData.Color = "ColorDark";
  E->Recolor();
  // After the theme changes, Recolor moves both the live and the original colour to the new value.
  Colors->SetThemeColor(5);
  E->Recolor();
  const TRGB Now = Colors->GetColor("ColorDark");
  EXPECT_FLOAT_EQ(E->ElementDataOrig.ColR, Now.R);
  TSteppedClock Clock;
  // A 0.1 s hover keyframe followed by 0.2 s of time settles back on the rest colour, which must
  // already be the new one.
  E->AddAnimationKeyFrame("", "hover", 0.1f, 0);
  Clock.Run(*E, 0.2);
  EXPECT_FLOAT_EQ(E->ElementData.ColR, Now.R);  // does not fade back to the old colour
  E->ElementData.Color = "white";
  E->ElementData.ColR = 0.3f;
  E->Recolor();
  EXPECT_FLOAT_EQ(E->ElementData.ColR, 0.3f);  // not a theme colour: kept
}

// A finish handler that rebuilds its parent's children while the parent walks them.
TEST(Element, FinishHandlersMayRebuildTheChildrenBeingWalked) {
  TSteppedClock Clock;
  TElement Parent;
  for (const char* Name : {"a", "b", "c"}) Parent.AddElement(MakeElement(Name));
  int Rebuilds = 0;
  Parent.Child(0)->OnAnimationFinished = [&](const std::string&) {
    ++Rebuilds;
    Parent.RemoveAllElements();
    Parent.AddElement(MakeElement("new"));
  };
  // Child 0's zero-length animation ends on the first step and fires the handler while the parent
  // is walking its children. Child 1's longer animation is then gone with the old list.
  Parent.Child(0)->AddAnimationKeyFrame("white", "hover", 0, 0);
  Parent.Child(1)->AddAnimationKeyFrame("white", "hover", 1, 0);
  Clock.Run(Parent, 0.1);
  EXPECT_EQ(Rebuilds, 1);
  ASSERT_EQ(Parent.ChildCount(), 1u);
  EXPECT_EQ(Parent.Child(0)->ElementData.Name, "new");
  // A further step over the rebuilt list must run without touching the removed children.
  Clock.Run(Parent, 0.1);
}

TEST(Element, PressAndMouseInput) {
  struct TKeys : TElement {
    bool ParseKeyboard(unsigned AKey, unsigned char, bool) override {
      Keys.push_back(AKey);
      // Returns false for Escape, so a right click that becomes Escape reports unhandled.
      return AKey != 27;
    }
    std::vector<unsigned> Keys;
  };
  TKeys E;
  E.ElementData = ThemeElementDefaults();
  E.ElementData.Pressable = true;
  E.Press();
  EXPECT_TRUE(E.ElementData.Pressed);
  // Pressing and releasing are expected to move the animation state to 11 and then 8.
  EXPECT_EQ(E.ElementData.AnimationState, 11);
  E.Unpress();
  EXPECT_EQ(E.ElementData.AnimationState, 8);
  EXPECT_FALSE(E.ParseMouse(2, 0, 0));  // right click is Escape
  EXPECT_TRUE(E.ParseMouse(1, 0, 0));
  EXPECT_EQ(E.Keys, (std::vector<unsigned>{27, 13}));
  auto Child = MakeElement("c", 100, 100, 50, 50, 1);
  Child->ElementData.Selectable = true;
  E.AddElement(std::move(Child));
  // One 800x600 monitor makes window pixels equal render units, so (120,120) lands inside the
  // child at 100..150.
  ElementScreen().Mouse = TMouseScreen{1, 800, 600, 800, 600};
  EXPECT_TRUE(E.ParseMouse(0, 120, 120));
  EXPECT_TRUE(E.Child(0)->ElementData.Selected);
  E.Disable();
  // A disabled element reports the event as handled but forwards no key, so Keys keeps its two
  // entries.
  EXPECT_TRUE(E.ParseMouse(2, 0, 0));  // disabled: handled, nothing done
  EXPECT_EQ(E.Keys.size(), 2u);
}

TEST(Element, ViewDrawsVisibleSubtreesRelativeToTheParent) {
  TRecordingCanvas Canvas;
  SetElementCanvas(&Canvas);
  auto Parent = MakeElement("p", 100, 50);
  Parent->AddElement(MakeElement("c", 5, 5));
  Parent->AddElement(MakeElement("hidden", 5, 5));
  Parent->Child(1)->ElementData.Visible = false;
  Parent->View(0, 0);
  // The canvas is unset before the asserts, so a failed ASSERT cannot leave the global pointing at
  // this local canvas.
  SetElementCanvas(nullptr);
  // The hidden child adds no draw call, leaving the parent and c.
  ASSERT_EQ(Canvas.Calls.size(), 2u);
  EXPECT_EQ(Canvas.Calls[0].X, 100);
  EXPECT_EQ(Canvas.Calls[1].X, 5);  // the base element draws at its own X
  EXPECT_NE(Parent->DebugElementsString().find("Name(c)"), std::string::npos);
}

}  // namespace

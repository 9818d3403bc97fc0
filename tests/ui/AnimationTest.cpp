/*
 * Checks element key-frame animation with gtest. A table-driven test steps each animation type
 * through half and all of a 1 s frame. Separate tests cover queuing, chained start times, single
 * finish reports, non-finite times, queue trimming under hover jitter, and the animators that
 * queue show and select frames. Each test builds its element with RestingElement, advances time
 * with TSteppedClock, and reads back ElementData, the finish events and the queue in Animations().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/ui/UiTestUtil.h"

namespace {

// An element at rest: Y 100, H 40, alpha 0.8, colour (0.5, 0.5, 0.5), shown.
std::unique_ptr<TElement> RestingElement() {
  // ElementData and ElementDataOrig start equal, so every expected value below is measured from
  // one known state.
  auto E = std::make_unique<TElement>();
  TElementData D = ThemeElementDefaults();
  D.Name = "e";
  D.Y = 100;
  D.H = 40;
  D.Alpha = 0.8f;
  D.ColR = D.ColG = D.ColB = 0.5f;
  E->ElementData = D;
  E->ElementDataOrig = D;
  return E;
}

// One row per animation type, all starting from RestingElement's values: alpha and visibility at
// 0.5 s, then alpha, Y, H, red and visibility at 1 s.
struct TTypeCase {
  const char* Type;
  // Values half way and at the end of a 1 s key frame.
  float MidAlpha, EndAlpha, EndY, EndH, EndColR;
  bool MidVisible, EndVisible;
};

class AnimationTypes : public ::testing::TestWithParam<TTypeCase> {};

TEST_P(AnimationTypes, BlendFromTheStartToTheFinishRecord) {
  // ColorDark resolves to 0.1 and any other name to 0.9. The table's end reds of 0.1 for button
  // show and 0.9 for button select therefore show which name each type looks up.
  SetAnimationColorLookup(
      [](const std::string& AName, float& R, float& G, float& B) { R = G = B = AName == "ColorDark" ? 0.1f : 0.9f; });
  const TTypeCase& C = GetParam();
  TSteppedClock Clock;
  auto E = RestingElement();
  std::vector<std::string> Events;
  E->OnAnimationFinished = [&Events](const std::string& AEvent) { Events.push_back(AEvent); };
  // A 1 s frame with no delay; its event name, hover, is what OnAnimationFinished must receive
  // once at the end.
  E->AddAnimationKeyFrame(C.Type, "hover", 1.0f, 0);
  Clock.Run(*E, 0.5);
  EXPECT_NEAR(E->ElementData.Alpha, C.MidAlpha, 1e-5) << C.Type;
  EXPECT_EQ(E->ElementData.Visible, C.MidVisible) << C.Type;
  EXPECT_TRUE(Events.empty());
  Clock.Run(*E, 0.5);
  EXPECT_NEAR(E->ElementData.Alpha, C.EndAlpha, 1e-5) << C.Type;
  EXPECT_NEAR(E->ElementData.Y, C.EndY, 1e-4) << C.Type;
  EXPECT_NEAR(E->ElementData.H, C.EndH, 1e-4) << C.Type;
  EXPECT_NEAR(E->ElementData.ColR, C.EndColR, 1e-5) << C.Type;
  EXPECT_EQ(E->ElementData.Visible, C.EndVisible) << C.Type;
  EXPECT_EQ(Events, std::vector<std::string>{"hover"}) << C.Type;
  EXPECT_EQ(E->Animations().Count(), 0u) << C.Type;
  // The lookup is set through a free function, so it is cleared again before other tests run.
  SetAnimationColorLookup(nullptr);
}

// Rows read against the resting alpha 0.8. Fade 0.5 is linear from 0.8 to 0.5, so 0.65 at half
// time. Fade out halves 0.8 to 0.4. Fade in and fade 1 run from 0 and reach 0.5 at half time.
// Types that end at alpha 0, and hidden, end invisible. Slide up & down moves Y from 100 to 120
// while H falls from 40 to 0. Unknown names, including the empty one, behave like normal.
INSTANTIATE_TEST_SUITE_P(Table, AnimationTypes,
                         ::testing::Values(TTypeCase{"normal", 0.8f, 0.8f, 100, 40, 0.5f, true, true},
                                           TTypeCase{"hidden", 0.8f, 0.8f, 100, 40, 0.5f, true, false},
                                           TTypeCase{"fade out", 0.4f, 0, 100, 40, 0.5f, true, false},
                                           TTypeCase{"fade 0 to 0", 0, 0, 100, 40, 0.5f, true, true},
                                           TTypeCase{"fade 0 to 1", 0.5f, 1, 100, 40, 0.5f, true, true},
                                           TTypeCase{"fade 1", 0.5f, 1, 100, 40, 0.5f, true, true},
                                           TTypeCase{"fade in", 0.5f, 1, 100, 40, 0.5f, true, true},
                                           TTypeCase{"fade 0.5", 0.65f, 0.5f, 100, 40, 0.5f, true, true},
                                           TTypeCase{"fade 1 to 0", 0.5f, 0, 100, 40, 0.5f, true, false},
                                           TTypeCase{"fade 0", 0.5f, 0, 100, 40, 0.5f, true, false},
                                           TTypeCase{"white", 0.8f, 0.8f, 100, 40, 1.0f, true, true},
                                           TTypeCase{"dark gray", 0.8f, 0.8f, 100, 40, 0.2f, true, true},
                                           TTypeCase{"black", 0.8f, 0.8f, 100, 40, 0, true, true},
                                           TTypeCase{"slide up & down", 0.8f, 0.8f, 120, 0, 0.5f, true, false},
                                           TTypeCase{"fade & slide up & down", 0.4f, 0, 120, 0, 0.5f, true, false},
                                           TTypeCase{"button show", 0.7f, 0.6f, 100, 40, 0.1f, true, true},
                                           TTypeCase{"button select", 0.9f, 1.0f, 100, 40, 0.9f, true, true},
                                           TTypeCase{"Fade In", 0.8f, 0.8f, 100, 40, 0.5f, true,
                                                     true},  // names are exact
                                           TTypeCase{"", 0.8f, 0.8f, 100, 40, 0.5f, true, true}));

TEST(Animation, NoneQueuesNothingAndKeyFramesRunOneAfterTheOther) {
  TSteppedClock Clock;
  auto E = RestingElement();
  // The none type adds no frame at all, so the queue stays empty.
  E->AddAnimationKeyFrame("none", "show", 1, 0);
  EXPECT_EQ(E->Animations().Count(), 0u);
  E->AddAnimationKeyFrame("fade out", "hide", 0.5f, 0);
  E->AddAnimationKeyFrame("fade in", "show", 0.5f, 0.2f);
  const auto& Frames = E->Animations().Frames();
  ASSERT_EQ(Frames.size(), 2u);
  // The second frame starts at 0.5 + 0.001 + 0.2 = 0.701: the first frame's length, that step, and
  // its own delay.
  EXPECT_NEAR(Frames[1].AnimationTimeStart, 0.5f + 0.001f + 0.2f, 1e-6);
  // The second starts from where the first ends.
  EXPECT_EQ(Frames[1].AnimationStartElementData.Alpha, 0);
  Clock.Run(*E, 0.6);
  // At t = 0.6 the fade out has ended and hidden the element, and the fade in has not started yet.
  EXPECT_FALSE(E->ElementData.Visible);
  Clock.Run(*E, 0.2);  // t = 0.8: the second has started
  EXPECT_TRUE(E->ElementData.Visible);
  // At t = 0.8 the fade in is 0.099 s into its 0.5 s, so alpha is about 0.198.
  EXPECT_NEAR(E->ElementData.Alpha, (0.8f - 0.701f) / 0.5f, 1e-4);
}

// A key frame ending exactly on a frame boundary, and frames of time 0 (start-up models with
// 0), report their event once.
TEST(Animation, EachFinishIsReportedOnce) {
  TSteppedClock Clock;
  auto E = RestingElement();
  int Reports = 0;
  E->OnAnimationFinished = [&Reports](const std::string&) { ++Reports; };
  E->AddAnimationKeyFrame("fade in", "show", 0.5f, 0);
  Clock.Run(*E, 0.25, 2);  // lands exactly on start + length = 0
  EXPECT_EQ(Reports, 1);
  // Further steps of zero length must not report the same finish again.
  Clock.Run(*E, 0, 3);
  EXPECT_EQ(Reports, 1);
  // A frame of length 0 still finishes, and reports on the next step.
  E->AddAnimationKeyFrame("normal", "select", 0, 0);
  Clock.Run(*E, 0, 3);
  EXPECT_EQ(Reports, 2);
  EXPECT_EQ(E->Animations().Count(), 0u);
}

// Values that are not numbers must not block the queue.
TEST(Animation, NonFiniteTimesCountAsMissing) {
  const float NaN = std::numeric_limits<float>::quiet_NaN();
  const float Inf = std::numeric_limits<float>::infinity();
  TSteppedClock Clock;
  auto E = RestingElement();
  int Reports = 0;
  E->OnAnimationFinished = [&Reports](const std::string&) { ++Reports; };
  // One frame has a NaN length and an infinite delay, the other a negative length and a NaN delay.
  // Both must finish within the 0.01 s step, and Model(NaN) must not carry NaN into alpha.
  E->AddAnimationKeyFrame("fade in", "show", NaN, Inf);
  E->AddAnimationKeyFrame("fade in", "hover", -3, NaN);
  E->Model(NaN);
  Clock.Run(*E, 0.01);
  EXPECT_EQ(Reports, 2);
  EXPECT_EQ(E->Animations().Count(), 0u);
  EXPECT_TRUE(std::isfinite(E->ElementData.Alpha));
}

TEST(Animation, HoverJitterKeepsTheQueueShort) {
  TSteppedClock Clock;
  auto E = RestingElement();
  E->AddAnimationKeyFrame("fade in", "show", 10, 0);  // a long show keeps the others waiting
  for (int I = 0; I < 1000; ++I) {
    E->Hover();
    E->Unhover();
  }
  // From here hovers count. However many events pile up behind the running show, only the latest
  // unhover and deselect may stay queued, never above MaxKeyFrames.
  E->ElementData.Hoverable = true;
  for (int I = 0; I < 1000; ++I) {
    E->Hover();
    E->Unhover();
    E->ElementData.Selectable = true;
    E->Select();
    E->Deselect();
  }
  // The show, plus the last unhover and the last deselect.
  ASSERT_EQ(E->Animations().Count(), 3u);
  EXPECT_EQ(E->Animations().Frames()[1].AnimationEvent, "unhover");
  EXPECT_EQ(E->Animations().Frames()[2].AnimationEvent, "deselect");
  EXPECT_LE(E->Animations().Count(), MaxKeyFrames);
}

TEST(Animators, DefaultAndPopupQueueTheirKeyFrames) {
  // The animator under test, whether the element is selected when shown, the events Show must
  // queue, and the type and length the Select frame must use.
  struct TCase {
    const char* Animator;
    bool Selected;
    std::vector<std::string> ShowEvents;
    const char* SelectType;
    float SelectTime;
  };
  for (const TCase& C :
       {TCase{"default", false, {"show"}, "white", 0.3f}, TCase{"default", true, {"show", "select"}, "white", 0.3f},
        TCase{"popupstaticselected", true, {"select"}, "fade 0 to 1", 0.15f}}) {
    auto E = RestingElement();
    E->ElementData.Animator = C.Animator;
    E->ElementData.ShowAnimationType = "fade in";
    E->ElementData.ShowAnimationTime = 0.5f;
    E->ElementData.SelectAnimationType = "white";
    E->ElementData.SelectAnimationTime = 0.3f;
    E->ElementData.Selected = C.Selected;
    E->ElementData.Visible = false;
    E->Refresh();
    E->Show(false);
    std::vector<std::string> Events;
    for (const auto& F : E->Animations().Frames()) Events.push_back(F.AnimationEvent);
    EXPECT_EQ(Events, C.ShowEvents) << C.Animator;
    // Select then runs on an unselected, selectable element, and the last queued frame is the one
    // it added.
    E->ElementData.Selected = false;
    E->ElementData.Selectable = true;
    E->Select();
    EXPECT_EQ(E->Animations().Frames().back().AnimationType, C.SelectType) << C.Animator;
    EXPECT_FLOAT_EQ(E->Animations().Frames().back().AnimationTimeLength, C.SelectTime) << C.Animator;
  }
}

}  // namespace

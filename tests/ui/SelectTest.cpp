/*
 * Exercises the select widget and its pure layout helpers. SlideWindowFirst picks which names a
 * window of fields shows, StepOption moves the choice with wrapping or stopping, and PlaceOption
 * positions each option. TSelect combines these over a list of options bound to an int the caller
 * owns, and is checked for the shown window, the highlighted slot, empty lists and the timed focus
 * look. Theme builds a 200x40 select in a given mode with a given field count.
 */
#include <gtest/gtest.h>

#include "WidgetTestUtil.h"
#include "app/Time.h"
#include "ui/select/Select.h"
#include "ui/select/SelectLayout.h"

namespace {

TEST(SlideWindow, ShowsTheNamesAroundTheChoice) {
  const struct {
    int Count, Fields, Selected, First;
  } Cases[] = {{10, 5, 0, 0}, {10, 5, 1, 0}, {10, 5, 2, 0}, {10, 5, 5, 3},
               {10, 5, 7, 5}, {10, 5, 9, 5}, {3, 5, 2, 0},  {10, 4, 5, 4}};
  // Every case fits first = Selected − (Fields−1)/2, clamped to 0..Count−Fields. For example, 10
  // names, 5 fields, on 5 gives 3; on 9 it clamps to 5; with 3 names it stays 0.
  for (const auto& C : Cases)
    EXPECT_EQ(SlideWindowFirst(C.Count, C.Fields, C.Selected), C.First)
        << C.Count << " names, " << C.Fields << " fields, on " << C.Selected;
}

TEST(StepOption, NormalWrapsSlideStops) {
  const struct {
    TSelectMode Mode;
    int From, Count, Delta, To;
  } Cases[] = {{TSelectMode::Normal, 2, 3, 1, 0}, {TSelectMode::Normal, 0, 3, -1, 2}, {TSelectMode::Slide, 2, 3, 1, 2},
               {TSelectMode::Slide, 0, 3, -1, 0}, {TSelectMode::Slide, 1, 3, 1, 2},   {TSelectMode::Normal, 0, 0, 1, 0},
               {TSelectMode::Slide, 0, 0, -1, 0}, {TSelectMode::Normal, 5, 3, 1, 0}};
  // Normal mode wraps at both ends and slide mode stops. With no options the result is 0, and a
  // start of 5 past three options steps to 0.
  for (const auto& C : Cases) EXPECT_EQ(StepOption(C.Mode, C.From, C.Count, C.Delta), C.To);
}

TEST(PlaceOption, NormalSideBySideSlideSpreadOverTheStrip) {
  EXPECT_FLOAT_EQ(PlaceOption(TSelectMode::Normal, 2, 5, 200, 10, 0, 0).X, 200 + 10 + 170 + 40);
  const TOptionPlacement First = PlaceOption(TSelectMode::Slide, 0, 5, 200, 10, 210, 460);
  const TOptionPlacement Last = PlaceOption(TSelectMode::Slide, 4, 5, 200, 10, 210, 460);
  // Five slide options spread from 245 to 635, 97.5 apart. The ends get align 0 and 2, and a
  // single option gets 1.
  EXPECT_FLOAT_EQ(First.X, 245);
  EXPECT_FLOAT_EQ(First.Align, 0);
  EXPECT_FLOAT_EQ(Last.X, 245 + 390);
  EXPECT_FLOAT_EQ(Last.Align, 2);
  EXPECT_FLOAT_EQ(PlaceOption(TSelectMode::Slide, 0, 1, 200, 10, 210, 460).Align, 1);
}

TThemeSelect Theme(const std::string& AMode, int AFields) {
  TThemeSelect T;
  T.Tex = T.TexSBG = "Select";
  T.W = 200;
  T.H = 40;
  T.Mode = AMode;
  T.Fields = AFields;
  T.ButtonArrowLeft.Tex = T.ButtonArrowRight.Tex = "Arrow";
  return T;
}

TEST(Select, SlideModeShowsAWindowAndStopsAtTheEnds) {
  TRecordingBackend Backend;
  int Value = 0;
  TSelect Select(Theme("slide", 5), &Value, 0, 0);
  for (int I = 0; I < 10; ++I) Select.AddOption("n" + std::to_string(I));
  EXPECT_EQ(Select.ShownOptions(), (std::vector<std::string>{"n0", "n1", "n2", "n3", "n4"}));
  EXPECT_EQ(Select.HighlightedShown(), 0);
  Select.SetSelectOpt(5);
  EXPECT_EQ(Select.ShownOptions(), (std::vector<std::string>{"n3", "n4", "n5", "n6", "n7"}));
  EXPECT_EQ(Select.HighlightedShown(), 2);
  // In slide mode, stepping past the last option keeps 9. The window stays at n5..n9 with the
  // choice in its last slot.
  Select.SetSelectOpt(9);
  Select.SelectNextOption();
  EXPECT_EQ(Value, 9);
  EXPECT_EQ(Select.HighlightedShown(), 4);
  EXPECT_EQ(Select.ShownOptions().front(), "n5");
}

TEST(Select, NormalModeWrapsAndAStoredValuePicksItsOptionWhenAdded) {
  TRecordingBackend Backend;
  int Value = 3;
  TSelect Select(Theme("normal", 5), &Value, 0, 0);
  for (const char* Name : {"a", "b", "c"}) Select.AddOption(Name);
  // The stored value 3 has no option yet. Adding the fourth option makes it the choice, and normal
  // mode then wraps 3 to 0 and back.
  EXPECT_EQ(Select.HighlightedShown(), -1);  // a value past the options highlights nothing
  Select.AddOption("d");
  EXPECT_EQ(Select.SelectedOption(), 3);
  EXPECT_EQ(Select.HighlightedShown(), 3);
  Select.SelectNextOption();
  EXPECT_EQ(Value, 0);
  Select.SelectPrevOption();
  EXPECT_EQ(Value, 3);
}

TEST(Select, WithoutOptionsLeftAndRightDoNothing) {
  TRecordingBackend Backend;
  for (const char* Mode : {"normal", "slide"}) {
    int Value = 0;
    TSelect Select(Theme(Mode, 5), &Value, 0, 0);
    Select.SelectNextOption();
    Select.SelectPrevOption();
    // Neither stepping nor the wheel may move the value when there is nothing to choose.
    Select.ParseMouseScroll(true);
    EXPECT_EQ(Value, 0) << Mode;
    EXPECT_TRUE(Select.ShownOptions().empty()) << Mode;
  }
}

TEST(Select, FocusChangesTheLookOverAnEighthOfASecond) {
  TRecordingBackend Backend;
  int Value = 0;
  TThemeSelect T = Theme("normal", 5);
  T.Int = 1;
  T.DInt = 0.5f;
  T.A = 1;
  T.DA = 0.2f;
  TSelect Select(T, &Value, 0, 0);
  // Unfocused, the texture uses the DInt and DA values.
  Select.Draw();
  EXPECT_FLOAT_EQ(Select.Texture.Int, 0.5f);
  EXPECT_FLOAT_EQ(Select.Texture.Alpha, 0.2f);
  Select.SetSelect(true);
  // One eighth of a second of skipped time must bring the focused look fully to Int and A. The
  // global is reset so later tests do not inherit the skip.
  GlobalTimeSkip = 0.125f;
  Select.Draw();
  GlobalTimeSkip = 0;
  EXPECT_FLOAT_EQ(Select.Texture.Int, 1);
  EXPECT_FLOAT_EQ(Select.TextureSBG.Alpha, 1);
}

}  // namespace

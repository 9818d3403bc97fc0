/*
 * Exercises how a screen moves focus and reads the mouse. Focus steps through buttons with next
 * and previous, skips unselectable ones and wraps. Per-button key targets are followed only when
 * they name a real button. Mouse input is converted from window pixels to render units and
 * hit-tested by depth, with selects taking part in focus and wheel input. Depth-sorted drawing and
 * the debug overlay text are also checked. Button builds a 100x40 textured button at a given place
 * and depth. TCountingScreen records the keys that mouse clicks turn into. The ScreenMouse fixture
 * publishes a one-monitor 800x600 mapping and resets it afterwards.
 */
#include <gtest/gtest.h>

#include "WidgetTestUtil.h"
#include "app/platform/KeyCodes.h"
#include "ui/element/ElementData.h"
#include "ui/screen/Screen.h"

namespace {

// A screen that counts the Return and Escape presses that reach it.
class TCountingScreen : public TScreen {
 public:
  // Claims every key, so the recorded list shows exactly what the mouse handling produced.
  bool ParseKeyboard(int AKey, std::uint32_t, bool, std::uint16_t) override {
    Keys.push_back(AKey);
    return true;
  }
  std::vector<int> Keys;
};

TThemeButton Button(float AX, float AY, float AZ, int AKeyDown = -1) {
  TThemeButton T;
  T.Tex = "Button";
  // All three copies of each coordinate get the same value, so the geometry is the same whichever
  // copy the button uses. AKeyDown defaults to -1.
  T.X = T.SX = T.DX = AX;
  T.Y = T.SY = T.DY = AY;
  T.W = T.SW = T.DW = 100;
  T.H = T.SH = T.DH = 40;
  T.Z = T.SZ = T.DZ = AZ;
  T.KeyDown = AKeyDown;
  return T;
}

struct TFocusCase {
  const char* Name;
  std::vector<bool> Selectable;
  int From;
  int Next, Prev;
};

class Focus : public testing::TestWithParam<TFocusCase> {};

TEST_P(Focus, StepsOverButtonsThatCannotBeSelected) {
  TRecordingBackend Backend;
  const TFocusCase& C = GetParam();
  TScreen Screen;
  for (std::size_t I = 0; I < C.Selectable.size(); ++I) {
    // Buttons are stacked 50 units apart, so they do not overlap.
    Screen.AddButton(Button(0, 50.0f * I, 0));
    Screen.Button.back()->Selectable = C.Selectable[I];
  }
  Screen.SetInteraction(C.From);
  Screen.InteractNext();
  EXPECT_EQ(Screen.Interaction(), C.Next);
  Screen.SetInteraction(C.From);
  Screen.InteractPrev();
  EXPECT_EQ(Screen.Interaction(), C.Prev);
  // Only the button reached by the last move may be selected: moving focus deselects the others.
  for (std::size_t I = 0; I < Screen.Button.size(); ++I)
    EXPECT_EQ(Screen.Button[I]->Selected(), static_cast<int>(I) == C.Prev) << "button " << I;
}

INSTANTIATE_TEST_SUITE_P(Cases, Focus,
                         testing::Values(TFocusCase{"SkipsTheSecond", {true, false, true}, 0, 2, 2},
                                         TFocusCase{"WrapsRound", {true, true, true}, 2, 0, 1},
                                         TFocusCase{"NothingSelectableStaysAfterOneRound", {false, false}, 0, 0, 0},
                                         TFocusCase{"OnlyOneSelectable", {false, true, false}, 1, 1, 1}),
                         [](const testing::TestParamInfo<TFocusCase>& AInfo) { return AInfo.param.Name; });

TEST(FocusKeys, TargetsOutsideTheListAreIgnored) {
  TRecordingBackend Backend;
  TScreen Screen;
  Screen.AddButton(Button(0, 0, 0, 2));
  Screen.AddButton(Button(0, 50, 0, -1));
  // Button 0's target is button 2. Button 1 has -1, and button 2 points at 101, which is not a
  // button. Key 3 follows only the first, and keys 0 and 7 change nothing.
  Screen.AddButton(Button(0, 100, 0, 101));
  EXPECT_EQ(Screen.Interaction(), 0);
  const struct { int From, Key, To; } Cases[] = {{0, 3, 2}, {1, 3, 1}, {2, 3, 2}, {0, 0, 0}, {0, 7, 0}};
  for (const auto& C : Cases) {
    Screen.SetInteraction(C.From);
    Screen.InteractKey(C.Key);
    EXPECT_EQ(Screen.Interaction(), C.To) << "from " << C.From << " key " << C.Key;
  }
  Screen.Interactions[0].KeyRight = 3;  // one past the end
  Screen.SetInteraction(0);
  Screen.InteractKey(1);
  EXPECT_EQ(Screen.Interaction(), 0);
  Screen.SetInteraction(1);
  Screen.InteractKey(100);
  EXPECT_EQ(Screen.Interaction(), 0);  // 100 steps back
  // An index outside the buttons is ignored, so focus stays at 0.
  Screen.SetInteraction(7);
  EXPECT_EQ(Screen.Interaction(), 0);
}

TEST(FocusKeys, RemovingEveryButtonLeavesNoFocus) {
  TRecordingBackend Backend;
  TScreen Screen;
  Screen.AddButton(Button(0, 0, 0));
  Screen.RemoveButtons();
  // With no buttons, focus is -1, and stepping keeps it there. The next button added takes focus
  // and is selected.
  EXPECT_EQ(Screen.Interaction(), -1);
  Screen.InteractNext();
  EXPECT_EQ(Screen.Interaction(), -1);
  Screen.AddButton(Button(0, 0, 0));
  EXPECT_EQ(Screen.Interaction(), 0);
  EXPECT_TRUE(Screen.Button[0]->Selected());
}

struct TMouseCase {
  const char* Name;
  int Screens;
  float W, H;
  int X, Y;
  float RX, RY;
};

class MouseConversion : public testing::TestWithParam<TMouseCase> {};

TEST_P(MouseConversion, WindowPixelsBecomeRenderUnits) {
  const TMouseCase& C = GetParam();
  float X = -1, Y = -1;
  MouseToRender(TMouseScreen{C.Screens, C.W, C.H, 800, 600}, C.X, C.Y, X, Y);
  EXPECT_FLOAT_EQ(X, C.RX);
  EXPECT_FLOAT_EQ(Y, C.RY);
}

INSTANTIATE_TEST_SUITE_P(Cases, MouseConversion,
                         testing::Values(TMouseCase{"OneMonitorSameSize", 1, 800, 600, 400, 300, 400, 300},
                                         TMouseCase{"OneMonitorWide", 1, 1600, 900, 800, 450, 400, 300},
                                         TMouseCase{"TwoMonitorsLeft", 2, 1600, 600, 200, 100, 200, 100},
                                         TMouseCase{"TwoMonitorsRightIsTheSameSpot", 2, 1600, 600, 1000, 100, 200, 100},
                                         TMouseCase{"NoWindowSize", 1, 0, 0, 50, 50, 0, 0}),
                         [](const testing::TestParamInfo<TMouseCase>& AInfo) { return AInfo.param.Name; });

class ScreenMouse : public testing::Test {
 protected:
  // Sets up one 800x600 monitor, so window pixels equal render units. TearDown restores the
  // default so later tests see no leftover mapping.
  void SetUp() override { ElementScreen() = TElementScreen{1, TMouseScreen{1, 800, 600, 800, 600}}; }
  void TearDown() override { ElementScreen() = TElementScreen{}; }
  TRecordingBackend Backend;
};

TEST_F(ScreenMouse, HoverFocusesAndAClickActsLikeReturn) {
  TCountingScreen Screen;
  Screen.AddButton(Button(0, 0, 0));
  Screen.AddButton(Button(0, 100, 0));
  // (50,120) lies in the second button (y 100..140), so hovering focuses index 1 and a left click
  // sends Return.
  Screen.ParseMouse(maMove, 50, 120);
  EXPECT_EQ(Screen.Interaction(), 1);
  Screen.ParseMouse(maLeftDown, 50, 120);
  EXPECT_EQ(Screen.Keys, std::vector<int>{Keys::Return});
  Screen.ParseMouse(maLeftDown, 700, 500);  // nothing there
  EXPECT_EQ(Screen.Keys.size(), 1u);
  // A right click sends Escape even where no button is.
  Screen.ParseMouse(maRightDown, 700, 500);
  EXPECT_EQ(Screen.Keys.back(), Keys::Escape);
  Screen.Button[1]->Selectable = false;
  Screen.ParseMouse(maLeftDown, 50, 120);
  EXPECT_EQ(Screen.Keys.size(), 2u);  // an unselectable button is not under the pointer
}

TEST_F(ScreenMouse, AClickOnAScreenWithoutInteractionsConfirms) {
  TCountingScreen Screen;
  Screen.ParseMouse(maLeftDown, 10, 10);
  EXPECT_EQ(Screen.Keys, std::vector<int>{Keys::Return});
}

TEST_F(ScreenMouse, OverlappingButtonsTheHigherWinsEqualDepthTheFirst) {
  TScreen Screen;
  Screen.AddButton(Button(0, 0, 0));
  Screen.AddButton(Button(50, 0, 1));
  Screen.AddButton(Button(50, 0, 1));
  // Buttons 1 and 2 are identical at depth 1, and the earlier one wins. At (100,40), which is on
  // the edges of buttons 0 and 1, the higher depth wins.
  EXPECT_EQ(Screen.InteractAt(75, 20), 1);
  EXPECT_EQ(Screen.InteractAt(10, 20), 0);
  EXPECT_EQ(Screen.InteractAt(100, 40), 1);  // edges count
  EXPECT_EQ(Screen.InteractAt(400, 400), -1);
}

TThemeSelect Select(const std::string& AMode) {
  TThemeSelect T;
  T.Tex = T.TexSBG = "Select";
  T.X = 0;
  T.Y = 0;
  T.W = 200;
  T.H = 40;
  T.SkipX = 10;
  T.Mode = AMode;
  T.ButtonArrowLeft = Button(0, 0, 0);
  // The left arrow sits at x 0 and the right arrow at x 400, measured as the next test describes.
  T.ButtonArrowRight = Button(400, 0, 0);
  return T;
}

TEST_F(ScreenMouse, ASelectWinsOverButtonsAndTakesTheWheel) {
  TScreen Screen;
  Screen.AddButton(Button(0, 0, 5));
  int Value = 1;
  Screen.AddSelect(Select("normal"), &Value, 0, 0);
  for (const char* Name : {"a", "b", "c"}) Screen.Selects[0]->AddOption(Name);
  // The select comes after the one button, so its interaction index is 1, and it wins over a
  // depth-5 button under the same point.
  EXPECT_EQ(Screen.InteractAt(50, 20), 1);
  // Wheel up lowers the value from 1 to 0, and two wheel-downs raise it to 2.
  Screen.ParseMouse(maWheelUp, 50, 20);
  EXPECT_EQ(Value, 0);
  Screen.ParseMouse(maWheelDown, 50, 20);
  Screen.ParseMouse(maWheelDown, 50, 20);
  EXPECT_EQ(Value, 2);
}

TEST_F(ScreenMouse, TheSelectsArrowsCanBeClicked) {
  TScreen Screen;
  int Value = 1;
  Screen.AddSelect(Select("normal"), &Value, 0, 0);
  for (const char* Name : {"a", "b", "c"}) Screen.Selects[0]->AddOption(Name);
  // The strip starts at 210; the right arrow sits 400 further on, the left at its start.
  Screen.ParseMouse(maLeftDown, 210 + 420, 20);
  EXPECT_EQ(Value, 2);
  Screen.ParseMouse(maLeftDown, 210 + 20, 20);
  EXPECT_EQ(Value, 1);
}

TEST(SortedPass, DrawsByDepthKeepingTheOrderOfEqualDepths) {
  TRecordingBackend Backend;
  TScreen Screen;
  TThemeStatic S;
  S.Tex = "Back";
  S.Z = 0.8f;
  Screen.AddStatic(S);
  Screen.AddButton(Button(0, 0, 0.2f));
  S.Tex = "Front";
  S.Z = 0.2f;
  Screen.AddStatic(S);
  S.Tex = "Under";
  S.Z = -1;
  Screen.AddStatic(S);
  // Expected order is by rising depth. At equal depth 0.2 the static Front is expected before the
  // Button that was added earlier.
  Screen.DrawSorted(0);
  std::vector<std::string> Names;
  for (const auto& D : Backend.Drawn) Names.push_back(D.Object.Name);
  EXPECT_EQ(Names, (std::vector<std::string>{"Under.png", "Front.png", "Button.png", "Back.png"}));
  Backend.Drawn.clear();
  // Pass 1 is expected to draw only the static with negative depth.
  Screen.DrawSorted(1);
  ASSERT_EQ(Backend.Drawn.size(), 1u);
  EXPECT_EQ(Backend.Drawn[0].Object.Name, "Under.png");
}

TEST(DebugOverlay, LevelsShowTheirLines) {
  auto Labels = [](int ALevel) {
    int Count = 0;
    // Lines at X 0 are counted as labels: none at level 0, one at level 1 and eight at level 3.
    for (const TDebugLine& L : DebugOverlayLines(ALevel, TDebugFigures{})) Count += L.X == 0 ? 1 : 0;
    return Count;
  };
  EXPECT_EQ(Labels(0), 0);
  EXPECT_EQ(Labels(1), 1);
  EXPECT_EQ(Labels(3), 8);
  const auto Lines = DebugOverlayLines(3, TDebugFigures{59.6, 30, 61, "", 0, 2048, 1.234, 7, -1, 0, 0});
  // 59.6 is shown rounded to "60", and the next line shows the minimum and maximum.
  EXPECT_EQ(Lines[1].Text, "60");
  EXPECT_EQ(Lines[2].Text, "(min: 30 max: 61)");
  bool Found = false;
  for (const TDebugLine& L : Lines) Found = Found || L.Text == "1.23" || L.Text == "no players";
  EXPECT_TRUE(Found);
}

}  // namespace

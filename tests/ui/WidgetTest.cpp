/*
 * Tests the menu widgets against TRecordingBackend. Each test creates the backend first, because
 * widget constructors resolve textures through it and throw EWidgetError when they cannot.
 * TSteppedClock drives the 0.125 s selection transition, so alpha and position can be checked at
 * known progress. The tests also cover caching of wrapped text, the printing of shadow and text,
 * and blur passes chosen by quality.
 */
#include <gtest/gtest.h>

#include "UiTestUtil.h"
#include "WidgetTestUtil.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuElements.h"
#include "ui/widgets/MenuStatic.h"
#include "ui/widgets/MenuText.h"

namespace {

// When deselected, the button has alpha 0.4 at X 10; when selected, alpha 1 at X 30. Its text
// moves from Y 0 to Y 10. Sizes are equal in both states, so only alpha and place change.
TThemeButton ThemeButton(const std::string& ATex2) {
  TThemeButton T;
  T.Tex = "Button";
  T.Tex2 = ATex2;
  T.DAlpha = 0.4f;
  T.SAlpha = 1;
  T.DX = 10;
  T.SX = 30;
  T.DW = T.SW = 100;
  T.DH = T.SH = 20;
  TThemeText Text;
  Text.DeselectY = 0;
  Text.SelectY = 10;
  Text.Size = Text.SelectSize = Text.DeselectSize = 10;
  Text.Text = "Go";
  T.Text.push_back(Text);
  return T;
}

// The second image is Button2.png at alpha 1 while deselected and alpha 0 once selected. Only
// Button.png is then drawn.
TEST(MenuButton, TheSecondImageShowsOnlyWhileNotSelected) {
  TRecordingBackend Backend;
  TMenuButton Button(ThemeButton("Button2"));
  EXPECT_EQ(Button.DrawObject2.Name, "Button2.png");
  EXPECT_FLOAT_EQ(Button.DrawObject2.Alpha, 1);  // deselected: the second image shows
  Button.SetSelect(true);
  EXPECT_FLOAT_EQ(Button.DrawObject2.Alpha, 0);
  Backend.Drawn.clear();
  Button.ViewOld(0, 0);
  ASSERT_EQ(Backend.Drawn.size(), 1u);  // the second image is not drawn at alpha 0
  EXPECT_EQ(Backend.Drawn[0].Object.Name, "Button.png");
}

TEST(MenuButton, WithoutASecondImageAlphaAndPlaceFollowTheProgress) {
  TRecordingBackend Backend;
  TSteppedClock Clock;
  TMenuButton Button(ThemeButton(""));
  Button.SetSelect(true);
  Clock.Step(0.0625);  // half of the 0.125 s transition
  Button.ViewOld(0, 0);
  EXPECT_FLOAT_EQ(Button.SelectProgress, 0.5f);
  // Halfway through: alpha 0.4 + 0.5 * (1 - 0.4) = 0.7, and X 10 + 0.5 * (30 - 10) = 20.
  EXPECT_FLOAT_EQ(Button.DrawObject.Alpha, 0.7f);
  EXPECT_FLOAT_EQ(Button.DrawObject.X, 20);
  Clock.Step(1);
  Button.ViewOld(0, 0);
  // A step of 1 s passes the end of the transition, and progress stops at 1.
  EXPECT_FLOAT_EQ(Button.SelectProgress, 1);
  EXPECT_FLOAT_EQ(Button.DrawObject.Alpha, 1);
}

TEST(MenuButton, ItsTextFollowsTheButtonsProgressNotItsOwnFlag) {
  TRecordingBackend Backend;
  TSteppedClock Clock;
  TMenuButton Button(ThemeButton(""));
  Button.SetSelect(true);
  Button.Text[0]->SetSelected(false);  // the text's own flag says otherwise
  Clock.Step(0.0625);
  Button.ViewOld(0, 0);
  EXPECT_FLOAT_EQ(Button.Text[0]->FSelectProgress, 0.5f);
  // The text moves 0 + 0.5 * 10 = 5 at the button's half progress, even though its own flag is
  // off.
  EXPECT_FLOAT_EQ(Button.Text[0]->FThemeText.Y, 5);
}

TEST(MenuButton, AnUnresolvedTextureNamesTheButton) {
  TRecordingBackend Backend;
  // Marking "Button" missing makes TextureFile return an empty name, so the constructor must
  // throw.
  Backend.Missing.insert("Button");
  try {
    TMenuButton Button(ThemeButton(""));
    FAIL() << "built without its texture";
  } catch (const EWidgetError& E) {
    EXPECT_STREQ(E.what(), "Can't resolve texture filename for button: Button");
  }
}

TEST(MenuStatic, RecordModeFailuresNameTheStatic) {
  TRecordingBackend Backend;
  Backend.Missing.insert("Gone");
  TThemeStatic T;
  T.Name = "StaticLogo";
  // An empty Tex is reported with its own message. The rethrow lets EXPECT_THROW also check the
  // type.
  EXPECT_THROW(
      {
        try {
          TMenuStatic S(T);
        } catch (const EWidgetError& E) {
          EXPECT_STREQ(E.what(), "No texture for static: StaticLogo");
          throw;
        }
      },
      EWidgetError);
  T.Tex = "Gone";
  try {
    TMenuStatic S(T);
    FAIL() << "built without its texture";
  } catch (const EWidgetError& E) {
    EXPECT_STREQ(E.what(), "Can't resolve texture filename for static: StaticLogo");
  }
  // A transparent texture keeps white colour even though ColR is set to 0.2.
  T.Tex = "Logo";
  T.TexType = "Transparent";
  T.ColR = 0.2f;
  TMenuStatic S(T);
  EXPECT_EQ(S.FDrawObject.Name, "Logo.png");
  EXPECT_FLOAT_EQ(S.FDrawObject.ColR, 1);  // transparent textures stay white
}

// Same box as the WrapText case: 85 units gives "aaa bbb" and "ccc". The Measures counter shows
// whether the text was wrapped again.
TEST(MenuText, WrapsOnceForAnUnchangedText) {
  TRecordingBackend Backend;
  TThemeText T;
  T.WStyle = 1;
  T.W = 85;
  T.Size = 10;
  TMenuText Text(T);
  Text.SetTextOld("aaa bbb ccc");
  EXPECT_EQ(Text.Lines(), (std::vector<std::string>{"aaa bbb", "ccc"}));
  const int Measured = Backend.Measures;
  for (int I = 0; I < 10; ++I) Text.SetTextOld("aaa bbb ccc");
  EXPECT_EQ(Backend.Measures, Measured);
  Text.SetTextOld("a");
  EXPECT_GT(Backend.Measures, Measured);
  EXPECT_EQ(Text.Lines(), std::vector<std::string>{"a"});
}

TEST(MenuText, PrintsShadowThenTextPerLineAndStretches) {
  TRecordingBackend Backend;
  TThemeText T;
  T.WStyle = 2;
  T.W = 100;
  T.Size = T.SelectSize = T.DeselectSize = 8;
  T.X = 10;
  T.Y = T.DeselectY = T.SelectY = 20;
  TMenuText Text(T);
  // The text is 200 units in a box of 100, so it prints at ScaleW 100 / 200 = 0.5. The blurred
  // shadow prints first, offset by 1 on each axis from the text's X 10 and Y 20.
  Text.SetTextOld("twenty chars wide...");  // 200 units in a box of 100
  Text.ViewOld(0, 0);
  ASSERT_EQ(Backend.Printed.size(), 2u);
  EXPECT_EQ(Backend.Printed[0].Shader, "blurshadow");
  EXPECT_FLOAT_EQ(Backend.Printed[0].X, 11);
  EXPECT_FLOAT_EQ(Backend.Printed[0].Y, 21);
  EXPECT_EQ(Backend.Printed[1].Shader, "embossalpha");
  EXPECT_FLOAT_EQ(Backend.Printed[1].ScaleW, 0.5f);
  EXPECT_FLOAT_EQ(Backend.Printed[1].X, 10);
}

TEST(MenuEffect, BlurPassesFollowTheQuality) {
  TRecordingBackend Backend;
  TMenuEffect Effect;
  Effect.ElementData.Shader = "blurbehind";
  Effect.ElementData.Visible = true;
  const struct {
    int Quality;
    std::vector<std::string> Passes;
  } Cases[] = {{1, {}}, {2, {"blurbehind"}}, {3, {"blurbehindx", "blurbehindy"}}};
  for (const auto& C : Cases) {
    Backend.Passes.clear();
    Backend.QualityLevel = C.Quality;
    Effect.View(0, 0);
    EXPECT_EQ(Backend.Passes, C.Passes) << "quality " << C.Quality;
  }
}

}  // namespace

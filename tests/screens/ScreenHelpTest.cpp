/*
 * Checks the help popup, which copies the theme's sample icon and text templates into the "lines"
 * element, one line per entry of the page asked for. It hides on closing keys or a click. The
 * fixture sets the static IsTexture hook so only "ButtonNavi" counts as an icon texture, and
 * clears it on teardown so later tests start without it.
 */
#include <gtest/gtest.h>

#include "ScreenTestUtil.h"
#include "app/platform/KeyCodes.h"
#include "screens/popup/ScreenHelp.h"

namespace {

// Templates: an icon at (72, 112) right-aligned, a text at (72, 116), and an empty "lines"
// container.
std::unique_ptr<TThemeElement> HelpNode() {
  auto Root = Node("screenhelp", "screenhelp");
  TThemeElement& Samples = AddNode(*Root, "samples", "samples");
  TThemeElement& Icon = AddNode(Samples, "staticicon", "static");
  Icon.Data.X = 72;
  Icon.Data.Y = 112;
  Icon.Data.AlignH = 1;
  TThemeElement& Text = AddNode(Samples, "textdescription", "text");
  Text.Data.X = 72;
  Text.Data.Y = 116;
  AddNode(*Root, "lines", "");
  return Root;
}

class ScreenHelpTest : public testing::Test {
 protected:
  ScreenHelpTest() : Theme(HelpNode()), Help(Theme.get()) {
    TScreenHelp::IsTexture = [](const std::string& AName) { return AName == "ButtonNavi"; };
  }
  ~ScreenHelpTest() override { TScreenHelp::IsTexture = nullptr; }

  TRecordingBackend Backend;
  TWidgetTypes Types;
  std::unique_ptr<TThemeElement> Theme;
  TScreenHelp Help;
};

TEST_F(ScreenHelpTest, MainMenuPageShowsIconsAndLiteralKeyTexts) {
  Help.ShowHelp(1);
  EXPECT_TRUE(Help.Visible());
  const TElement* Lines = Help.GetElement("lines");
  ASSERT_NE(Lines, nullptr);
  // Two lines of four items each: three key columns and the description.
  ASSERT_EQ(Lines->ChildCount(), 8u);
  const TElementData& Navi = Lines->Child(0)->ElementData;
  EXPECT_EQ(Navi.Typ, "static");
  EXPECT_EQ(Navi.Tex, "ButtonNavi");
  // The copied icon gets AlignH 0 although its template has 1.
  EXPECT_FLOAT_EQ(Navi.AlignH, 0);
  EXPECT_FLOAT_EQ(Navi.X, 72);
  const TElementData& Descr = Lines->Child(3)->ElementData;
  EXPECT_EQ(Descr.Typ, "text");
  EXPECT_EQ(Descr.Text, "SING_HELP_NAVIGATE");
  // The description column sits 210 to the right of the template's X.
  EXPECT_FLOAT_EQ(Descr.X, 72 + 210);
  const TElementData& Restart = Lines->Child(4)->ElementData;
  EXPECT_EQ(Restart.Typ, "text");
  EXPECT_EQ(Restart.Text, "Ctrl + R");
  // The second line starts 40 below the first: 116 + 40.
  EXPECT_FLOAT_EQ(Restart.Y, 116 + 40);
}

TEST_F(ScreenHelpTest, AnotherPageReplacesTheLines) {
  Help.ShowHelp(2);
  Help.ShowHelp(0);
  // Pages 0 and 99 empty the lines but leave the popup visible.
  EXPECT_EQ(Help.GetElement("lines")->ChildCount(), 0u);
  Help.ShowHelp(99);
  EXPECT_EQ(Help.GetElement("lines")->ChildCount(), 0u);
  EXPECT_TRUE(Help.Visible());
}

TEST_F(ScreenHelpTest, ClosingKeysAndClicksHideAtOnce) {
  for (int Key : {Keys::Return, Keys::Escape, Keys::KPEnter}) {
    Help.ShowHelp(1);
    EXPECT_TRUE(Help.ParseKeyboard(Key, 0, true, 0));
    EXPECT_FALSE(Help.Visible()) << Key;
  }
  Help.ShowHelp(1);
  Help.ParseKeyboard(Keys::Down, 0, true, 0);
  EXPECT_TRUE(Help.Visible());
  // Alt+F4 returns false so the key reaches the program instead of being swallowed.
  EXPECT_FALSE(Help.ParseKeyboard(Keys::F1 + 3, 0, true, 0x0100));
  Help.ParseMouse(maLeftDown, 10, 10);
  EXPECT_FALSE(Help.Visible());
}

// With no "samples" node there are no templates to copy, so no page adds lines.
TEST(ScreenHelpBare, WithoutTemplatesNothingIsAdded) {
  TRecordingBackend Backend;
  TWidgetTypes Types;
  auto Root = Node("screenhelp", "screenhelp");
  AddNode(*Root, "lines", "");
  TScreenHelp Help(Root.get());
  Help.ShowHelp(2);
  EXPECT_EQ(Help.GetElement("lines")->ChildCount(), 0u);
}

}  // namespace

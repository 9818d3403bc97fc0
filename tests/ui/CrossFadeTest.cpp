#include <gtest/gtest.h>

#include "../graphics/GLFixture.h"
#include "UiTestUtil.h"
#include "ui/display/Display.h"
#include "ui/screen/Screen.h"

namespace {

// A test screen that fills the whole virtual screen with one colour.
class TColourScreen : public TScreen {
 public:
  TColourScreen(float AR, float AG, float AB) : R(AR), G(AG), B(AB) {}
  void View(float, float) override {
    glDisable(GL_TEXTURE_2D);
    glColor4f(R, G, B, 1);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(0, 600);
    glVertex2f(800, 600);
    glVertex2f(800, 0);
    glEnd();
    glEnable(GL_TEXTURE_2D);
  }
  float R, G, B;
};

class CrossFade : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    Graphics = std::move(Gfx);  // the display draws through the game's device
  }
  void TearDown() override {
    Gfx = std::move(Graphics);
    GLTest::TearDown();
  }
  // Models a frame of ASeconds and returns the middle pixel of the frame drawn, before the swap.
  TPixel Frame(TDisplay& ADisplay, double ASeconds) {
    TPixel Seen{};
    ADisplay.BeforeSwap = [&] { Seen = Pixel(400, 300); };
    ADisplay.Model(Clock.Step(ASeconds));
    ADisplay.View(0, 0);
    return Seen;
  }
  TSteppedClock Clock;
};

TEST_F(CrossFade, TheOldScreenFadesOutOverTheNewOne) {
  TDisplay Display;
  Display.SetWindowSize(800, 600);
  TColourScreen Red(1, 0, 0), Blue(0, 0, 1);
  Display.ActualScreen = &Red;
  EXPECT_EQ(Frame(Display, 0.01), Rgb(255, 0, 0));
  Display.FadeTo(&Blue);
  const TPixel Half = Frame(Display, 0.15);  // half of the 0.3 s fade
  EXPECT_NEAR(Half[0], 128, 3);
  EXPECT_EQ(Half[1], 0);
  EXPECT_NEAR(Half[2], 128, 3);
  const TPixel Later = Frame(Display, 0.075);  // three quarters
  EXPECT_NEAR(Later[0], 64, 3);
  EXPECT_NEAR(Later[2], 191, 3);
  EXPECT_EQ(Display.ScreenCopies, 1);
  EXPECT_EQ(Frame(Display, 0.1), Rgb(0, 0, 255));
  EXPECT_EQ(Display.ActualScreen, &Blue);
}

}  // namespace

/*
 * Tests the pure layout helpers with a fake measure that makes every character 10 units wide. It
 * covers WrapText line breaking, StretchScale squeezing, FitBackground cropping a picture to the
 * screen aspect, and EmitParticles driven by a scripted random source. Each test passes in its own
 * measure or random callback, so every expected number can be worked out by hand from the inputs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/widgets/BackgroundFit.h"
#include "ui/widgets/Particles.h"
#include "ui/widgets/TextLayout.h"

namespace {

// Every character 10 units wide, so " " is 10.
float Measure(std::string_view AText) { return 10.0f * static_cast<float>(AText.size()); }

// One WrapText case: W is the fixed width, WS the part divided by AspectW, and Lines the expected
// result. Name becomes the gtest parameter name, so it may only hold letters, digits and
// underscores.
struct TWrapCase {
  const char* Name;
  std::string Text;
  float W, WS, AspectW;
  std::vector<std::string> Lines;
};

class WrapText_ : public testing::TestWithParam<TWrapCase> {};

TEST_P(WrapText_, BreaksLinesAsTheBoxAllows) {
  const TWrapCase& C = GetParam();
  const auto Lines = WrapText(C.Text, C.W, C.WS, C.AspectW, Measure);
  // ASSERT rather than EXPECT, because the next line dereferences the optional.
  ASSERT_TRUE(Lines.has_value());
  EXPECT_EQ(*Lines, C.Lines);
}

// Worked example for WrapsAtBlanks: "aaa bbb" measures 70, which fits in 85, but adding " ccc"
// makes 110, so "ccc" starts a new line. For WideFirstWordAfterAnEmptyLine, the single word
// measures 100 in a box of 50, and the expected result is an empty line followed by the whole
// unbroken word.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapText_,
    testing::Values(TWrapCase{"FitsOnOneLine", "ab cd", 100, 0, 1, {"ab cd"}},
                    TWrapCase{"WrapsAtBlanks", "aaa bbb ccc", 85, 0, 1, {"aaa bbb", "ccc"}},
                    TWrapCase{"CarriageReturnBreaksAWideBox", "one\rtwo", 1000, 0, 1, {"one", "two"}},
                    TWrapCase{"CarriageReturnFirstGivesAnEmptyLine", "\rtwo", 1000, 0, 1, {"", "two"}},
                    TWrapCase{"WideFirstWordAfterAnEmptyLine", "abcdefghij", 50, 0, 1, {"", "abcdefghij"}},
                    // WS counts divided by the aspect: 40 + 60 / 2 = 70 wide.
                    TWrapCase{"WideScreenShrinksTheStretchPart", "aaa bbb", 40, 60, 2, {"aaa", "bbb"}},
                    TWrapCase{"EmptyText", "", 100, 0, 1, {""}}),
    [](const testing::TestParamInfo<TWrapCase>& AInfo) { return std::string(AInfo.param.Name); });

// Both calls leave no usable width: 0 + 0 / 1 = 0, and 10 + (-20) / 1 = -10. Both give no value,
// so the caller keeps the lines it already has.
TEST(WrapText, ABoxWithoutWidthKeepsTheOldLines) {
  EXPECT_FALSE(WrapText("a b", 0, 0, 1, Measure).has_value());
  EXPECT_FALSE(WrapText("a b", 10, -20, 1, Measure).has_value());
}

// The scale is Box / Line only when the line is wider than a positive box, so 100 / 200 = 0.5.
// Lines that fit, and boxes of zero or less, give 1.
TEST(StretchScale, SqueezesOnlyWhatIsTooWide) {
  struct {
    float Line, Box, Scale;
  } const Cases[] = {{50, 100, 1}, {200, 100, 0.5f}, {100, 100, 1}, {200, 0, 1}, {200, -5, 1}};
  for (const auto& C : Cases) EXPECT_FLOAT_EQ(StretchScale(C.Line, C.Box), C.Scale) << C.Line << " in " << C.Box;
}

// The kept fraction is the ratio of the two aspects, split evenly between both sides. For 16:9 on
// 4:3 that is (4/3) / (16/9) = 0.75 of the width, so 0.125 to 0.875. For 16:10 it is 1.6 / 1.778 =
// 0.9, so 0.05 to 0.95.
TEST(FitBackground, CropsToTheScreenAspect) {
  struct {
    const char* Name;
    int PicW, PicH;
    float ScreenAspect;
    float X1, X2, Y1, Y2;
  } const Cases[] = {
      {"16:9 on 4:3 crops left and right", 1600, 900, 4.0f / 3.0f, 0.125f, 0.875f, 0, 1},
      {"16:9 on 16:10 crops less", 1600, 900, 1.6f, 0.05f, 0.95f, 0, 1},
      {"4:3 on 16:9 crops top and bottom", 800, 600, 16.0f / 9.0f, 0, 1, 0.125f, 0.875f},
      {"a picture that failed to load is only placed", 0, 0, 16.0f / 9.0f, 0, 1, 0, 1},
  };
  for (const auto& C : Cases) {
    TDrawObject D;
    D.TexWPix = C.PicW;
    D.TexHPix = C.PicH;
    // The third argument is the screen aspect relative to 4:3, and the result is placed in an 800
    // by 600 box. The last two checks show that the size is set whatever the crop.
    FitBackground(D, C.ScreenAspect, C.ScreenAspect / (4.0f / 3.0f), 800, 600);
    EXPECT_NEAR(D.TexX1, C.X1, 1e-5) << C.Name;
    EXPECT_NEAR(D.TexX2, C.X2, 1e-5) << C.Name;
    EXPECT_NEAR(D.TexY1, C.Y1, 1e-5) << C.Name;
    EXPECT_NEAR(D.TexY2, C.Y2, 1e-5) << C.Name;
    EXPECT_EQ(D.W, 800);
    EXPECT_EQ(D.H, 600);
  }
}

// Builds an enabled effect whose X is spread over 100 - 10 to 100 + 10. Its red starts at 0.5,
// plus up to 1 times a random number.
TThemeEffect Effect(float AChance) {
  TThemeEffect E;
  E.Enabled = true;
  E.Chance = AChance;
  E.X = 100;
  E.XRandom = 20;
  E.ColR = 0.5f;
  E.ColRRandom = 1;
  return E;
}

TEST(EmitParticles, FollowsTheRandomNumbersInOrder) {
  // Budget 0.5 * 1 s, step 0.5 / 2; the test 0.1 / 2 passes; the particle takes X, dX, Y, dY and
  // the three colours; then budget 0.25, step 0.8 / 2, and the test 1.0 / 2 stops.
  std::vector<float> Numbers{0.5f, 0.5f, 0.1f, 0.25f, 0, 0, 0, 0.5f, 0, 0, 0.8f, 1.0f};
  std::size_t Next = 0;
  std::vector<TMenuParticle> Out;
  // Once the scripted numbers run out the source returns 0.99. This keeps any extra draw from
  // reading past the vector.
  const int Count = EmitParticles(
      Effect(2), 1, [&] { return Next < Numbers.size() ? Numbers[Next++] : 0.99f; },
      [&](const TMenuParticle& P) { Out.push_back(P); });
  ASSERT_EQ(Count, 1);
  // X draws the fourth number, 0.25: it starts at X - XRandom / 2 = 90 and adds 0.25 * 20 = 5,
  // giving 95.
  EXPECT_FLOAT_EQ(Out[0].X, 100 - 10 + 0.25f * 20);
  // Red draws the eighth number, 0.5, giving 0.5 + 0.5 * 1 = 1.
  EXPECT_FLOAT_EQ(Out[0].ColR, 0.5f + 0.5f);
}

// A chance of zero or below must emit nothing, and the counting callback must never run. A very
// long frame at a huge chance stops at MaxParticlesPerFrame instead of the thousands it asks for.
TEST(EmitParticles, NothingWithoutAChanceAndABoundOnLongFrames) {
  int Emitted = 0;
  auto Count = [&](const TMenuParticle&) { ++Emitted; };
  EXPECT_EQ(EmitParticles(
                Effect(0), 1, [] { return 0.5f; }, Count),
            0);
  EXPECT_EQ(EmitParticles(
                Effect(-3), 1, [] { return 0.5f; }, Count),
            0);
  EXPECT_EQ(Emitted, 0);
  // A frame of a minute at a high chance asks for thousands.
  EXPECT_EQ(EmitParticles(
                Effect(1000), 60, [] { return 0.5f; }, Count),
            MaxParticlesPerFrame);
}

}  // namespace

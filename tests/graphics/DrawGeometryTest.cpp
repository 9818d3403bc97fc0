#include <gtest/gtest.h>

#include <cmath>

#include "graphics/draw/DrawGeometry.h"

namespace {

TDrawObject Box(float X, float Y, float W, float H) {
  TDrawObject D;
  D.X = X, D.Y = Y, D.W = W, D.H = H;
  return D;
}

TEST(DrawGeometry, AlignmentSizeAndAspect) {
  TDrawObject D = Box(400, 100, 100, 50);
  D.Align = 1;
  TCorners C = ObjectCorners(D, 1, 0, 0);
  EXPECT_FLOAT_EQ(C[0].X, 350);
  EXPECT_FLOAT_EQ(C[3].X, 450);
  D.Size = 2;
  C = ObjectCorners(D, 1, 0, 0);
  EXPECT_FLOAT_EQ(C[0].X, 300);
  EXPECT_FLOAT_EQ(C[2].X, 500);
  EXPECT_FLOAT_EQ(C[0].Y, 75);   // Y - H/2
  EXPECT_FLOAT_EQ(C[1].Y, 175);  // Y + 3H/2
  D = Box(100, 0, 50, 50);
  D.Align = 2;
  C = ObjectCorners(D, 1, 10, 20);
  EXPECT_FLOAT_EQ(C[0].X, 60);  // right-aligned, then offset
  EXPECT_FLOAT_EQ(C[3].X, 110);
  EXPECT_FLOAT_EQ(C[0].Y, 20);
  // 16:9 screen: XS = 40 moves the object by 30 units.
  D = Box(100, 0, 50, 50);
  D.XS = 40;
  C = ObjectCorners(D, 4.0f / 3, 0, 0);
  EXPECT_NEAR(C[0].X, 130, 1e-4);
  EXPECT_NEAR(C[3].X, 180, 1e-4);
  D.XS = 0;
  D.WS = 40;
  C = ObjectCorners(D, 4.0f / 3, 0, 0);
  EXPECT_NEAR(C[3].X - C[0].X, 80, 1e-4);
}

TEST(DrawGeometry, RotationAboutTheUnscaledCentreAndCulling) {
  TDrawObject D = Box(100, 100, 100, 100);
  D.Size = 2;
  D.Rot = static_cast<float>(M_PI / 6);
  const TCorners C = ObjectCorners(D, 1, 0, 0);
  // Scaled from the left edge, the box spans (100, 50)-(300, 250); it turns about the centre of the
  // unscaled box (150, 150), so every corner keeps its distance to that point.
  const double A = M_PI / 6;
  EXPECT_NEAR(C[0].X, 150 + std::cos(A) * -50 - std::sin(A) * -100, 1e-3);
  EXPECT_NEAR(C[0].Y, 150 + std::sin(A) * -50 + std::cos(A) * -100, 1e-3);
  EXPECT_NEAR(std::hypot(C[2].X - 150, C[2].Y - 150), std::hypot(150.0, 100.0), 1e-3);
  // Culling: all corners right of 800 is hidden; a right edge at exactly 0 is drawn.
  EXPECT_FALSE(HorizontallyVisible(ObjectCorners(Box(801, 0, 10, 10), 1, 0, 0)));
  EXPECT_TRUE(HorizontallyVisible(ObjectCorners(Box(-10, 0, 10, 10), 1, 0, 0)));
  EXPECT_FALSE(HorizontallyVisible(ObjectCorners(Box(-11, 0, 10, 10), 1, 0, 0)));
  EXPECT_TRUE(HorizontallyVisible(ObjectCorners(Box(100, 5000, 10, 10), 1, 0, 0)));  // no vertical culling
}

TEST(DrawGeometry, SlicesReflectionAndShadow) {
  TDrawObject D = Box(0, 0, 200, 40);
  const TCorners C = ObjectCorners(D, 1, 0, 0);
  const TTexRect T{0, 0.5f, 0, 1};
  const auto Whole = SlicePieces("", C, T);
  ASSERT_TRUE(Whole && Whole->size() == 1);
  EXPECT_FLOAT_EQ((*Whole)[0].T[2].X, 0.5f);

  const auto Width = SlicePieces("width", C, T);
  ASSERT_TRUE(Width && Width->size() == 3);
  EXPECT_FLOAT_EQ((*Width)[0].V[3].X, 20);   // caps are half the height wide
  EXPECT_FLOAT_EQ((*Width)[2].V[0].X, 180);
  EXPECT_FLOAT_EQ((*Width)[0].T[3].X, 0.125f);
  EXPECT_FLOAT_EQ((*Width)[1].T[3].X, 0.375f);

  const TCorners Tall = ObjectCorners(Box(0, 0, 40, 400), 1, 0, 0);
  const auto Height = SlicePieces("height4", Tall, TTexRect{0, 1, 0, 1});
  ASSERT_TRUE(Height && Height->size() == 3);
  EXPECT_FLOAT_EQ((*Height)[0].V[1].Y, 2.5f);  // 0.125 * 40 / 2
  EXPECT_FLOAT_EQ((*Height)[0].T[1].Y, 0.125f);
  EXPECT_FLOAT_EQ((*Height)[2].V[0].Y, 397.5f);
  EXPECT_FLOAT_EQ((*Height)[2].T[0].Y, 0.875f);
  for (const char* Bad : {"Width", "height3", "x"}) EXPECT_FALSE(SlicePieces(Bad, C, T).has_value()) << Bad;

  D.Reflection = 1;
  D.Alpha = 0.8f;
  D.ReflectionSpacing = 5;
  const TReflection R = ReflectionQuad(D, C, T);
  EXPECT_FLOAT_EQ(R.TopAlpha, 0.4f);
  EXPECT_FLOAT_EQ(R.Quad.V[0].Y, 45);
  EXPECT_FLOAT_EQ(R.Quad.V[1].Y, 65);
  EXPECT_FLOAT_EQ(R.Quad.T[0].Y, 1);    // the image's bottom edge at the top
  EXPECT_FLOAT_EQ(R.Quad.T[1].Y, 0.5f);

  const auto [SC, ST] = ShadowQuad(C, TTexRect{0, 1, 0, 1}, 1, 1);
  EXPECT_FLOAT_EQ(SC[0].X, 3);
  EXPECT_FLOAT_EQ(SC[2].X, 217);
  EXPECT_FLOAT_EQ(SC[1].Y, 57);
  EXPECT_NEAR(ST.S1, 0.5f - 0.5f * 214 / 200, 1e-5);
  // The blur's step: the texture crosses the 214-unit wide quad, one pixel is 2 units wide.
  const TVec2 Step = ShadowTextureStep(SC, ST, 2, 0.5f);
  EXPECT_NEAR(Step.X, (ST.S2 - ST.S1) / 214 * 2, 1e-6);
  EXPECT_NEAR(Step.Y, (ST.T2 - ST.T1) / (SC[1].Y - SC[0].Y) * 0.5f, 1e-6);
  EXPECT_EQ(ShadowTextureStep(TCorners{}, ST, 1, 1).X, 0);  // a quad of no width: no step
}

}  // namespace

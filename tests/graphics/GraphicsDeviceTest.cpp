#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "graphics/device/DeviceMath.h"
#include "tests/graphics/GLFixture.h"

namespace {

struct TFadeCase {
  TScreenGeometry Geometry;
  int TexW, TexH;
  float W, H;
};

TEST(DeviceMath, ScreenCopyTextureSizes) {
  const TFadeCase Cases[] = {
      {{1920, 1920, 1080, 1}, 2048, 2048, 0.9375f, 1080.0f / 2048},
      {{800, 800, 600, 1}, 1024, 1024, 0.78125f, 0.5859375f},
      {{1024, 1024, 768, 1}, 1024, 1024, 1.0f, 0.75f},
      {{2048, 1024, 768, 2}, 1024, 1024, 1.0f, 0.75f},  // two monitors: sized for one
  };
  for (const auto& C : Cases) {
    const TFadeSize S = ComputeFadeSize(C.Geometry);
    EXPECT_EQ(S.TexW, C.TexW);
    EXPECT_EQ(S.TexH, C.TexH);
    EXPECT_FLOAT_EQ(S.W, C.W);
    EXPECT_FLOAT_EQ(S.H, C.H);
  }
  EXPECT_NEAR(ComputeFadeSize({1920, 1920, 1080, 1}).H, 0.52734f, 1e-5);
  EXPECT_EQ(NextPowerOfTwo(1), 1);
  EXPECT_EQ(NextPowerOfTwo(0), 1);
  EXPECT_EQ(NextPowerOfTwo(513), 1024);
}

TEST(DeviceMath, ScreenCopyRectangles) {
  const TScreenGeometry One{1024, 1024, 768, 1};
  const TPixelRect Whole = ScreenCopyRect(One, 0, 0, 0, 800, 600);
  EXPECT_EQ(Whole.X, 0);
  EXPECT_EQ(Whole.Y, 0);
  EXPECT_EQ(Whole.W, 1024);
  EXPECT_EQ(Whole.H, 768);
  // The top quarter of the virtual screen is the top of the window: OpenGL counts rows from the bottom.
  const TPixelRect Top = ScreenCopyRect(One, 0, 0, 0, 400, 150);
  EXPECT_EQ(Top.Y, 576);
  EXPECT_EQ(Top.W, 512);
  EXPECT_EQ(Top.H, 192);
  // Monitor 2 copies its own pixels.
  const TScreenGeometry Two{2048, 1024, 768, 2};
  EXPECT_EQ(ScreenCopyRect(Two, 1024, 0, 0, 800, 600).X, 1024);
}

TEST(DeviceMath, FilteringLevelsAndErrors) {
  EXPECT_EQ(FilteringLevel(nullptr), 4);
  TCommandLineSettings S;
  EXPECT_EQ(FilteringLevel(&S), 4);
  S.FilteringHigh = true;
  EXPECT_EQ(FilteringLevel(&S), 3);
  S.FilteringVeryLow = true;  // a later switch in the fixed order wins
  EXPECT_EQ(FilteringLevel(&S), 3);
  S.FilteringVeryHigh = true;
  EXPECT_EQ(FilteringLevel(&S), 4);

  EXPECT_EQ(FilteringParams(0).MinFilter, GL_LINEAR_MIPMAP_NEAREST);
  EXPECT_EQ(FilteringParams(0).MaxLevel, 2);
  EXPECT_FLOAT_EQ(*FilteringParams(0).LodBias, 10.0f);
  EXPECT_FLOAT_EQ(*FilteringParams(1).LodBias, 0.5f);
  EXPECT_FALSE(FilteringParams(2).LodBias.has_value());
  EXPECT_EQ(FilteringParams(3).MinFilter, GL_LINEAR_MIPMAP_LINEAR);
  EXPECT_FALSE(FilteringParams(3).LodBias.has_value());
  EXPECT_FLOAT_EQ(*FilteringParams(4).LodBias, -0.5f);
  EXPECT_EQ(FilteringParams(4).MaxLevel, 1);

  EXPECT_EQ(GLErrorText(0x0500), "GL_INVALID_ENUM");
  EXPECT_EQ(GLErrorText(0x0505), "GL_OUT_OF_MEMORY");
  EXPECT_EQ(GLErrorText(1286), "unknown code #1286");
}

using GraphicsDeviceTest = GLTest;

TEST_F(GraphicsDeviceTest, ColouredQuadsInVirtualUnits) {
  Gfx->ClearBackground({0, 0, 1});
  // Top-left quarter red, a half-transparent white bar across the bottom.
  Quad(0, 0, 400, 300, 1, 0, 0);
  Quad(0, 500, 800, 100, 1, 1, 1, 0.5f);
  EXPECT_EQ(VirtualPixel(10, 10), Rgb(255, 0, 0));
  EXPECT_EQ(VirtualPixel(399, 299), Rgb(255, 0, 0));
  EXPECT_EQ(VirtualPixel(401, 10)[2], 255);  // background
  EXPECT_EQ(VirtualPixel(10, 301)[0], 0);
  const TPixel Blend = VirtualPixel(600, 550);  // half white over blue
  EXPECT_NEAR(Blend[0], 128, 2);
  EXPECT_EQ(Blend[2], 255);
  std::string Error;
  EXPECT_TRUE(Gfx->GraphicsOpenGL->CheckForErrors(Error));
  EXPECT_EQ(Error, "");
}

TEST_F(GraphicsDeviceTest, TexturedQuadUploadsTightRows) {
  // 3 x 2 RGB pixels: rows of 9 bytes need an unpack alignment of 1 to arrive unsheared.
  const std::uint8_t Pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255,  //
                                 255, 255, 0, 0, 255, 255, 255, 0, 255};
  const std::uint32_t Tex = Gfx->GenerateTexture();
  ASSERT_NE(Tex, 0u);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  Gfx->UpdateTexture(3, 3, 2, Pixels);
  Gfx->ClearBackground({0, 0, 0});
  TexturedQuad(0, 0, 300, 600);
  EXPECT_EQ(VirtualPixel(50, 150), Rgb(255, 0, 0));
  EXPECT_EQ(VirtualPixel(150, 150), Rgb(0, 255, 0));
  EXPECT_EQ(VirtualPixel(250, 150), Rgb(0, 0, 255));
  EXPECT_EQ(VirtualPixel(50, 450), Rgb(255, 255, 0));
  EXPECT_EQ(VirtualPixel(250, 450), Rgb(255, 0, 255));
  EXPECT_EQ(VirtualPixel(350, 300), Rgb(0, 0, 0));
  glDeleteTextures(1, &Tex);
}

TEST_F(GraphicsDeviceTest, MipmappedUploadUsesFilteringLevel) {
  int Stored = -1;
  Gfx->GraphicsOpenGL->OnTextureFiltering = [&](int ALevel) { Stored = ALevel; };
  std::vector<std::uint8_t> Pixels(16 * 16 * 4, 200);
  const std::uint32_t Tex = Gfx->GenerateTexture();
  Gfx->UpdateTextureOld(0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, Pixels.data());
  GLint MinFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &MinFilter);
  EXPECT_EQ(MinFilter, GL_LINEAR);  // no mipmaps while Mipmapping is off
  EXPECT_EQ(Stored, -1);
  Gfx->Mipmapping = true;
  Gfx->UpdateTextureOld(0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, Pixels.data());
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &MinFilter);
  EXPECT_EQ(MinFilter, GL_LINEAR_MIPMAP_LINEAR);
  EXPECT_EQ(Stored, 4);
  GLint Width1 = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &Width1);
  EXPECT_EQ(Width1, 8);  // the mipmap chain exists
  std::string Error;
  EXPECT_TRUE(Gfx->GraphicsOpenGL->CheckForErrors(Error)) << Error;
  glDeleteTextures(1, &Tex);
}

TEST_F(GraphicsDeviceTest, GLErrorIsReported) {
  glEnable(0x1234);  // not a capability
  std::string Error;
  EXPECT_FALSE(Gfx->GraphicsOpenGL->CheckForErrors(Error));
  EXPECT_EQ(Error, "GL_INVALID_ENUM");
}

TEST_F(GraphicsDeviceTest, ScreenCopyDrawsBack) {
  EXPECT_FLOAT_EQ(Gfx->GraphicsOpenGL->FadeW(), 0.78125f);
  EXPECT_FLOAT_EQ(Gfx->GraphicsOpenGL->FadeH(), 0.5859375f);
  Gfx->ClearBackground({1, 0, 0});
  Quad(0, 0, 400, 300, 0, 1, 0);
  Gfx->CopyScreenToTexture(0, 0, 0, 800, 600);
  EXPECT_FLOAT_EQ(Gfx->GraphicsOpenGL->FadeTexture(0).W, 0.78125f);
  Gfx->ClearBackground({0, 0, 0});
  Gfx->DrawTexture(0);
  EXPECT_EQ(VirtualPixel(100, 100), Rgb(0, 255, 0));
  EXPECT_EQ(VirtualPixel(700, 500), Rgb(255, 0, 0));
  EXPECT_EQ(VirtualPixel(100, 500), Rgb(255, 0, 0));
  // Half blended over blue everywhere: a screen copy is opaque whatever alpha the framebuffer held
  // (only cleared under the red part, drawn under the green quad), so the next screen never shows
  // through the old one at the start of a cross-fade.
  Gfx->ClearBackground({0, 0, 1});
  Gfx->DrawTextureBlend(0, 0.5f);
  const TPixel Half = VirtualPixel(100, 100);
  EXPECT_NEAR(Half[1], 128, 2);
  EXPECT_NEAR(Half[2], 127, 2);
  const TPixel HalfCleared = VirtualPixel(700, 500);
  EXPECT_NEAR(HalfCleared[0], 128, 2);
  EXPECT_NEAR(HalfCleared[2], 127, 2);
  // A copy drawn into a smaller rectangle, darkened as the blur-behind screen copy is.
  Quad(0, 0, 800, 600, 1, 1, 1);
  Gfx->CopyScreenToTexture(2, 0, 0, 800, 600);
  Gfx->ClearBackground({0, 0, 0});
  Gfx->DrawTextureBlendState(2, 1, 0.5f, 400, 300, 400, 300);
  const TPixel Small = VirtualPixel(790, 590);
  EXPECT_NEAR(Small[0], 128, 2);
  EXPECT_EQ(VirtualPixel(100, 100), Rgb(0, 0, 0));
}

class TwoMonitorTest : public GLTest {
 protected:
  void SetUp() override { Open(400, 300, 2); }
};

TEST_F(TwoMonitorTest, CopyOfSecondMonitorReadsItsOwnPixels) {
  std::string Error;
  Gfx->SetViewPort(0, 0, 400, 300, Error);
  Gfx->ClearBackground({1, 0, 0});  // clears the whole window
  Gfx->SetViewPort(400, 0, 400, 300, Error);
  Quad(0, 0, 800, 600, 0, 0, 1);  // monitor 2 blue
  Gfx->CopyScreenToTexture(0, 0, 0, 800, 600);
  Gfx->SetViewPort(0, 0, 400, 300, Error);
  Gfx->DrawTexture(0);
  EXPECT_EQ(Pixel(200, 150), Rgb(0, 0, 255));  // monitor 1 now shows monitor 2's copy
}

}  // namespace

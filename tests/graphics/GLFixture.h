#pragma once
// An offscreen window with a real OpenGL context (Mesa llvmpipe, no display server) and
// the rendering device on it, for tests that draw and read the pixels back.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Path.h"
#include "app/platform/Window.h"
#include "graphics/device/Graphics.h"

// Red, green, blue of a read-back pixel (the window's alpha is of no interest).
using TPixel = std::array<std::uint8_t, 3>;

class GLTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(800, 600, 1); }
  void TearDown() override { Close(); }

  void Open(int AScreenWidth, int AHeight, int AScreens) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The build tree is the runnable installation: the texture manager finds the fonts there.
    if (!Path) {
      Path = std::make_unique<TPath>(CANTOVO_BUILD);
      FOwnPath = true;
    }
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    // Keeps the GL driver loaded for the whole process, so what the driver keeps for itself is
    // reported against it (and suppressed) rather than against an unloaded module.
    ASSERT_EQ(SDL_GL_LoadLibrary(nullptr), 0) << SDL_GetError();
    Win = std::make_unique<TWindow>();
    Win->SetAppName("Cantovo test");
    Win->SetWidth(AScreenWidth * AScreens);
    Win->SetHeight(AHeight);
    ASSERT_TRUE(Win->CreateMainWindow()) << SDL_GetError();
    Geometry = TScreenGeometry{AScreenWidth * AScreens, AScreenWidth, AHeight, AScreens, 800, 600};
    Gfx = std::make_unique<TGraphics>();
    std::string Error;
    ASSERT_TRUE(Gfx->Initialize(Error, Win->SDL()->Window(), Geometry));
    Gfx->SetProjectionMatrix(0, 0, 800, 600);
    ASSERT_TRUE(Gfx->SetViewPort(0, 0, AScreenWidth, AHeight, Error));
    EXPECT_EQ(Error, "");
  }
  // The window and its context go; SDL's video stays up for the next test, so the GL driver is
  // loaded once per process (unloading and reloading Mesa's driver leaks inside the driver).
  void Close() {
    Gfx.reset();
    Win.reset();
    if (FOwnPath) Path.reset();
    FOwnPath = false;
  }

  // A pixel of the frame being drawn, in window pixels from the top left.
  TPixel Pixel(int AX, int AY) const {
    TPixel P{};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(AX, Geometry.ScreenH - 1 - AY, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, P.data());
    return P;
  }
  // A pixel at virtual-screen coordinates of monitor 0.
  TPixel VirtualPixel(float AX, float AY) const {
    return Pixel(static_cast<int>(AX / 800 * Geometry.ScreenWSingle), static_cast<int>(AY / 600 * Geometry.ScreenH));
  }

  static void Quad(float AX, float AY, float AW, float AH, float R, float G, float B, float A = 1) {
    glDisable(GL_TEXTURE_2D);
    glColor4f(R, G, B, A);
    glBegin(GL_QUADS);
    glVertex2f(AX, AY);
    glVertex2f(AX, AY + AH);
    glVertex2f(AX + AW, AY + AH);
    glVertex2f(AX + AW, AY);
    glEnd();
    glEnable(GL_TEXTURE_2D);
  }

  // The bound texture's window (0, 0)-(AS, AT) on a white quad.
  static void TexturedQuad(float AX, float AY, float AW, float AH, float AS = 1, float AT = 1) {
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(AX, AY);
    glTexCoord2f(0, AT);
    glVertex2f(AX, AY + AH);
    glTexCoord2f(AS, AT);
    glVertex2f(AX + AW, AY + AH);
    glTexCoord2f(AS, 0);
    glVertex2f(AX + AW, AY);
    glEnd();
  }

  std::unique_ptr<TWindow> Win;
  std::unique_ptr<TGraphics> Gfx;
  TScreenGeometry Geometry;
  bool FOwnPath = false;
};

inline TPixel Rgb(int R, int G, int B) {
  return {static_cast<std::uint8_t>(R), static_cast<std::uint8_t>(G), static_cast<std::uint8_t>(B)};
}

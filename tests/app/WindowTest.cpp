/*
 * Tests for the resolution helpers, the command-line resolution overrides and the drawn window
 * icon, and then a TWindow opened under SDL's offscreen video driver, which needs no display.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "app/CommandLine.h"
#include "app/platform/Resolution.h"
#include "app/platform/Window.h"
#include "app/platform/WindowIcon.h"

namespace {

TEST(WindowResolutions, SortedByWidthThenHeight) {
  AWindowResolution List{{1920, 1080}, {800, 600}, {1280, 1024}, {1280, 720}, {640, 480}, {1280, 800}};
  SortResolutions(List);
  // Sorted by width first, then by height; an empty list stays empty.
  EXPECT_EQ(List, (AWindowResolution{{640, 480}, {800, 600}, {1280, 720}, {1280, 800}, {1280, 1024}, {1920, 1080}}));
  AWindowResolution Empty;
  SortResolutions(Empty);
  EXPECT_TRUE(Empty.empty());
}

TEST(WindowResolutions, NamesAndChoice) {
  EXPECT_EQ(ResolutionName(1280, 720), "1280x720");
  EXPECT_EQ(ParseResolutionName("1024x768"), (TWindowResolution{1024, 768}));
  // Needs exactly two positive numbers joined by a single x.
  for (const char* Bad : {"", "1024", "x768", "1024x", "1024x768x2", "axb", "0x0", "-5x10"})
    EXPECT_FALSE(ParseResolutionName(Bad).has_value()) << Bad;

  const std::vector<std::string> Names{"640x480", "800x600", "1024x768", "1280x720", "2560x1440"};
  // A valid configured index wins. Otherwise the desktop size is looked up by name, and failing
  // that, the first listed name from a fallback list. Index 99 is out of range and 3000x2000 is
  // not listed, so the result is 3. If nothing matches, the result is -1.
  EXPECT_EQ(ChooseResolution(Names, 2, {2560, 1440}), 2);       // configured
  EXPECT_EQ(ChooseResolution(Names, -1, {2560, 1440}), 4);      // desktop size
  EXPECT_EQ(ChooseResolution(Names, 99, {3000, 2000}), 3);      // first of the fallback list
  EXPECT_EQ(ChooseResolution({"640x480"}, -1, {0, 0}), 0);
  EXPECT_EQ(ChooseResolution({"333x222"}, -1, {0, 0}), -1);
}

TEST(WindowResolutions, CommandLineOverrides) {
  TCommandLineSettings S;
  EXPECT_EQ(ApplyResolution("1280x720", false, S), (TWindowResolution{1280, 720}));
  // With the flag set and no size option, the result is 1024x768. With several options, 1920x1080
  // wins over 1024x768, and 1024x300 wins over every other.
  EXPECT_EQ(ApplyResolution("1280x720", true, S), (TWindowResolution{1024, 768}));
  S.Resolution1024x768 = true;
  S.Resolution1920x1080 = true;
  EXPECT_EQ(ApplyResolution("1280x720", true, S), (TWindowResolution{1920, 1080}));
  S.Resolution1024x300 = true;  // beats every other
  EXPECT_EQ(ApplyResolution("1280x720", false, S), (TWindowResolution{1024, 300}));
}

TEST(WindowIcon, DrawnDiscWithNote) {
  const int Size = 32;
  // RGBA, four bytes per pixel, rows top to bottom.
  const std::vector<std::uint8_t> Icon = DrawWindowIcon(Size);
  ASSERT_EQ(Icon.size(), static_cast<std::size_t>(Size * Size * 4));
  // Returns a pointer to the four bytes of pixel (X, Y).
  const auto At = [&](int X, int Y) { return &Icon[(static_cast<std::size_t>(Y) * Size + X) * 4]; };
  EXPECT_EQ(At(0, 0)[3], 0);                     // transparent corner
  EXPECT_EQ(At(4, 16)[3], 255);                  // inside the disc
  EXPECT_LT(At(4, 16)[0], At(4, 16)[2]);         // blue
  EXPECT_EQ(At(Size * 51 / 100, 12)[0], 255);    // the white stem
}

class WindowSDLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before the video subsystem starts; the ASSERT below confirms that SDL picked it
    // up.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    // Keeps the GL driver loaded for the whole process, so what the driver keeps for itself is
    // reported against it (and suppressed) rather than against an unloaded module.
    ASSERT_EQ(SDL_GL_LoadLibrary(nullptr), 0) << SDL_GetError();
  }
  // Video stays up for the next test (see the note in the graphics tests' fixture).
};

TEST_F(WindowSDLTest, OpensWithAnOpenGLContext) {
  TWindow Window;
  EXPECT_EQ(Window.System(), wSystemSDL);
  Window.SetAppName("Cantovo 1.1.2");
  Window.SetWidth(640);
  Window.SetHeight(480);
  ASSERT_TRUE(Window.CreateMainWindow()) << SDL_GetError();
  SDL_Window* Sdl = Window.SDL()->Window();
  EXPECT_STREQ(SDL_GetWindowTitle(Sdl), "Cantovo 1.1.2");
  int W = 0, H = 0;
  SDL_GetWindowSize(Sdl, &W, &H);
  EXPECT_EQ(W, 640);
  EXPECT_EQ(H, 480);
  EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
  int Profile = 0;
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &Profile);
  // The window asks for an OpenGL compatibility profile.
  EXPECT_EQ(Profile, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  const AWindowResolution Modes = Window.GetResolutions();
  AWindowResolution Sorted = Modes;
  SortResolutions(Sorted);
  // GetResolutions already returns the list sorted.
  EXPECT_EQ(Modes, Sorted);
}

TEST_F(WindowSDLTest, OtherSystemIsInert) {
  TWindow Window;
  // Under a system other than SDL, the setters are ignored, the getters report zero or empty
  // values and no window can be made; switching back to SDL makes the setters work again.
  Window.SetSystem(wSystemWinAPI);
  Window.SetWidth(640);
  Window.SetAppName("x");
  Window.SetFullScreen(true);
  EXPECT_EQ(Window.Width(), 0);
  EXPECT_EQ(Window.AppName(), "");
  EXPECT_FALSE(Window.FullScreen());
  EXPECT_TRUE(Window.GetResolutions().empty());
  EXPECT_FALSE(Window.CreateMainWindow());
  Window.SetSystem(wSystemSDL);
  Window.SetWidth(640);
  EXPECT_EQ(Window.Width(), 640);
}

}  // namespace

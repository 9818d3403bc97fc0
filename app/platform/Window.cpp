/*
 * TWindow is the façade that every caller uses through the global Window. Its properties and calls
 * are forwarded to a TWindowSDL only while the SDL system is chosen. TWindowSDL owns the SDL
 * window and its OpenGL context. CreateWindow first initialises video, then drops any previous
 * window, sets the GL attributes, creates the window, sets the caption and icon, and creates and
 * binds the context.
 */
#include "app/platform/Window.h"

#include "app/Log.h"
#include "app/Profiler.h"
#include "app/platform/WindowIcon.h"

std::unique_ptr<TWindow> Window;

namespace {

// The icon is square, with 4 bytes per pixel.
constexpr int IconSize = 64;

// Must be set before the window exists: the context is created to match them.
void SetGLAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

TWindowSDL::~TWindowSDL() { Destroy(); }

// The context is deleted before its window. Both pointers are then cleared, so a second call does
// nothing.
void TWindowSDL::Destroy() {
  if (FContext) SDL_GL_DeleteContext(FContext);
  if (FWindow) SDL_DestroyWindow(FWindow);
  FContext = nullptr;
  FWindow = nullptr;
}

AWindowResolution TWindowSDL::GetResolutions() {
  AWindowResolution List;
  // Video is initialised only long enough to enumerate modes, and only display 0 is asked.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return List;
  const int Count = SDL_GetNumDisplayModes(0);
  for (int I = 0; I < Count; ++I) {
    SDL_DisplayMode Mode;
    if (SDL_GetDisplayMode(0, I, &Mode) != 0) continue;
    const TWindowResolution Size{Mode.w, Mode.h};
    // Modes differing only in refresh rate or pixel format are one resolution to the player.
    bool Known = false;
    // For example, 1920x1080 at 60 Hz and at 50 Hz become one entry.
    for (const TWindowResolution& R : List) Known = Known || R == Size;
    if (!Known) List.push_back(Size);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SortResolutions(List);
  return List;
}

void TWindowSDL::SetCaptionAndIcon() {
  SDL_SetWindowTitle(FWindow, FAppName.c_str());
  SDL_ClearError();
  std::vector<std::uint8_t> Pixels = DrawWindowIcon(IconSize);
  // The surface wraps Pixels without copying, so it is freed while Pixels still exists.
  SDL_Surface* Icon = SDL_CreateRGBSurfaceWithFormatFrom(Pixels.data(), IconSize, IconSize, 32, IconSize * 4,
                                                         SDL_PIXELFORMAT_ABGR8888);
  if (!Icon) return;  // the window keeps the default icon
  SDL_SetWindowIcon(FWindow, Icon);
  SDL_FreeSurface(Icon);
}

bool TWindowSDL::CreateWindow() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log.Error("TWindowSDL.CreateWindow: " + std::string(SDL_GetError()));
    return false;
  }
  // Any earlier window and context are released before a new one is made.
  Destroy();
  SetGLAttributes();
  Uint32 Flags = SDL_WINDOW_OPENGL;
  if (FFullScreen) Flags |= SDL_WINDOW_FULLSCREEN;
  FWindow = SDL_CreateWindow(FAppName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, FWidth, FHeight, Flags);
  if (!FWindow) {
    Log.Error("TWindowSDL.CreateWindow: " + std::string(SDL_GetError()));
    return false;
  }
  SetCaptionAndIcon();
  FContext = SDL_GL_CreateContext(FWindow);
  if (!FContext) {
    Log.Error("TWindowSDL.CreateWindow: no OpenGL context: " + std::string(SDL_GetError()));
    // On context failure the window is destroyed too, so FWindow is null whenever false is
    // returned after this point.
    Destroy();
    return false;
  }
  SDL_GL_MakeCurrent(FWindow, FContext);
  return true;
}

bool TWindowSDL::CloseWindow() {
  Destroy();
  // SDL_Quit shuts down every SDL subsystem, not only video.
  SDL_Quit();
  return true;
}

TWindow::TWindow() { SetSystem(wSystemSDL); }
TWindow::~TWindow() = default;

void TWindow::SetSystem(TWindowSystem ASystem) {
  if (ASystem == FSystem) return;
  FSystem = ASystem;
  // Choosing SDL again keeps the existing object and its settings.
  if (ASystem == wSystemSDL && !FWindowSDL) FWindowSDL = std::make_unique<TWindowSDL>();
  // The native Windows system has no implementation: its properties are inert.
  if (ASystem == wSystemWinAPI) FWindowSDL.reset();
}

// Without an SDL window object, the accessors give an empty name, false, or 0, and the setters do
// nothing.
std::string TWindow::AppName() const { return FWindowSDL ? FWindowSDL->FAppName : std::string(); }
void TWindow::SetAppName(const std::string& AValue) {
  if (FWindowSDL) FWindowSDL->FAppName = AValue;
}
bool TWindow::FullScreen() const { return FWindowSDL && FWindowSDL->FFullScreen; }
void TWindow::SetFullScreen(bool AValue) {
  if (FWindowSDL) FWindowSDL->FFullScreen = AValue;
}
int TWindow::Width() const { return FWindowSDL ? FWindowSDL->FWidth : 0; }
void TWindow::SetWidth(int AValue) {
  if (FWindowSDL) FWindowSDL->FWidth = AValue;
}
int TWindow::Height() const { return FWindowSDL ? FWindowSDL->FHeight : 0; }
void TWindow::SetHeight(int AValue) {
  if (FWindowSDL) FWindowSDL->FHeight = AValue;
}

AWindowResolution TWindow::GetResolutions() {
  return FWindowSDL ? FWindowSDL->GetResolutions() : AWindowResolution{};
}

bool TWindow::CreateMainWindow() {
  Profiler().Event("Window.CreateWindow", petBegin, ptGraphics);
  // Gives false when SDL is not the chosen system.
  const bool Result = FWindowSDL && FWindowSDL->CreateWindow();
  Profiler().Event("Window.CreateWindow", petEnd, ptGraphics);
  return Result;
}

bool TWindow::CloseWindow() { return FWindowSDL && FWindowSDL->CloseWindow(); }

TWindowResolution TWindow::DesktopSize() const {
  SDL_DisplayMode Mode;
  // Gives 0x0 when video is not initialised or the query fails.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDesktopDisplayMode(0, &Mode) != 0) return {};
  return {Mode.w, Mode.h};
}

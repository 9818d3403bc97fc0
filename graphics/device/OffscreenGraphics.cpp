#include "graphics/device/OffscreenGraphics.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <fstream>

#include "app/platform/Window.h"
#include "graphics/device/Graphics.h"
#include "image/Image.h"

TOffscreenGraphics::TOffscreenGraphics(int AWidth, int AHeight) : Width(AWidth), Height(AHeight) {}

// SDL's video and the GL driver stay loaded until the process ends: what the driver keeps for
// itself is then reported against the driver (and suppressed) instead of an unloaded module.
TOffscreenGraphics::~TOffscreenGraphics() {
  // The device and its textures go while their context is still there.
  FGraphics.reset();
  FWindow.reset();
}

bool TOffscreenGraphics::Open(std::string& AError) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || std::string(SDL_GetCurrentVideoDriver()) != "offscreen") {
    AError = std::string("no offscreen video driver: ") + SDL_GetError();
    return false;
  }
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    AError = std::string("no OpenGL library: ") + SDL_GetError();
    return false;
  }
  FWindow = std::make_unique<TWindow>();
  FWindow->SetAppName("cantovo-cli");
  FWindow->SetWidth(Width);
  FWindow->SetHeight(Height);
  if (!FWindow->CreateMainWindow()) {
    AError = std::string("no OpenGL window: ") + SDL_GetError();
    return false;
  }
  FGraphics = std::make_unique<TGraphics>();
  const TScreenGeometry Geometry{Width, Width, Height, 1, 800, 600};
  FGraphics->Initialize(AError, FWindow->SDL()->Window(), Geometry);
  // The virtual screen is always 800 x 600, whatever the window's size.
  FGraphics->SetProjectionMatrix(0, 0, 800, 600);
  FGraphics->SetViewPort(0, 0, Width, Height, AError);
  AError.clear();
  return true;
}

bool TOffscreenGraphics::SavePng(const std::filesystem::path& AFile) const {
  TImage Frame = TImage::Blank(Width, Height, 3);
  std::vector<std::uint8_t> Rows(Frame.Pixels.size());
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, Width, Height, GL_RGB, GL_UNSIGNED_BYTE, Rows.data());
  // GL rows run bottom-up.
  for (int Y = 0; Y < Height; ++Y)
    std::copy_n(Rows.begin() + static_cast<std::ptrdiff_t>(Height - 1 - Y) * Width * 3, Width * 3,
                Frame.Pixels.begin() + static_cast<std::ptrdiff_t>(Y) * Width * 3);
  const auto Bytes = EncodePNG(Frame);
  std::ofstream Out(AFile, std::ios::binary);
  Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
  return !Bytes.empty() && static_cast<bool>(Out);
}

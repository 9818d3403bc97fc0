#pragma once
// The program's one window with its OpenGL context.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "app/platform/Resolution.h"

enum TWindowSystem { wSystemNone, wSystemSDL, wSystemWinAPI };

class TWindowSDL {
 public:
  TWindowSDL() = default;
  ~TWindowSDL();
  TWindowSDL(const TWindowSDL&) = delete;
  TWindowSDL& operator=(const TWindowSDL&) = delete;

  // Sizes available in full screen, sorted; empty when video cannot start.
  AWindowResolution GetResolutions();
  // Opens the window and its OpenGL compatibility context and makes the context current.
  bool CreateWindow();
  // Closes the window and shuts SDL down.
  bool CloseWindow();

  std::string FAppName;
  bool FFullScreen = false;
  int FWidth = 0;
  int FHeight = 0;

  SDL_Window* Window() const { return FWindow; }
  SDL_GLContext Context() const { return FContext; }

 private:
  void SetCaptionAndIcon();
  void Destroy();

  SDL_Window* FWindow = nullptr;
  SDL_GLContext FContext = nullptr;
};

class TWindow {
 public:
  TWindow();
  ~TWindow();

  void SetSystem(TWindowSystem ASystem);
  TWindowSystem System() const { return FSystem; }

  std::string AppName() const;
  void SetAppName(const std::string& AValue);
  bool FullScreen() const;
  void SetFullScreen(bool AValue);
  int Width() const;
  void SetWidth(int AValue);
  int Height() const;
  void SetHeight(int AValue);
  // The rendering device works on the SDL window's own context: no native handle.
  std::uintptr_t Handle() const { return 0; }
  TWindowSDL* SDL() const { return FWindowSDL.get(); }

  AWindowResolution GetResolutions();
  bool CreateMainWindow();
  bool CloseWindow();
  // The desktop size of the primary display (0 x 0 when unknown).
  TWindowResolution DesktopSize() const;

 private:
  TWindowSystem FSystem = wSystemNone;
  std::unique_ptr<TWindowSDL> FWindowSDL;
};

extern std::unique_ptr<TWindow> Window;

#pragma once
// The OpenGL device: fixed pipeline state, the virtual screen, frames, texture objects and
// the three screen-copy textures. Every call runs on the main thread, which owns the context.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/colors/ColorTypes.h"
#include "graphics/device/DeviceMath.h"

struct SDL_Window;

struct TFadeTexture {
  std::uint32_t TexNum = 0;
  int TexW = 0, TexH = 0;
  float W = 0, H = 0;
};

class TGraphicsOpenGL {
 public:
  TGraphicsOpenGL() = default;
  ~TGraphicsOpenGL();
  TGraphicsOpenGL(const TGraphicsOpenGL&) = delete;
  TGraphicsOpenGL& operator=(const TGraphicsOpenGL&) = delete;

  // AWindow is the window whose context is current (its buffers are swapped). Throws
  // std::runtime_error("Error loading OpenGL subsystem.") when no OpenGL context is current.
  bool CreateRenderingDevice(std::string& AError, SDL_Window* AWindow, const TScreenGeometry& AGeometry);
  bool CheckForErrors(std::string& AError);
  void ClearBackground(const TRGB& AColor);
  void BeginScene() {}
  void EndScene() {}
  bool SetViewPort(int AX, int AY, int AW, int AH, std::string& AError);
  void SetProjectionMatrix(double AX1, double AY1, double AX2, double AY2);
  std::uint32_t GenerateTexture();
  // Uploads a whole power-of-two pixel buffer into the bound texture (2, 3 or 4 bytes a pixel).
  void UpdateTexture(int ABytesPerPixel, int AWidth, int AHeight, const void* AData);
  void UpdateTextureOld(int ALevel, int AInternalFormat, int AWidth, int AHeight, int ABorder, unsigned AFormat,
                        unsigned AType, const void* APixels, bool AMipmapping);
  void CopyScreenToTexture(int ATexNum, float AX, float AY, float AW, float AH);
  void DrawTexture(int ATexNum);
  void DrawTextureBlend(int ATexNum, float ABlend);
  void DrawTextureBlendState(int ATexNum, float ABlend, float AState, float AX, float AY, float AW, float AH);
  void SwapBuffers();

  const TFadeTexture& FadeTexture(int AIndex) const { return FTex[static_cast<std::size_t>(AIndex)]; }
  float FadeW() const { return FFadeW; }
  float FadeH() const { return FFadeH; }
  const TScreenGeometry& Geometry() const { return FGeometry; }

  // The filtering level chosen by the last mipmapped upload; OnTextureFiltering stores it in the settings.
  int TextureFiltering = 4;
  std::function<void(int)> OnTextureFiltering;
  // The blur-behind effect around drawing screen copy 2 (installed by the shader system).
  std::function<void()> OnBlurBegin;
  std::function<void()> OnBlurEnd;

  std::string FAppName;
  bool FFullScreen = false;
  int FWidth = 0, FHeight = 0;
  bool FadeReady = false;

 private:
  void SetGLStates();
  void DisableVSync();
  void CreateFadeTextures();
  void FullScreenQuad(float AW, float AH);
  bool ValidFade(int ATexNum) const { return ATexNum >= 0 && ATexNum < 3 && FTex[ATexNum].TexNum != 0; }

  SDL_Window* FWindow = nullptr;
  TScreenGeometry FGeometry;
  int FViewportX = 0;
  int FFadeTexW = 0, FFadeTexH = 0;
  float FFadeW = 0, FFadeH = 0;
  std::array<TFadeTexture, 3> FTex{};
};

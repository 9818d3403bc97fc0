#pragma once
// The drawing facade the rest of the program calls; it forwards to the OpenGL device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/device/GraphicsOpenGL.h"

class TTextureEntry;

struct TResolution {
  std::int32_t W = 0, H = 0;
};

class TGraphics {
 public:
  TGraphics();
  ~TGraphics();

  // Prepares the device on the current OpenGL context of AWindow.
  bool Initialize(std::string& AError, SDL_Window* AWindow, const TScreenGeometry& AGeometry);
  // Creates the texture manager (with its colouring workers), binds it to the device, loads
  // the note-lane textures and starts text input (typed characters reach key events).
  void InitializeTextures();
  // The texture manager bound to this device, without loading anything.
  void CreateTextureManager();
  // The note-lane textures, then the text printer on the fonts of the resources folder (throws
  // EFontError after a message box when a font cannot be read).
  void LoadBasicTextures();
  void BeginScene();
  void EndScene();
  void Test() {}
  bool SetViewPort(int AX, int AY, int AW, int AH, std::string& AError);
  void SetProjectionMatrix(double AX1, double AY1, double AX2, double AY2);
  void ClearBackground(const TRGB& AColor);
  std::uint32_t GenerateTexture();
  void UpdateTexture(int ABytesPerPixel, int AWidth, int AHeight, const void* AData);
  void UpdateTexture(const TTextureEntry& AEntry);
  void UpdateTextureOld(int ALevel, int AInternalFormat, int AWidth, int AHeight, int ABorder, unsigned AFormat,
                        unsigned AType, const void* APixels);
  void CopyScreenToTexture(int ATexNum, int AX, int AY, int AW, int AH);
  void DrawTexture(int ATexNum);
  void DrawTextureBlend(int ATexNum, float ABlend);
  void DrawTextureBlendState(int ATexNum, float ABlend, float AState, float AX, float AY, float AW, float AH);
  void SwapBuffers();
  void SetHandle(std::uintptr_t) {}

  std::unique_ptr<TGraphicsOpenGL> GraphicsOpenGL;
  std::int32_t System = 0;
  std::vector<TResolution> Resolution;
  // Mipmaps for uploads through UpdateTextureOld (off while the basic textures load).
  bool Mipmapping = false;
};

extern std::unique_ptr<TGraphics> Graphics;

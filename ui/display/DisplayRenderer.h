#pragma once
// What the display needs of the rendering device; the game's is OpenGL, tests record the calls.
#include <cstdint>
#include <memory>
#include <vector>

class IDisplayRenderer {
 public:
  virtual ~IDisplayRenderer() = default;
  virtual void Clear() = 0;
  virtual void SetProjection(float AW, float AH) = 0;
  virtual void SetViewport(int AX, int AY, int AW, int AH) = 0;
  // Copies the 800 x 600 render area of the current viewport into screen-copy texture ATexNum.
  virtual void CopyScreen(int ATexNum) = 0;
  virtual void DrawCopyBlend(int ATexNum, float ABlend) = 0;
  // Set once the old screen of a low-quality transition has been captured.
  virtual bool FadeReady() = 0;
  virtual void SetFadeReady(bool AValue) = 0;
  virtual void Swap() = 0;
  // The window's pixels, RGBA, bottom row first; empty when there is no OpenGL device.
  virtual std::vector<std::uint8_t> ReadPixels(int AW, int AH) = 0;
  virtual int Quality() = 0;
};

class TGraphics;

// The OpenGL renderer of the game (the Graphics device and the quality setting).
IDisplayRenderer& OpenGLDisplayRenderer();
// The same on another device (benchmarks and tools with a device of their own).
std::unique_ptr<IDisplayRenderer> MakeOpenGLDisplayRenderer(TGraphics& ADevice);

/*
 * Implements the display renderer with OpenGL. Each call forwards to a graphics device, either the
 * one passed at construction or, when that is null, whatever the global Graphics holds at call
 * time, and does nothing without a device. The game's shared instance is a function-local static
 * with no fixed device; MakeOpenGLDisplayRenderer binds a separate instance to one device.
 */
#include <epoxy/gl.h>

#include "app/Options.h"
#include "graphics/device/Graphics.h"
#include "ui/display/DisplayRenderer.h"

namespace {

class TGLDisplayRenderer final : public IDisplayRenderer {
 public:
  explicit TGLDisplayRenderer(TGraphics* ADevice) : FDevice(ADevice) {}

  void Clear() override {
    if (TGraphics* G = Device()) G->ClearBackground({0, 0, 0});
  }
  void SetProjection(float AW, float AH) override {
    if (TGraphics* G = Device()) G->SetProjectionMatrix(0, 0, AW, AH);
  }
  void SetViewport(int AX, int AY, int AW, int AH) override {
    std::string Error;
    if (TGraphics* G = Device()) G->SetViewPort(AX, AY, AW, AH, Error);
  }
  void CopyScreen(int ATexNum) override {
    if (TGraphics* G = Device()) G->CopyScreenToTexture(ATexNum, 0, 0, 800, 600);
  }
  void DrawCopyBlend(int ATexNum, float ABlend) override {
    if (TGraphics* G = Device()) G->DrawTextureBlend(ATexNum, ABlend);
  }
  bool FadeReady() override {
    TGraphics* G = Device();
    // False without a device or its OpenGL part, so a low-quality transition then recopies the old
    // screen on every frame.
    return G && G->GraphicsOpenGL && G->GraphicsOpenGL->FadeReady;
  }
  void SetFadeReady(bool AValue) override {
    TGraphics* G = Device();
    if (G && G->GraphicsOpenGL) G->GraphicsOpenGL->FadeReady = AValue;
  }
  void Swap() override {
    if (TGraphics* G = Device()) G->SwapBuffers();
  }
  std::vector<std::uint8_t> ReadPixels(int AW, int AH) override {
    TGraphics* G = Device();
    if (!G || !G->GraphicsOpenGL || AW <= 0 || AH <= 0) return {};
    std::vector<std::uint8_t> Pixels(static_cast<std::size_t>(AW) * static_cast<std::size_t>(AH) * 4);
    // Pack alignment 1 keeps the rows tightly packed, so the data fits the W x H x 4 buffer for
    // any width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, AW, AH, GL_RGBA, GL_UNSIGNED_BYTE, Pixels.data());
    return Pixels;
  }
  // Without options the quality is 0, which selects the low-quality transition path.
  int Quality() override { return Options ? Options->Settings.Quality : 0; }

 private:
  // The device given, else the game's.
  TGraphics* Device() const { return FDevice ? FDevice : Graphics.get(); }
  TGraphics* FDevice;
};

}  // namespace

IDisplayRenderer& OpenGLDisplayRenderer() {
  static TGLDisplayRenderer Instance(nullptr);
  return Instance;
}

std::unique_ptr<IDisplayRenderer> MakeOpenGLDisplayRenderer(TGraphics& ADevice) {
  return std::make_unique<TGLDisplayRenderer>(&ADevice);
}

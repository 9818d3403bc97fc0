/*
 * Provides the OpenGL widget backend over the game's global skin, texture manager, text, graphics
 * and options objects. Each call falls back to an empty result, zero or no action when its global
 * is missing. WidgetBackend returns the installed backend, or otherwise a static OpenGL one.
 * ReadThemeColour reads a named theme colour.
 */
#include "ui/widgets/WidgetBackend.h"

#include "app/Options.h"
#include "graphics/colors/Colors.h"
#include "graphics/colors/Skin.h"
#include "graphics/device/Graphics.h"
#include "graphics/draw/DrawObject.h"
#include "graphics/shaders/Cg.h"
#include "graphics/text/Text.h"
#include "graphics/textures/TextureManager.h"

namespace {

class TGLWidgetBackend final : public IWidgetBackend {
 public:
  std::string TextureFile(const std::string& ATex) override { return Skin ? Skin->GetTextureFileName(ATex) : ""; }
  TDrawObject GetDrawObject(const std::string& AFile, const std::string& AType, bool AFromCache, int AColor,
                            float AHue) override {
    if (!TextureManager) return {};
    return TextureManager->GetDrawObject(AFile, AType, AFromCache, AColor, AHue);
  }
  void ReloadTexture(const std::string& AFile, float AHue) override {
    if (!TextureManager) return;
    // Only a texture already in the manager is reloaded; an unknown file does nothing.
    if (TTextureEntry* Entry = TextureManager->FindTextureEntry(AFile, false))
      TextureManager->ReloadTextureInDatabase(Entry, AHue);
  }
  void Draw(TDrawObject& AObject, float AX, float AY) override { DrawObject(AObject, AX, AY); }
  void DrawPicture(TDrawObject& AObject, const TTextureEntry& APicture, float AX, float AY) override {
    DrawObjectWith(AObject, &APicture, AX, AY);
  }
  void DrawRectAlpha(float AX, float AY, float AW, float AH, const TRGBA& AColor) override {
    ::DrawRectAlpha(AX, AY, AW, AH, AColor.R, AColor.G, AColor.B, AColor.A);
  }
  float TextWidth(std::string_view AText, int AFont, float ASize) override {
    if (!Text) return 0;
    Text->SetFont(AFont);
    Text->SetSize(ASize);
    return Text->GetWidth(AText);
  }
  void Print(const TWidgetText& AText) override {
    if (!Text) return;
    // The shader starts only for a non-empty name when the start hook exists and succeeds, and
    // only then is it stopped afterward.
    const bool Shader = *AText.Shader && StartDrawShader && StartDrawShader(AText.Shader);
    Text->SetFont(AText.Font);
    Text->SetSize(AText.Size);
    Text->SetItalic(false);
    Text->SetScaleWidth(AText.ScaleW);
    Text->SetAlign(AText.Align);
    Text->SetColor(AText.Color);
    Text->SetPosition(AText.X, AText.Y);
    Text->Print(AText.Text);
    // Scale width 1 and font 0 are restored after each print.
    Text->SetScaleWidth(1);
    Text->SetFont(0);
    if (Shader && StopDrawShader) StopDrawShader();
  }
  void ScreenPass(const std::string& AShader, float AAlpha) override {
    if (!Graphics) return;
    // The screen is copied into texture 2 and then drawn back over the 800 × 600 area with AAlpha
    // through the shader.
    Graphics->CopyScreenToTexture(2, 0, 0, 800, 600);
    const bool Started = StartDrawShader && StartDrawShader(AShader);
    Graphics->DrawTextureBlendState(2, AAlpha, 0, 0, 0, 800, 600);
    if (Started && StopDrawShader) StopDrawShader();
  }
  int Quality() override { return Options ? Options->Settings.Quality : 0; }
};

IWidgetBackend* Installed = nullptr;

}  // namespace

void SetWidgetBackend(IWidgetBackend* ABackend) { Installed = ABackend; }

IWidgetBackend& WidgetBackend() {
  // The fallback backend is created on first use, and an installed backend is never owned here.
  static TGLWidgetBackend GL;
  return Installed ? *Installed : GL;
}

bool ReadThemeColour(const std::string& AName, float& AR, float& AG, float& AB) {
  // When false is returned, AR, AG and AB are left unchanged.
  if (!Colors || !TColors::IsThemeColor(AName)) return false;
  const TRGB C = Colors->GetColor(AName);
  AR = C.R;
  AG = C.G;
  AB = C.B;
  return true;
}

#pragma once
// What widgets need from the machine below them: texture lookup through the skin, drawing of
// pictures, rectangles and text, and the screen-copy passes of the blur effect. The game installs
// the OpenGL backend; tests and benchmarks install a recorder or a null one.
#include <cmath>
#include <string>
#include <string_view>

#include "graphics/colors/ColorTypes.h"
#include "graphics/textures/TextureEntry.h"

// One string as a widget prints it.
struct TWidgetText {
  std::string_view Text;
  float X = 0, Y = 0;
  int Font = 0;
  float Size = 0;
  float Align = 0;
  float ScaleW = 1;
  TRGBA Color;
  const char* Shader = "";
};

class IWidgetBackend {
 public:
  virtual ~IWidgetBackend() = default;
  // The skin's file for a texture name; empty when the skin cannot resolve it.
  virtual std::string TextureFile(const std::string& ATex) = 0;
  virtual TDrawObject GetDrawObject(const std::string& AFile, const std::string& AType, bool AFromCache, int AColor,
                                    float AHue) = 0;
  virtual void ReloadTexture(const std::string& AFile, float AHue) = 0;
  virtual void Draw(TDrawObject& AObject, float AX, float AY) = 0;
  // Draws AObject with APicture in place of its named texture; backends without textures of their
  // own draw the object as it is.
  virtual void DrawPicture(TDrawObject& AObject, const TTextureEntry& APicture, float AX, float AY) {
    (void)APicture;
    Draw(AObject, AX, AY);
  }
  virtual void DrawRectAlpha(float AX, float AY, float AW, float AH, const TRGBA& AColor) = 0;
  virtual float TextWidth(std::string_view AText, int AFont, float ASize) = 0;
  virtual void Print(const TWidgetText& AText) = 0;
  // Copies the 800 x 600 area to screen-copy texture 2 and draws it back through AShader.
  virtual void ScreenPass(const std::string& AShader, float AAlpha) = 0;
  // The quality setting the blur effect follows.
  virtual int Quality() = 0;
};

// nullptr restores the game's OpenGL backend.
void SetWidgetBackend(IWidgetBackend* ABackend);
IWidgetBackend& WidgetBackend();

// Rounded half to even; what cannot be rounded (0/0) counts as 0.
inline float RoundWhole(float AValue) { return std::isfinite(AValue) ? std::nearbyint(AValue) : 0.0f; }

// The select transition of record-mode widgets: 8 units a second towards the target, in 0..1.
inline float StepSelectProgress(float AProgress, bool ASelected, float ATimeSkip) {
  const float Step = 8.0f * ATimeSkip;
  float P = ASelected ? AProgress + Step : AProgress - Step;
  if (!(P > 0)) P = 0;
  if (P > 1) P = 1;
  return P;
}

// When AName is a colour of the theme, its current value into AR, AG, AB (true).
bool ReadThemeColour(const std::string& AName, float& AR, float& AG, float& AB);

#pragma once
// Drawing of TDrawObject records and plain rectangles in the 800 x 600 virtual screen.
#include <functional>
#include <string>

#include "graphics/textures/TextureEntry.h"

// The display's figures the drawing needs.
struct TDrawScreen {
  float ScreenAspectW = 1;  // screen aspect / (4/3)
  float RenderW = 800, RenderH = 600;
  float ScreenW = 800, ScreenH = 600;
};
extern TDrawScreen DrawScreen;

// How drawing finds textures (bound to the texture manager); nothing is drawn while unset.
extern std::function<TTextureEntry*(const std::string& AName, bool AFromCache)> FindTextureCallback;
// The shader system's hooks: start a named effect (false when it cannot run) and stop it.
extern std::function<bool(const std::string& AShader)> StartDrawShader;
extern std::function<void()> StopDrawShader;
// Sets a two-component parameter of a running effect (the shadow's texture step per pixel).
extern std::function<void(const std::string& AShader, const std::string& AParam, float A, float B)> SetDrawShaderParam2;

// Draws ADrawObject moved by (AX, AY); writes the entry's TexW/TexH back into it.
void DrawObject(TDrawObject& ADrawObject, float AX, float AY);
// The same with ATexture in place of the texture the object names (a picture from outside the
// skin, such as a profile's avatar); null falls back to the named one.
void DrawObjectWith(TDrawObject& ADrawObject, const TTextureEntry* ATexture, float AX, float AY);
void DrawRect(float X, float Y, float W, float H, float R, float G, float B);
void DrawRectAlpha(float X, float Y, float W, float H, float R, float G, float B, float A);

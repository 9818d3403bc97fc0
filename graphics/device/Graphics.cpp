/*
 * Implements the drawing facade: each call goes to the OpenGL device only when System is 0 and
 * otherwise does nothing (GenerateTexture then gives 0). Start-up runs Initialize first, which
 * prepares the device on an existing context. InitializeTextures follows: it builds the texture
 * manager, wires the manager's upload callbacks back into this object, loads the note-lane
 * textures and creates the text printer. Mipmapping is shared state forwarded by UpdateTextureOld,
 * so uploads made while it is false get no mipmaps.
 */
#include "graphics/device/Graphics.h"

#include <SDL2/SDL.h>
#include <exception>
#include <epoxy/gl.h>

#include "app/Log.h"
#include "app/Profiler.h"
#include "graphics/colors/Colors.h"
#include "graphics/colors/Skin.h"
#include "graphics/draw/DrawObject.h"
#include "graphics/text/TextFactory.h"
#include "graphics/textures/BasicTextures.h"
#include "graphics/textures/TextureManager.h"

std::unique_ptr<TGraphics> Graphics;

TGraphics::TGraphics() : GraphicsOpenGL(std::make_unique<TGraphicsOpenGL>()) {}
// Text is released before the texture manager, because CreateText was handed a raw pointer to it.
// The lookup callback is cleared before the manager goes, and the manager's callbacks hold this
// object's pointer.
TGraphics::~TGraphics() {
  Text.reset();
  FreeNoteLaneTextures();
  FindTextureCallback = nullptr;
  TextureManager.reset();
}

bool TGraphics::Initialize(std::string& AError, SDL_Window* AWindow, const TScreenGeometry& AGeometry) {
  Log.Debug("Create Rendering Device");
  // A System other than 0 skips device creation and reports success.
  if (System != 0) return true;
  // Exceptions from the device, such as a missing GL context, become a false result with their
  // text in AError.
  try {
    return GraphicsOpenGL->CreateRenderingDevice(AError, AWindow, AGeometry);
  } catch (const std::exception& E) {
    AError = E.what();
    return false;
  }
}

void TGraphics::InitializeTextures() {
  Profiler().Event("Graphics.InitializeTextures", petBegin, ptGraphics);
  CreateTextureManager();
  LoadBasicTextures();
  SDL_StartTextInput();
  Log.Debug("Initialize3D -> Finish");
  Profiler().Event("Graphics.InitializeTextures", petEnd, ptGraphics);
}

// The callbacks capture this, so this object must outlive the manager; the destructor resets the
// manager last.
void TGraphics::CreateTextureManager() {
  TextureManager = std::make_unique<TTextureManager>();
  TextureManager->InitWorkers();
  TextureManager->OnGenerateTexture = [this] { return GenerateTexture(); };
  TextureManager->OnUpdateTexture = [this](const TTextureEntry& AEntry) { UpdateTexture(AEntry); };
  TextureManager->OnUpdateTextureOld = [this](int ALevel, int AInternal, int AW, int AH, int ABorder, unsigned AFormat,
                                              unsigned AType, const void* APixels) {
    UpdateTextureOld(ALevel, AInternal, AW, AH, ABorder, AFormat, AType, APixels);
  };
  GLint MaxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &MaxSize);
  // The manager's limit only ever shrinks to the driver's: a manager limit of 4096 with a
  // GL_MAX_TEXTURE_SIZE of 2048 becomes 2048. A zero result from the query leaves the limit
  // unchanged.
  if (MaxSize > 0 && MaxSize < TextureManager->MaxTextureSize) TextureManager->MaxTextureSize = MaxSize;
  // No capture: the global manager is read at call time, so lookups made after it is reset give
  // nullptr.
  FindTextureCallback = [](const std::string& AName, bool AFromCache) {
    return TextureManager ? TextureManager->FindTextureEntry(AName, AFromCache) : nullptr;
  };
}

void TGraphics::LoadBasicTextures() {
  Profiler().Event("Graphics.LoadBasicTextures", petBegin, ptGraphics);
  Log.Info("TGraphics.LoadBasicTextures");
  // Uploads made through UpdateTextureOld while the note-lane textures load get no mipmaps; every
  // such upload after them gets mipmaps.
  Mipmapping = false;
  if (TextureManager && Skin && Colors) LoadNoteLaneTextures(*TextureManager, *Skin, *Colors);
  Mipmapping = true;
  // The game cannot show a word without its fonts: a missing or broken one ends start-up (the
  // game's entry shows the error, naming the file, once everything created is freed).
  try {
    // Needs the manager made by CreateTextureManager, whose resource path is where the fonts are
    // read from. A font error is logged and rethrown unchanged.
    Text = CreateText(TextureManager->ResourcePath, TextureManager.get());
  } catch (const EFontError& E) {
    Log.Error(E.what());
    throw;
  }
  const TScreenGeometry& Screen = GraphicsOpenGL->Geometry();
  // Aspect of one monitor, e.g. 1920 / 1080 ≈ 1.78. It is skipped when the height is 0, so nothing
  // is divided by zero.
  if (Screen.ScreenH > 0) Text->SetDisplayAspect(static_cast<float>(Screen.ScreenWSingle) / Screen.ScreenH);
  Profiler().Event("Graphics.LoadBasicTextures", petEnd, ptGraphics);
}

void TGraphics::UpdateTexture(const TTextureEntry& AEntry) {
  UpdateTexture(AEntry.BytesPerPixel, AEntry.TexWFullPix, AEntry.TexHFullPix, AEntry.Data.data());
}

void TGraphics::BeginScene() {
  if (System == 0) GraphicsOpenGL->BeginScene();
}
void TGraphics::EndScene() {
  if (System == 0) GraphicsOpenGL->EndScene();
}

// The device's GL error text is left in AError; the result is true either way.
bool TGraphics::SetViewPort(int AX, int AY, int AW, int AH, std::string& AError) {
  if (System == 0) GraphicsOpenGL->SetViewPort(AX, AY, AW, AH, AError);
  return true;
}

void TGraphics::SetProjectionMatrix(double AX1, double AY1, double AX2, double AY2) {
  if (System == 0) GraphicsOpenGL->SetProjectionMatrix(AX1, AY1, AX2, AY2);
}

void TGraphics::ClearBackground(const TRGB& AColor) {
  if (System == 0) GraphicsOpenGL->ClearBackground(AColor);
}

std::uint32_t TGraphics::GenerateTexture() { return System == 0 ? GraphicsOpenGL->GenerateTexture() : 0; }

void TGraphics::UpdateTexture(int ABytesPerPixel, int AWidth, int AHeight, const void* AData) {
  if (System == 0) GraphicsOpenGL->UpdateTexture(ABytesPerPixel, AWidth, AHeight, AData);
}

void TGraphics::UpdateTextureOld(int ALevel, int AInternalFormat, int AWidth, int AHeight, int ABorder,
                                 unsigned AFormat, unsigned AType, const void* APixels) {
  if (System != 0) return;
  Profiler().Event("Graphics.UpdateTextureOld", petBegin, ptGraphics);
  GraphicsOpenGL->UpdateTextureOld(ALevel, AInternalFormat, AWidth, AHeight, ABorder, AFormat, AType, APixels,
                                   Mipmapping);
  Profiler().Event("Graphics.UpdateTextureOld", petEnd, ptGraphics);
}

// The integer screen coordinates become the floats that the device's rectangle arithmetic takes.
void TGraphics::CopyScreenToTexture(int ATexNum, int AX, int AY, int AW, int AH) {
  if (System == 0)
    GraphicsOpenGL->CopyScreenToTexture(ATexNum, static_cast<float>(AX), static_cast<float>(AY),
                                        static_cast<float>(AW), static_cast<float>(AH));
}

void TGraphics::DrawTexture(int ATexNum) {
  if (System == 0) GraphicsOpenGL->DrawTexture(ATexNum);
}
void TGraphics::DrawTextureBlend(int ATexNum, float ABlend) {
  if (System == 0) GraphicsOpenGL->DrawTextureBlend(ATexNum, ABlend);
}
void TGraphics::DrawTextureBlendState(int ATexNum, float ABlend, float AState, float AX, float AY, float AW,
                                      float AH) {
  if (System == 0) GraphicsOpenGL->DrawTextureBlendState(ATexNum, ABlend, AState, AX, AY, AW, AH);
}
void TGraphics::SwapBuffers() {
  if (System == 0) GraphicsOpenGL->SwapBuffers();
}

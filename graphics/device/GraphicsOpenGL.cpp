/*
 * Drives an OpenGL context for the game. It sets global states once, uploads textures to whatever
 * texture is bound, and keeps a set of screen-copy (fade) textures sized to one monitor.
 * CreateRenderingDevice must run on a current context, and it stores the geometry before the fade
 * textures are sized from it. SetViewPort records the viewport's x, which CopyScreenToTexture uses
 * to read the right monitor. A screen copy is stored bottom-up, so the drawing methods flip it in
 * texture space.
 */
#include "graphics/device/GraphicsOpenGL.h"

#include "graphics/device/GLStateGuard.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>

#include "app/CommandLine.h"
#include "app/Profiler.h"

TGraphicsOpenGL::~TGraphicsOpenGL() {
  // The context may already be gone at shutdown; only then are the names left to it.
  if (SDL_GL_GetCurrentContext())
    for (TFadeTexture& Tex : FTex)
      if (Tex.TexNum) glDeleteTextures(1, &Tex.TexNum);
}

bool TGraphicsOpenGL::CreateRenderingDevice(std::string& AError, SDL_Window* AWindow,
                                            const TScreenGeometry& AGeometry) {
  AError.clear();
  // Without a current context no GL call could work, so this throws rather than returning false;
  // TGraphics::Initialize turns the exception into an error text.
  if (!SDL_GL_GetCurrentContext()) throw std::runtime_error("Error loading OpenGL subsystem.");
  FWindow = AWindow;
  // Stored first, because CreateFadeTextures sizes its textures from FGeometry.
  FGeometry = AGeometry;
  // Colour and buffer attributes were given to the window before its context was made.
  ClearBackground({0, 0, 0});
  SetGLStates();
  DisableVSync();
  CreateFadeTextures();
  return true;
}

// Depth, lighting, fog and stencil are off because drawing is flat 2D. Source-alpha blending is
// the default every draw relies on, unless a draw turns it off for itself.
void TGraphicsOpenGL::SetGLStates() {
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Texture rows are tightly packed whatever their width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

void TGraphicsOpenGL::DisableVSync() {
  // Frame pacing is the main loop's business; a driver that refuses keeps its own setting.
  SDL_GL_SetSwapInterval(0);
}

// Can run again: existing texture names are reused and their storage is reallocated at the new
// size. Storage is allocated with no pixels; CopyScreenToTexture fills it later.
void TGraphicsOpenGL::CreateFadeTextures() {
  const TFadeSize Size = ComputeFadeSize(FGeometry);
  FFadeTexW = Size.TexW;
  FFadeTexH = Size.TexH;
  FFadeW = Size.W;
  FFadeH = Size.H;
  for (TFadeTexture& Tex : FTex) {
    Tex.TexW = FFadeTexW;
    Tex.TexH = FFadeTexH;
    Tex.W = FFadeW;
    Tex.H = FFadeH;
    if (!Tex.TexNum) glGenTextures(1, &Tex.TexNum);
    glBindTexture(GL_TEXTURE_2D, Tex.TexNum);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // A copy of the screen is opaque: without an alpha channel of its own, the framebuffer's alpha
    // (whatever blending left there) cannot let the next screen show through the old one.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, FFadeTexW, FFadeTexH, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  }
}

// Reads a single error from GL's queue; any further queued errors stay for the next check.
bool TGraphicsOpenGL::CheckForErrors(std::string& AError) {
  const GLenum Code = glGetError();
  if (Code == GL_NO_ERROR) {
    AError.clear();
    return true;
  }
  AError = GLErrorText(Code);
  return false;
}

void TGraphicsOpenGL::ClearBackground(const TRGB& C) {
  // The clear alpha is 0. The fade copies are RGB-only, so this alpha never reaches them.
  glClearColor(C.R, C.G, C.B, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}

bool TGraphicsOpenGL::SetViewPort(int AX, int AY, int AW, int AH, std::string& AError) {
  glViewport(AX, AY, AW, AH);
  // Kept for ScreenCopyRect, which offsets each copy by the viewport's x.
  FViewportX = AX;
  CheckForErrors(AError);
  return true;
}

void TGraphicsOpenGL::SetProjectionMatrix(double AX1, double AY1, double AX2, double AY2) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // y grows downwards: the top edge is Y1.
  glOrtho(AX1, AX2, AY2, AY1, 10.0, -10.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// The new texture is left bound, so the next UpdateTexture or UpdateTextureOld uploads into it.
// Clamping stops edge texels from wrapping to the opposite side.
std::uint32_t TGraphicsOpenGL::GenerateTexture() {
  GLuint Name = 0;
  glGenTextures(1, &Name);
  glBindTexture(GL_TEXTURE_2D, Name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return Name;
}

void TGraphicsOpenGL::UpdateTexture(int ABytesPerPixel, int AWidth, int AHeight, const void* AData) {
  // 2 bytes per pixel is luminance with alpha, and 3 is RGB. Any other count, 1 included, is read
  // as RGBA.
  const GLenum Format = ABytesPerPixel == 2 ? GL_LUMINANCE_ALPHA : ABytesPerPixel == 3 ? GL_RGB : GL_RGBA;
  const GLint Internal = ABytesPerPixel == 2 ? GL_LUMINANCE_ALPHA : ABytesPerPixel == 3 ? GL_RGB : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, Internal, AWidth, AHeight, 0, Format, GL_UNSIGNED_BYTE, AData);
}

void TGraphicsOpenGL::UpdateTextureOld(int ALevel, int AInternalFormat, int AWidth, int AHeight, int ABorder,
                                       unsigned AFormat, unsigned AType, const void* APixels, bool AMipmapping) {
  Profiler().Event("GraphicsOpenGL.UpdateTextureOld", petBegin, ptGraphics);
  Profiler().Event("GraphicsOpenGL.UpdateTextureOld.CopyTexture", petBegin, ptGraphics);
  glTexImage2D(GL_TEXTURE_2D, ALevel, AInternalFormat, AWidth, AHeight, ABorder, AFormat, AType, APixels);
  Profiler().Event("GraphicsOpenGL.UpdateTextureOld.CopyTexture", petEnd, ptGraphics);
  if (AMipmapping) {
    // The level is worked out again from the command line on each mipmapped upload, and announced
    // through OnTextureFiltering before it is applied.
    TextureFiltering = FilteringLevel(CommandLine ? &CommandLine->Settings : nullptr);
    if (OnTextureFiltering) OnTextureFiltering(TextureFiltering);
    const TFilteringParams Params = FilteringParams(TextureFiltering);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, Params.MinFilter);
    // MaxLevel caps the mip chain that glGenerateMipmap builds. The LOD bias is set only when the
    // level has one and the driver offers the extension.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, Params.MaxLevel);
    if (Params.LodBias && epoxy_has_gl_extension("GL_EXT_texture_lod_bias"))
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS_EXT, *Params.LodBias);
    Profiler().Event("GraphicsOpenGL.UpdateTextureOld.BuildMipmaps", petBegin, ptGraphics);
    glGenerateMipmap(GL_TEXTURE_2D);
    Profiler().Event("GraphicsOpenGL.UpdateTextureOld.BuildMipmaps", petEnd, ptGraphics);
  }
  Profiler().Event("GraphicsOpenGL.UpdateTextureOld", petEnd, ptGraphics);
}

void TGraphicsOpenGL::CopyScreenToTexture(int ATexNum, float AX, float AY, float AW, float AH) {
  // An index outside the fade set is ignored, here and in each draw method.
  if (!ValidFade(ATexNum)) return;
  TFadeTexture& Tex = FTex[static_cast<std::size_t>(ATexNum)];
  glBindTexture(GL_TEXTURE_2D, Tex.TexNum);
  const TPixelRect R = ScreenCopyRect(FGeometry, FViewportX, AX, AY, AW, AH);
  // Copied to the texture's corner (0,0). W and H then record the share it covers, e.g. 960 of
  // 1024 pixels gives 0.9375.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, R.X, R.Y, R.W, R.H);
  Tex.W = static_cast<float>(R.W) / static_cast<float>(Tex.TexW);
  Tex.H = static_cast<float>(R.H) / static_cast<float>(Tex.TexH);
}

// Covers the 800 x 600 virtual screen. The top edge (y 0) gets texture row AH, because the copy
// was stored bottom-up.
void TGraphicsOpenGL::FullScreenQuad(float AW, float AH) {
  glBegin(GL_QUADS);
  glTexCoord2f(0, AH);
  glVertex2f(0, 0);
  glTexCoord2f(0, 0);
  glVertex2f(0, 600);
  glTexCoord2f(AW, 0);
  glVertex2f(800, 600);
  glTexCoord2f(AW, AH);
  glVertex2f(800, 0);
  glEnd();
}

void TGraphicsOpenGL::DrawTexture(int ATexNum) {
  if (!ValidFade(ATexNum)) return;
  // Texture 2 is drawn between the blur callbacks, so they can wrap it in their own state.
  if (ATexNum == 2 && OnBlurBegin) OnBlurBegin();
  glColor3f(1, 1, 1);
  {
    // Blending is off, so the copy replaces the framebuffer rather than mixing with it; the guard
    // puts blending back when the block ends.
    const TGLCapabilities Opaque({GL_BLEND}, false);
    glBindTexture(GL_TEXTURE_2D, FTex[static_cast<std::size_t>(ATexNum)].TexNum);
    FullScreenQuad(FFadeW, FFadeH);
  }
  if (ATexNum == 2 && OnBlurEnd) OnBlurEnd();
}

void TGraphicsOpenGL::DrawTextureBlend(int ATexNum, float ABlend) {
  if (!ValidFade(ATexNum)) return;
  // ABlend is the quad's alpha: with source-alpha blending, 0.25 keeps three quarters of what was
  // drawn beneath.
  glColor4f(1, 1, 1, ABlend);
  glBindTexture(GL_TEXTURE_2D, FTex[static_cast<std::size_t>(ATexNum)].TexNum);
  FullScreenQuad(FFadeW, FFadeH);
}

void TGraphicsOpenGL::DrawTextureBlendState(int ATexNum, float ABlend, float AState, float AX, float AY, float AW,
                                            float AH) {
  if (!ValidFade(ATexNum)) return;
  const TFadeTexture& Tex = FTex[static_cast<std::size_t>(ATexNum)];
  // Texture 2 is also darkened: an AState of 0.5 halves each colour channel.
  if (ATexNum == 2)
    glColor4f(AState, AState, AState, ABlend);
  else
    glColor4f(1, 1, 1, ABlend);
  glBindTexture(GL_TEXTURE_2D, Tex.TexNum);
  // The copy is stored bottom-up: flip it in texture space.
  glBegin(GL_QUADS);
  // Uses this texture's own share from its last copy, not the full-monitor share that DrawTexture
  // and DrawTextureBlend use.
  glTexCoord2f(0, Tex.H);
  glVertex2f(AX, AY);
  glTexCoord2f(0, 0);
  glVertex2f(AX, AY + AH);
  glTexCoord2f(Tex.W, 0);
  glVertex2f(AX + AW, AY + AH);
  glTexCoord2f(Tex.W, Tex.H);
  glVertex2f(AX + AW, AY);
  glEnd();
}

void TGraphicsOpenGL::SwapBuffers() {
  // Without a window from CreateRenderingDevice, there is nothing to swap.
  if (FWindow) SDL_GL_SwapWindow(FWindow);
}

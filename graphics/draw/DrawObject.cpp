/*
 * Draws a TDrawObject in a fixed order: Draw computes its corners and culls it, finds the texture
 * through FindTextureCallback unless one is given, and DrawWith binds it and draws the blurred
 * shadow, the slice pieces and the fading reflection. DrawScreen and the shader hooks are globals
 * filled by other systems; an unset hook skips its effect instead of failing. DrawRect and
 * DrawRectAlpha draw untextured rectangles through the Quad helper.
 */
#include "graphics/draw/DrawObject.h"

#include <epoxy/gl.h>

#include <exception>

#include "app/Log.h"
#include "graphics/device/GLStateGuard.h"
#include "graphics/draw/DrawGeometry.h"

TDrawScreen DrawScreen;
std::function<TTextureEntry*(const std::string&, bool)> FindTextureCallback;
std::function<bool(const std::string&)> StartDrawShader;
std::function<void()> StopDrawShader;
std::function<void(const std::string&, const std::string&, float, float)> SetDrawShaderParam2;

namespace {

// All pieces go out in one GL_QUADS batch at the object's depth.
void SendPieces(const std::vector<TQuadPiece>& APieces, float AZ) {
  glBegin(GL_QUADS);
  for (const TQuadPiece& P : APieces)
    for (int I = 0; I < 4; ++I) {
      glTexCoord2f(P.T[I].X, P.T[I].Y);
      glVertex3f(P.V[I].X, P.V[I].Y, AZ);
    }
  glEnd();
}

void Quad(float X, float Y, float W, float H) {
  glBegin(GL_QUADS);
  glVertex2f(X, Y);
  glVertex2f(X, Y + H);
  glVertex2f(X + W, Y + H);
  glVertex2f(X + W, Y);
  glEnd();
}

// A blurred drop shadow, drawn only when the shader system can blur it: an unblurred copy of
// the object's silhouette would look like a second, dark object.
void DrawShadow(const TDrawObject& D, const TCorners& C, const TTexRect& T) {
  // Virtual units per screen pixel: an 800-wide render on a 1600-pixel screen gives 0.5, so the
  // shadow's offsets stay a fixed number of real pixels.
  const float PixelW = DrawScreen.RenderW / DrawScreen.ScreenW, PixelH = DrawScreen.RenderH / DrawScreen.ScreenH;
  const auto [SC, ST] = ShadowQuad(C, T, PixelW, PixelH);
  // The pieces are built before the shader starts, so an unknown slice name never leaves the
  // shadow effect running.
  const auto Pieces = SlicePieces(D.Slice, SC, ST);
  if (!Pieces) return;
  if (!StartDrawShader || !StartDrawShader("shadow")) return;
  if (SetDrawShaderParam2) {
    const TVec2 Step = ShadowTextureStep(SC, ST, PixelW, PixelH);
    SetDrawShaderParam2("shadow", "STEP2", Step.X, Step.Y);
  }
  glColor4f(0, 0, 0, D.Shadow * D.Alpha);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The shadow's texture window reaches past 0..1; clamping to the border reads the border colour
  // there instead of smearing edge pixels, and the wrap is set back to clamp-to-edge for the
  // object drawn next with the same bound texture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  SendPieces(*Pieces, D.Z);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (StopDrawShader) StopDrawShader();
}

void DrawWith(TDrawObject& D, const TTextureEntry& AEntry, const TCorners& C) {
  const bool Textured = AEntry.HasGraphicsTexture();
  if (Textured) {
    // TexW and TexH are copied into the object here, before TextureWindow reads them.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(AEntry.GrTexNum));
    D.TexW = AEntry.TexW();
    D.TexH = AEntry.TexH();
  } else {
    glDisable(GL_TEXTURE_2D);  // a flat quad in the tint colour
  }
  // Filter parameters belong to the texture object, so nearest filtering stays on that texture
  // after this draw.
  if (Textured && D.Filter == "nearest") {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  const TTexRect T = TextureWindow(D);
  // The shadow goes first so the object covers it.
  if (D.Shadow > 0) DrawShadow(D, C, T);
  // Only these three names run a shader on the object; any other name, or a shader that cannot
  // start, draws with the fixed pipeline.
  const bool Shader = (D.Shader == "emboss64" || D.Shader == "emboss32" || D.Shader == "blurbehind") &&
                      StartDrawShader && StartDrawShader(D.Shader);
  glColor4f(D.ColR * D.Int, D.ColG * D.Int, D.ColB * D.Int, D.Alpha);
  if (const auto Pieces = SlicePieces(D.Slice, C, T)) SendPieces(*Pieces, D.Z);
  if (Shader && StopDrawShader) StopDrawShader();
  if (D.Reflection > 0) {
    const TReflection R = ReflectionQuad(D, C, T);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Full alpha at the top corners and 0 at the bottom ones, interpolated across the quad, fade
    // the reflection out downwards; it is drawn after the shader stops, so it never carries the
    // effect.
    const float Alphas[4] = {R.TopAlpha, 0, 0, R.TopAlpha};
    glBegin(GL_QUADS);
    for (int I = 0; I < 4; ++I) {
      glColor4f(D.ColR * D.Int, D.ColG * D.Int, D.ColB * D.Int, Alphas[I]);
      glTexCoord2f(R.Quad.T[I].X, R.Quad.T[I].Y);
      glVertex3f(R.Quad.V[I].X, R.Quad.V[I].Y, D.Z);
    }
    glEnd();
  }
  // Texturing is switched back on only when this call switched it off.
  if (!Textured) glEnable(GL_TEXTURE_2D);
}

void Draw(TDrawObject& D, const TTextureEntry* AEntry, float AX, float AY) {
  const TCorners C = ObjectCorners(D, DrawScreen.ScreenAspectW, AX, AY);
  // Culling comes before the texture lookup, so objects off screen cost no search.
  if (!HorizontallyVisible(C, DrawScreen.RenderW)) return;
  // With no entry and no callback nothing is drawn.
  if (!AEntry && FindTextureCallback) AEntry = FindTextureCallback(D.Name, D.FromCache);
  if (AEntry) DrawWith(D, *AEntry, C);
}

}  // namespace

void DrawObject(TDrawObject& ADrawObject, float AX, float AY) { DrawObjectWith(ADrawObject, nullptr, AX, AY); }

void DrawObjectWith(TDrawObject& ADrawObject, const TTextureEntry* ATexture, float AX, float AY) {
  // One bad object must not stop the frame.
  try {
    Draw(ADrawObject, ATexture, AX, AY);
  } catch (const std::exception& E) {
    Log.Error("DrawObject: " + std::string(E.what()));
  }
}

void DrawRect(float X, float Y, float W, float H, float R, float G, float B) {
  const TGLCapabilities Flat({GL_TEXTURE_2D, GL_BLEND}, false);
  glColor3f(R, G, B);
  Quad(X, Y, W, H);
}

void DrawRectAlpha(float X, float Y, float W, float H, float R, float G, float B, float A) {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const TGLCapabilities Blended({GL_BLEND}, true);
  const TGLCapabilities Flat({GL_TEXTURE_2D}, false);
  glColor4f(R, G, B, A);
  Quad(X, Y, W, H);
}

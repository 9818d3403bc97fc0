/*
 * Builds lane quads and sends them to OpenGL in immediate mode. MakeQuad fills one quad with a
 * single alpha on all corners. SendQuads walks a list in order and opens a new glBegin/glEnd batch
 * whenever the texture changes, binding that texture or turning texturing off for a null or
 * graphics-less one.
 */
#include "screens/sing/LaneQuads.h"

#include <epoxy/gl.h>

TLaneQuad MakeQuad(const TTextureEntry* ATex, float AX1, float AY1, float AX2, float AY2, const TRGB& AColor,
                   float AAlpha) {
  TLaneQuad Q;
  Q.Tex = ATex;
  Q.X1 = AX1, Q.Y1 = AY1, Q.X2 = AX2, Q.Y2 = AY2;
  Q.Color = AColor;
  Q.SetAlpha(AAlpha);
  return Q;
}

namespace {

bool Textured(const TTextureEntry* ATex) { return ATex && ATex->HasGraphicsTexture(); }

// The texture cannot change inside glBegin/glEnd, so SendQuads ends the running batch before
// calling this.
void BeginBatch(const TTextureEntry* ATex) {
  if (Textured(ATex)) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(ATex->GrTexNum));
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  glBegin(GL_QUADS);
}

}  // namespace

void SendQuads(const std::vector<TLaneQuad>& AQuads) {
  if (AQuads.empty()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const TTextureEntry* Current = AQuads.front().Tex;
  BeginBatch(Current);
  for (const TLaneQuad& Q : AQuads) {
    // Quads keep their list order, so alternating textures such as A, B, A cost three batches.
    if (Q.Tex != Current) {
      glEnd();
      Current = Q.Tex;
      BeginBatch(Current);
    }
    // Corners in the order of Alpha: (X1, Y1), (X1, Y2), (X2, Y2), (X2, Y1).
    const float X[4] = {Q.X1, Q.X1, Q.X2, Q.X2}, Y[4] = {Q.Y1, Q.Y2, Q.Y2, Q.Y1};
    const float U[4] = {Q.U0, Q.U0, Q.U1, Q.U1}, V[4] = {Q.V0, Q.V1, Q.V1, Q.V0};
    for (std::size_t K = 0; K < 4; ++K) {
      glColor4f(Q.Color.R, Q.Color.G, Q.Color.B, Q.Alpha[K]);
      glTexCoord2f(U[K], V[K]);
      glVertex2f(X[K], Y[K]);
    }
  }
  glEnd();
  // Texturing is left on after the last batch, even when the batch had turned it off.
  glEnable(GL_TEXTURE_2D);
}

/*
 * Draws laid-out glyph quads in OpenGL immediate mode: it binds the page texture once, then sends
 * each quad's colour and its four textured corners between one glBegin and glEnd.
 */
#include "graphics/text/TextDraw.h"

#include <epoxy/gl.h>

void SendTextQuads(std::int32_t ATexNum, std::span<const TTextQuad> AQuads) {
  // An empty string binds nothing and opens no empty batch.
  if (AQuads.empty()) return;
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(ATexNum));
  glBegin(GL_QUADS);
  for (const TTextQuad& Q : AQuads) {
    glColor4f(Q.Color.R, Q.Color.G, Q.Color.B, Q.Color.A);
    for (std::size_t I = 0; I < 4; ++I) {
      glTexCoord2f(Q.Tex[I].X, Q.Tex[I].Y);
      glVertex3f(Q.Corners[I].X, Q.Corners[I].Y, 0);
    }
  }
  glEnd();
}

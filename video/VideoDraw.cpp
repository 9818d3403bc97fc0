/*
 * Owns the video texture and draws it across the 800 × 600 screen. The constructor allocates a
 * maximum-size texture once from the shared config. Draw uploads the picture buffer only when it
 * is flagged as changed, then draws a quad with texture coordinates from VideoTexRect.
 */
#include "video/VideoDraw.h"

#include <epoxy/gl.h>

#include "app/Profiler.h"
#include "graphics/device/GLStateGuard.h"
#include "graphics/draw/DrawObject.h"
#include "video/VideoGeometry.h"

namespace {
// Picture rows are tightly packed RGB, whatever their width.
class TUnpackAlignment {
 public:
  // The old unpack alignment is saved and set to 1 for the object's lifetime, then restored by the
  // destructor.
  TUnpackAlignment() {
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &FOld);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  }
  ~TUnpackAlignment() { glPixelStorei(GL_UNPACK_ALIGNMENT, FOld); }
  TUnpackAlignment(const TUnpackAlignment&) = delete;
  TUnpackAlignment& operator=(const TUnpackAlignment&) = delete;

 private:
  GLint FOld = 4;
};
}  // namespace

TVideoDraw::TVideoDraw(TVideoConfig& AConfig) : FVideoConfig(AConfig) {
  TUnpackAlignment Alignment;
  glEnable(GL_TEXTURE_2D);
  GLuint Name = 0;
  glGenTextures(1, &Name);
  FVideoConfig.TextureIdx = Name;
  glBindTexture(GL_TEXTURE_2D, Name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The texture is 2048 × 2048; later pictures only replace its top-left Width × Height area.
  glTexImage2D(GL_TEXTURE_2D, 0, FVideoConfig.InternalTextureFormat, TVideoConfig::MaxVideoWidth,
               TVideoConfig::MaxVideoHeight, 0, static_cast<GLenum>(FVideoConfig.TextureFormat),
               static_cast<GLenum>(FVideoConfig.AType), FVideoConfig.Bmp.data());
}

TVideoDraw::~TVideoDraw() {
  const GLuint Name = FVideoConfig.TextureIdx;
  if (Name) glDeleteTextures(1, &Name);
  FVideoConfig.TextureIdx = 0;
}

void TVideoDraw::Draw() {
  Profiler().Event("TVideoDraw.Draw", petBegin, ptVideo);
  TVideoConfig& C = FVideoConfig;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, C.TextureIdx);
  // The upload happens only when the buffer is flagged and the picture has a size, and the flag is
  // cleared afterward so an unchanged picture is not sent again.
  if (C.TextureNeedRefresh && C.Width > 0 && C.Height > 0) {
    TUnpackAlignment Alignment;
    // With zero skips and row length, rows are read from the start of Bmp and are exactly Width
    // pixels long.
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, C.Width, C.Height, static_cast<GLenum>(C.TextureFormat),
                    static_cast<GLenum>(C.AType), C.Bmp.data());
    C.TextureNeedRefresh = false;
  }
  C.CropH = 0;
  // A ScreenAspectW of 1 gives 4/3.
  const float ScreenAspect = DrawScreen.ScreenAspectW * 4.0f / 3.0f;
  const TTexRect R = VideoTexRect(C.DrawType, C.Width, C.Height, C.Aspect, ScreenAspect);
  const TGLCapabilities Opaque({GL_BLEND}, false);
  glColor4f(1, 1, 1, 1);
  glBegin(GL_QUADS);
  // Texture row T1 goes to screen y 0 and T2 to 600, and S1 to S2 spans x 0 to 800.
  glTexCoord2f(R.S1, R.T1);
  glVertex2f(0, 0);
  glTexCoord2f(R.S1, R.T2);
  glVertex2f(0, 600);
  glTexCoord2f(R.S2, R.T2);
  glVertex2f(800, 600);
  glTexCoord2f(R.S2, R.T1);
  glVertex2f(800, 0);
  glEnd();
  Profiler().Event("TVideoDraw.Draw", petEnd, ptVideo);
}

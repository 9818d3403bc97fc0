#include "video/VideoConfig.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "app/Profiler.h"

TVideoConfig::TVideoConfig()
    : TextureFormat(GL_RGB),
      InternalTextureFormat(GL_RGB),
      AType(GL_UNSIGNED_BYTE),
      // Room for the largest picture in four bytes a pixel, although pictures are kept as RGB.
      Bmp(static_cast<std::size_t>(MaxVideoWidth) * MaxVideoHeight * 4) {}

void TVideoConfig::Clear() {
  Profiler().Event("TVideoConfig.Clear", petBegin, ptVideo);
  std::fill(Bmp.begin(), Bmp.end(), std::uint8_t{0});
  TextureNeedRefresh = true;
  Profiler().Event("TVideoConfig.Clear", petEnd, ptVideo);
}

#pragma once
// Pure geometry of the video picture: fitting it into the texture, and the part of the texture
// that covers the screen.
#include "video/VideoConfig.h"

struct TPictureSize {
  int Width = 0, Height = 0;
};

// The size a decoded picture is kept at: its own size when it fits AMaxW x AMaxH, else scaled
// down keeping its aspect (at least one pixel each way). A size of 0 stays 0.
TPictureSize FitToTexture(int AWidth, int AHeight, int AMaxW = TVideoConfig::MaxVideoWidth,
                          int AMaxH = TVideoConfig::MaxVideoHeight);

// Texture coordinates of the quad drawn over the screen.
struct TTexRect {
  float S1 = 0, S2 = 0, T1 = 0, T2 = 0;
};

// AWidth x AHeight is the picture's part of the ATextureSize square. Stretch shows it all;
// crop cuts the top and bottom (screen relatively wider) or the sides (screen narrower) so the
// picture keeps its aspect AVideoAspect on a screen of AScreenAspect.
TTexRect VideoTexRect(TVideoDrawType AType, int AWidth, int AHeight, float AVideoAspect, float AScreenAspect,
                      int ATextureSize = TVideoConfig::MaxVideoWidth);

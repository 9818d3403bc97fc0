#pragma once
// The video's one texture (the largest picture size, allocated once) and the quad that shows it
// over the whole virtual screen.
#include "video/VideoConfig.h"

class TVideoDraw {
 public:
  // Creates the texture from the config's buffer; needs the current OpenGL context.
  explicit TVideoDraw(TVideoConfig& AConfig);
  ~TVideoDraw();
  TVideoDraw(const TVideoDraw&) = delete;
  TVideoDraw& operator=(const TVideoDraw&) = delete;

  // Uploads a new picture when there is one, then draws it cropped or stretched to the screen.
  void Draw();

 private:
  TVideoConfig& FVideoConfig;
};

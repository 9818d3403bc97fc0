#pragma once
// Generated pictures for the demo songs: a cover (square) and a background.
#include "assetgen/songsynth/JpegFile.h"

namespace cantovo::songsynth {

enum class TArtMotif { Stars, Stripes, Sunrise };

struct TArtStyle {
  TArtMotif Motif = TArtMotif::Stars;
  unsigned Top = 0x101040;     // gradient colours 0xRRGGBB
  unsigned Bottom = 0x4040A0;
  unsigned Accent = 0xFFE080;
};

// Draws the style's gradient and motif at the given size. A background is
// drawn dimmer so that lyrics and notes stay readable over it.
TPicture DrawArt(const TArtStyle& AStyle, int AWidth, int AHeight, bool ABackground);

}  // namespace cantovo::songsynth

#pragma once
// Resampling of decoded pictures. Pure functions.
#include "image/Image.h"

// Box filter: every target pixel is the area-weighted mean of the source pixels it covers
// (works for shrinking and for enlarging). Keeps the channel count. An empty source or a
// target size below 1 gives an empty image.
TImage ScaleBox(const TImage& ASource, int AWidth, int AHeight);

// A cover thumbnail of AWidth x AHeight RGB pixels. A picture whose sides are both powers
// of two is scaled whole; otherwise (width div 4) x 4 columns are taken, starting at column
// (width div 2) mod 2, so that thumbnails match the ones already stored in covers caches.
TImage CoverThumbnail(const TImage& ASource, int AWidth, int AHeight);

bool IsPowerOfTwo(int AValue);

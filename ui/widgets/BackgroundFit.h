#pragma once
// The crop that lets a background picture cover the whole screen without distortion.
#include "graphics/textures/TextureEntry.h"

// Covers (0, 0, ARenderW, ARenderH) and crops the texture rectangle to the screen's aspect. A
// picture without a size (it failed to load) only gets the rectangle.
void FitBackground(TDrawObject& AObject, float AScreenAspect, float AScreenAspectW, float ARenderW, float ARenderH);

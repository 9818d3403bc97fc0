#pragma once
// Builds the text printer on the fonts of a resources folder.
#include <memory>
#include <string>

#include "graphics/text/Text.h"

class TTextureManager;

// AResourceDir ends with '/'. With a texture manager the font pages become textures (the
// manager's resource folder must be AResourceDir); without one only the metrics are read, for
// layout without a window. Throws EFontError naming the file when a font cannot be read.
std::unique_ptr<TText> CreateText(const std::string& AResourceDir, TTextureManager* AManager);

/*
 * Connects the text printer to textures: it wraps the texture manager in a page loader and builds
 * the fonts and the printer on top of it.
 */
#include "graphics/text/TextFactory.h"

#include "graphics/textures/TextureManager.h"

std::unique_ptr<TText> CreateText(const std::string& AResourceDir, TTextureManager* AManager) {
  TFontPageLoader Loader;
  // Without a manager the loader stays empty, so TFonts reads only the metrics.
  if (AManager)
    Loader = [AManager](const std::string& AName, const std::string& AType) {
      return AManager->GetTextureEntry(true, AName, "png", AType, 0, 0);
    };
  return std::make_unique<TText>(std::make_unique<TFonts>(AResourceDir, Loader));
}

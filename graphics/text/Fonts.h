#pragma once
// The three game fonts (normal, bold, outline): metrics from "<name>.fnt" and the page picture
// "<name>.png" in the resources folder.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/text/FontFile.h"
#include "graphics/textures/TextureEntry.h"

struct TFontResource {
  const char* Name;
  const char* TextureType;  // how the page's grey values become a texture
  TFontStyle Style;
};

inline constexpr std::array<TFontResource, 3> FontResources{{
    {"FontNormal", "Font", {1.0f, 0.95f, 0, false}},
    {"FontBold", "Font", {1.0f, 1.0f, 0, true}},
    {"FontOutline", "Font Outline", {1.0f, 0.95f, 4, false}},
}};

struct TFont {
  TFontData Data;
  std::vector<TFontCharacter> Character;
  std::unique_ptr<TTextureEntry> Tex;
};

// Loads a page picture as a texture (resource name, texture type); an entry named "error"
// means it could not be loaded.
using TFontPageLoader =
    std::function<std::unique_ptr<TTextureEntry>(const std::string& AName, const std::string& AType)>;

class TFonts {
 public:
  // Reads the fonts of FontResources from ADir (ending with '/'). Without a page loader only the
  // metrics are read (layout without drawing) and the pages must merely exist. Throws EFontError
  // naming the file when a font cannot be read.
  TFonts(const std::string& ADir, const TFontPageLoader& APageLoader);
  ~TFonts();
  TFonts(const TFonts&) = delete;
  TFonts& operator=(const TFonts&) = delete;

  int Count() const { return static_cast<int>(FFonts.size()); }
  // All zero for a font number that does not exist.
  TFontData GetFontData(int AFontNum) const;
  // All zero for an unknown font or a code outside 0..MaxFontCharacter; TexNum is the page texture.
  TFontCharacter GetCharacterData(int AFontNum, int ACharNum) const;
  // The page texture of a font (0 without one).
  std::int32_t PageTexture(int AFontNum) const;

 private:
  std::vector<TFont> FFonts;
};

/*
 * Loads each entry of FontResources, its page texture and its BMFont metrics, into FFonts in that
 * order, so a font number is its index there. Any font that cannot be loaded makes the constructor
 * throw EFontError. Lookups answer out-of-range font numbers or codes with empty values.
 */
#include "graphics/text/Fonts.h"

#include <epoxy/gl.h>

#include <filesystem>

#include "app/FileUtil.h"

namespace {

namespace fs = std::filesystem;

// Metrics files are small; anything larger is not a font.
constexpr std::uintmax_t MaxFontFileBytes = 16 * 1024 * 1024;

}  // namespace

TFonts::TFonts(const std::string& ADir, const TFontPageLoader& APageLoader) {
  for (const TFontResource& Resource : FontResources) {
    const std::string Base = std::string(ADir) + Resource.Name;
    TFont Font;
    if (APageLoader) {
      Font.Tex = APageLoader(Resource.Name, Resource.TextureType);
      if (!Font.Tex || Font.Tex->Name == "error") throw EFontError("Font page " + Base + ".png cannot be loaded");
    } else if (std::error_code Error; !fs::is_regular_file(Base + ".png", Error)) {
      throw EFontError("Font page " + Base + ".png is missing");
    }
    const auto Bytes = ReadWholeFile(Base + ".fnt", MaxFontFileBytes);
    if (!Bytes) throw EFontError("Font file " + Base + ".fnt cannot be read");
    const auto* Data = reinterpret_cast<const std::uint8_t*>(Bytes->data());
    TFontMetrics Metrics = ReadFontMetrics({Data, Bytes->size()}, Base + ".fnt", Resource.Style);
    Font.Data = Metrics.Data;
    Font.Character = std::move(Metrics.Character);
    FFonts.push_back(std::move(Font));
  }
}

// Pages exist only with a GL context, which is still current when the fonts go.
TFonts::~TFonts() {
  for (const TFont& Font : FFonts)
    if (Font.Tex && Font.Tex->GrTexNum > 0) {
      const GLuint Name = static_cast<GLuint>(Font.Tex->GrTexNum);
      glDeleteTextures(1, &Name);
    }
}

TFontData TFonts::GetFontData(int AFontNum) const {
  if (AFontNum < 0 || AFontNum >= Count()) return {};
  return FFonts[static_cast<std::size_t>(AFontNum)].Data;
}

TFontCharacter TFonts::GetCharacterData(int AFontNum, int ACharNum) const {
  if (AFontNum < 0 || AFontNum >= Count() || ACharNum < 0 || ACharNum > MaxFontCharacter) return {};
  TFontCharacter C = FFonts[static_cast<std::size_t>(AFontNum)].Character[static_cast<std::size_t>(ACharNum)];
  // The texture number is filled in on each lookup from the font's page, so the stored glyphs need
  // none.
  C.TexNum = PageTexture(AFontNum);
  return C;
}

std::int32_t TFonts::PageTexture(int AFontNum) const {
  if (AFontNum < 0 || AFontNum >= Count()) return 0;
  const auto& Tex = FFonts[static_cast<std::size_t>(AFontNum)].Tex;
  return Tex && Tex->GrTexNum > 0 ? Tex->GrTexNum : 0;
}

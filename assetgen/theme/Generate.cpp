/*
 * Draws and writes the theme built by BuildModernTheme. The two ini texts are written first, then
 * each picture is encoded as PNG or as JPEG at quality 90. Writing stops at the first failure and
 * returns a message that names the file.
 */
#include "assetgen/theme/Generate.h"

#include <fstream>

#include "assetgen/theme/ThemeModel.h"

namespace fs = std::filesystem;

namespace {

bool WriteFile(const fs::path& AFile, const void* AData, std::size_t ASize) {
  std::ofstream Out(AFile, std::ios::binary | std::ios::trunc);
  Out.write(static_cast<const char*>(AData), static_cast<std::streamsize>(ASize));
  // The stream state covers both opening and writing the file.
  return static_cast<bool>(Out);
}

}  // namespace

std::string WriteModernTheme(const fs::path& ADataFolder) {
  const TThemeModel Model = BuildModernTheme();
  const fs::path Themes = ADataFolder / "Themes", Skin = ADataFolder / "Skins" / "Modern";
  std::error_code Error;
  // A failed directory creation is not reported here; it shows up as a write error below.
  fs::create_directories(Themes, Error);
  fs::create_directories(Skin, Error);
  const std::string Theme = Model.ThemeIni(), SkinIni = Model.SkinIni();
  if (!WriteFile(Themes / "Modern.ini", Theme.data(), Theme.size()))
    return "cannot write " + (Themes / "Modern.ini").string();
  if (!WriteFile(Skin / "Modern.ini", SkinIni.data(), SkinIni.size()))
    return "cannot write " + (Skin / "Modern.ini").string();
  for (const TPicture& P : Model.Pictures()) {
    const TImage Image = P.Draw();
    const std::vector<std::uint8_t> Bytes = P.Format == pfPng ? EncodePNG(Image) : EncodeJPEG(Image, 90);
    // An empty encoding also counts as a failure; files written before it stay on disk.
    if (Bytes.empty() || !WriteFile(Skin / P.File, Bytes.data(), Bytes.size())) return "cannot write " + P.File;
  }
  return {};
}

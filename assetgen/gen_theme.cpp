// Writes the default theme "Modern" and its skin from one description:
//   gen_theme <data folder> [--sheet PNG] [--screens FOLDER]
// (the project's data/ folder; the outputs are committed, and a test regenerates and compares).
// --sheet draws every picture on one contact sheet, --screens a rough picture of each screen's
// layout (both for looking at the theme; neither is shipped).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "assetgen/theme/Generate.h"
#include "assetgen/theme/Preview.h"
#include "assetgen/theme/ScreenMock.h"

namespace {

bool SavePng(const TImage& AImage, const std::filesystem::path& AFile) {
  const std::vector<std::uint8_t> Png = EncodePNG(AImage);
  std::ofstream Out(AFile, std::ios::binary);
  Out.write(reinterpret_cast<const char*>(Png.data()), static_cast<std::streamsize>(Png.size()));
  return !Png.empty() && static_cast<bool>(Out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) {
    std::cerr << "usage: gen_theme DATA_FOLDER [--sheet PNG] [--screens FOLDER]\n";
    return 2;
  }
  for (int I = 2; I + 1 < argc; I += 2) {
    const std::string Option = argv[I];
    bool Ok = true;
    if (Option == "--sheet") {
      Ok = SavePng(DrawPreviewSheet(BuildModernTheme()), argv[I + 1]);
    } else if (Option == "--screens") {
      const TThemeModel Model = BuildModernTheme();
      std::filesystem::create_directories(argv[I + 1]);
      for (const std::string& Screen : MockScreens())
        Ok = Ok && SavePng(DrawScreenMock(Model, Screen, 1), std::filesystem::path(argv[I + 1]) / (Screen + ".png"));
    } else {
      std::cerr << "gen_theme: unknown option " << Option << "\n";
      return 2;
    }
    if (!Ok) {
      std::cerr << "gen_theme: cannot write " << argv[I + 1] << "\n";
      return 1;
    }
  }
  const std::string Error = WriteModernTheme(argv[1]);
  if (!Error.empty()) {
    std::cerr << "gen_theme: " << Error << "\n";
    return 1;
  }
  return 0;
}

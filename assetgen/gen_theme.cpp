// Writes the default theme "Modern" and its skin from one description:
//   gen_theme <data folder> [--sheet PNG]
// (the project's data/ folder; the outputs are committed, and a test regenerates and compares).
#include <fstream>
#include <iostream>
#include <string>

#include "assetgen/theme/Generate.h"
#include "assetgen/theme/Preview.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--sheet")) {
    std::cerr << "usage: gen_theme DATA_FOLDER [--sheet PNG]\n";
    return 2;
  }
  if (argc == 4) {
    // A contact sheet of every picture, for looking at them (not shipped).
    const std::vector<std::uint8_t> Png = EncodePNG(DrawPreviewSheet(BuildModernTheme()));
    std::ofstream(argv[3], std::ios::binary)
        .write(reinterpret_cast<const char*>(Png.data()), static_cast<std::streamsize>(Png.size()));
  }
  const std::string Error = WriteModernTheme(argv[1]);
  if (!Error.empty()) {
    std::cerr << "gen_theme: " << Error << "\n";
    return 1;
  }
  return 0;
}

// Writes the game's or the tools' icon as a picture file for desktop menus and file managers:
//   gen_icon [--tools] <output.png|output.bmp> [size]
// The game's window draws the same picture in code, so the game needs no icon file.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/platform/WindowIcon.h"
#include "image/Image.h"

namespace {

bool EndsWith(const std::string& AText, const std::string& AEnd) {
  return AText.size() >= AEnd.size() && AText.compare(AText.size() - AEnd.size(), AEnd.size(), AEnd) == 0;
}

bool WritePng(const std::string& AFile, std::vector<std::uint8_t> APixels, int ASize) {
  TImage Image;
  Image.Width = Image.Height = ASize;
  Image.Channels = 4;
  Image.Pixels = std::move(APixels);
  const std::vector<std::uint8_t> Data = EncodePNG(Image);
  std::ofstream Out(AFile, std::ios::binary);
  Out.write(reinterpret_cast<const char*>(Data.data()), static_cast<std::streamsize>(Data.size()));
  return !Data.empty() && Out.good();
}

}  // namespace

int main(int argc, char** argv) {
  int First = 1;
  const bool Tools = argc > 1 && std::string(argv[1]) == "--tools";
  if (Tools) ++First;
  if (argc < First + 1) {
    std::fprintf(stderr, "usage: gen_icon [--tools] <output.png|output.bmp> [size]\n");
    return 2;
  }
  const std::string Output = argv[First];
  const int Size = argc > First + 1 ? std::atoi(argv[First + 1]) : 256;
  if (Size < 16 || Size > 1024) {
    std::fprintf(stderr, "gen_icon: size must be 16..1024\n");
    return 2;
  }
  std::vector<std::uint8_t> Pixels = Tools ? DrawToolsIcon(Size) : DrawWindowIcon(Size);
  if (EndsWith(Output, ".png")) {
    if (WritePng(Output, std::move(Pixels), Size)) return 0;
    std::fprintf(stderr, "gen_icon: cannot write %s\n", Output.c_str());
    return 1;
  }
  SDL_Surface* Surface =
      SDL_CreateRGBSurfaceWithFormatFrom(Pixels.data(), Size, Size, 32, Size * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!Surface || SDL_SaveBMP(Surface, Output.c_str()) != 0) {
    std::fprintf(stderr, "gen_icon: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FreeSurface(Surface);
  return 0;
}

// Writes the game's window icon as a picture file for desktop menus and file managers:
//   gen_icon <output.bmp> [size]
// The window itself draws the same picture in code, so the game needs no icon file.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/platform/WindowIcon.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_icon <output.bmp> [size]\n");
    return 2;
  }
  const int Size = argc > 2 ? std::atoi(argv[2]) : 256;
  if (Size < 16 || Size > 1024) {
    std::fprintf(stderr, "gen_icon: size must be 16..1024\n");
    return 2;
  }
  std::vector<std::uint8_t> Pixels = DrawWindowIcon(Size);
  SDL_Surface* Surface =
      SDL_CreateRGBSurfaceWithFormatFrom(Pixels.data(), Size, Size, 32, Size * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!Surface || SDL_SaveBMP(Surface, argv[1]) != 0) {
    std::fprintf(stderr, "gen_icon: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FreeSurface(Surface);
  return 0;
}

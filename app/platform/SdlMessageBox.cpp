/*
 * Sends message text to an SDL error box when a display can show one, and to standard error
 * otherwise.
 */
#include "app/platform/SdlMessageBox.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>

#include "app/MessageBox.h"

bool SdlCanShowMessageBox() {
  const char* Driver = SDL_GetCurrentVideoDriver();
  if (!Driver) Driver = std::getenv("SDL_VIDEODRIVER");
  // When no driver is known, the X11 or Wayland display variables decide.
  if (!Driver || !*Driver) return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  const std::string_view Name(Driver);
  return Name != "offscreen" && Name != "dummy" && Name != "evdev";
}

void SdlMessageSink(const std::string& AText, const std::string& ATitle) {
  // A box that fails to open also falls back to standard error.
  if (SdlCanShowMessageBox() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, ATitle.c_str(), AText.c_str(), nullptr) == 0)
    return;
  StdErrMessageSink(AText, ATitle);
}

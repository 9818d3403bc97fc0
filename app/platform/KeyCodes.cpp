/*
 * Turns SDL2 key codes, modifier bits and mouse button and wheel events into the game's own key
 * numbers and mouse actions. Character keys keep their value. Other keys are looked up in a fixed
 * table, and anything unlisted becomes Keys::Unknown.
 */
#include "app/platform/KeyCodes.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>

namespace {

// One row of the lookup: an SDL2 key code and the game number it becomes.
struct TKeyPair {
  SDL_Keycode From;
  int To;
};

// Every SDL2 key outside the character range that the game has a number for.
constexpr TKeyPair KeyTable[] = {
    {SDLK_KP_0, 256}, {SDLK_KP_1, 257}, {SDLK_KP_2, 258}, {SDLK_KP_3, 259}, {SDLK_KP_4, 260},
    {SDLK_KP_5, 261}, {SDLK_KP_6, 262}, {SDLK_KP_7, 263}, {SDLK_KP_8, 264}, {SDLK_KP_9, 265},
    {SDLK_KP_PERIOD, Keys::KPPeriod}, {SDLK_KP_DIVIDE, Keys::KPDivide}, {SDLK_KP_MULTIPLY, Keys::KPMultiply},
    {SDLK_KP_MINUS, Keys::KPMinus}, {SDLK_KP_PLUS, Keys::KPPlus}, {SDLK_KP_ENTER, Keys::KPEnter},
    {SDLK_KP_EQUALS, Keys::KPEquals},
    {SDLK_UP, Keys::Up}, {SDLK_DOWN, Keys::Down}, {SDLK_RIGHT, Keys::Right}, {SDLK_LEFT, Keys::Left},
    {SDLK_INSERT, Keys::Insert}, {SDLK_HOME, Keys::Home}, {SDLK_END, Keys::End}, {SDLK_PAGEUP, Keys::PageUp},
    {SDLK_PAGEDOWN, Keys::PageDown},
    {SDLK_F1, 282}, {SDLK_F2, 283}, {SDLK_F3, 284}, {SDLK_F4, 285}, {SDLK_F5, 286}, {SDLK_F6, 287},
    {SDLK_F7, 288}, {SDLK_F8, 289}, {SDLK_F9, 290}, {SDLK_F10, 291}, {SDLK_F11, 292}, {SDLK_F12, 293},
    {SDLK_F13, 294}, {SDLK_F14, 295}, {SDLK_F15, 296},
    {SDLK_NUMLOCKCLEAR, Keys::NumLock}, {SDLK_CAPSLOCK, Keys::CapsLock}, {SDLK_SCROLLLOCK, Keys::ScrollLock},
    {SDLK_RSHIFT, Keys::RShift}, {SDLK_LSHIFT, Keys::LShift}, {SDLK_RCTRL, Keys::RCtrl}, {SDLK_LCTRL, Keys::LCtrl},
    {SDLK_RALT, Keys::RAlt}, {SDLK_LALT, Keys::LAlt}, {SDLK_RGUI, Keys::RSuper}, {SDLK_LGUI, Keys::LSuper},
    {SDLK_MODE, Keys::Mode}, {SDLK_HELP, Keys::Help}, {SDLK_PRINTSCREEN, Keys::SysReq},
    {SDLK_SYSREQ, Keys::SysReq}, {SDLK_PAUSE, Keys::Pause}, {SDLK_MENU, Keys::Menu},
    {SDLK_APPLICATION, Keys::Menu}, {SDLK_POWER, Keys::Power}, {SDLK_UNDO, Keys::Undo},
    {SDLK_CLEAR, 12},
};

}  // namespace

// SDL2 gives non-character keys codes with SDLK_SCANCODE_MASK set, so those fail the first test
// and go to the table. For example, 'a' (97) is returned as is, while SDLK_UP is found in the
// table and becomes Keys::Up (273).
int TranslateKey(SDL_Keycode AKey) {
  // Character keys carry their (Latin-1) character in both numberings.
  if (AKey > 0 && AKey < 256 && !(AKey & SDLK_SCANCODE_MASK)) return AKey;
  // Linear search over a few dozen rows. A code listed twice would map to its first row's number.
  for (const TKeyPair& Pair : KeyTable)
    if (Pair.From == AKey) return Pair.To;
  return Keys::Unknown;
}

// Clears every bit outside the seven named masks. The bits that remain are passed through
// unchanged.
std::uint16_t TranslateModifiers(std::uint16_t AModifiers) {
  return static_cast<std::uint16_t>(AModifiers & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI | KMOD_NUM |
                                                  KMOD_CAPS | KMOD_MODE));
}

TMouseAction MouseButtonAction(std::uint8_t AButton, bool ADown) {
  // The middle button and any extra buttons become maOther.
  if (AButton == SDL_BUTTON_LEFT) return ADown ? maLeftDown : maLeftUp;
  if (AButton == SDL_BUTTON_RIGHT) return ADown ? maRightDown : maRightUp;
  return maOther;
}

TMouseAction MouseWheelAction(std::int32_t AWheelY, bool AFlipped) {
  const std::int32_t Y = AFlipped ? -AWheelY : AWheelY;
  // A zero delta falls through to maWheelDown. For example, AWheelY = 1 on a flipped wheel gives Y
  // = -1, which is maWheelDown.
  return Y > 0 ? maWheelUp : maWheelDown;
}

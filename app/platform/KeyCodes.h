#pragma once
// The game's own key numbers (the classic SDL 1.x key symbols) and the translation of
// SDL2 key codes and mouse events into them.
#include <cstdint>

#include <SDL2/SDL_keycode.h>

namespace Keys {
inline constexpr int Unknown = 0, Backspace = 8, Tab = 9, Return = 13, Pause = 19, Escape = 27, Space = 32,
                     Delete = 127;
inline constexpr int KP0 = 256, KP9 = 265, KPPeriod = 266, KPDivide = 267, KPMultiply = 268, KPMinus = 269,
                     KPPlus = 270, KPEnter = 271, KPEquals = 272;
inline constexpr int Up = 273, Down = 274, Right = 275, Left = 276, Insert = 277, Home = 278, End = 279,
                     PageUp = 280, PageDown = 281;
inline constexpr int F1 = 282, F15 = 296;
// Modifier masks: either Shift, either Ctrl, either Alt, the left Alt alone.
inline constexpr std::uint16_t ShiftBits = 0x0003, CtrlBits = 0x00C0, AltBits = 0x0300, LeftAltBit = 0x0100;
inline constexpr int NumLock = 300, CapsLock = 301, ScrollLock = 302, RShift = 303, LShift = 304, RCtrl = 305,
                     LCtrl = 306, RAlt = 307, LAlt = 308, RMeta = 309, LMeta = 310, LSuper = 311, RSuper = 312,
                     Mode = 313, Help = 315, Print = 316, SysReq = 317, Menu = 319, Power = 320, Undo = 322;
}  // namespace Keys

// The game's key number of an SDL2 key code; 0 for keys it has no number for. Print Screen
// becomes the system-request key, which the game takes as the screenshot request.
int TranslateKey(SDL_Keycode AKey);

// The modifier bits of SDL2 and of the game's numbering agree; Scroll Lock has no bit.
std::uint16_t TranslateModifiers(std::uint16_t AModifiers);

// Mouse actions as screens receive them.
enum TMouseAction : int {
  maMove = 0, maLeftDown = 1, maRightDown = 2, maLeftUp = 3, maRightUp = 4, maWheelUp = 5, maWheelDown = 6,
  maOther = 255
};
TMouseAction MouseButtonAction(std::uint8_t AButton, bool ADown);
// Positive AWheelY (after undoing a flipped wheel) is "wheel up".
TMouseAction MouseWheelAction(std::int32_t AWheelY, bool AFlipped);

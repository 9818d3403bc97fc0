#pragma once
// The keys the score and top-five screens share.
#include "app/platform/KeyCodes.h"

enum class TResultKey { Other, Continue, Quit };

// Backspace, Return, Escape and keypad Enter go on; F4 asks to quit (with left Alt).
inline TResultKey ResultKey(int AKey) {
  switch (AKey) {
    case Keys::Backspace:
    case Keys::Return:
    case Keys::Escape:
    case Keys::KPEnter:
      return TResultKey::Continue;
    case Keys::F1 + 3:
      return TResultKey::Quit;
    default:
      return TResultKey::Other;
  }
}

// Left Alt held: the program ends.
inline bool LeftAltHeld(unsigned AModifiers) { return (AModifiers & 0x0100) != 0; }

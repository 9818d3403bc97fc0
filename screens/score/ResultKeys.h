#pragma once
// The keys the score and top-five screens share.
#include "app/platform/KeyCodes.h"

enum class TResultKey { Other, Continue, Quit };

// Backspace, Return, Escape and keypad Enter go on; F4 asks to quit (with Alt: AltHeld).
inline TResultKey ResultKey(int AKey) {
  switch (AKey) {
    case Keys::Backspace:
    case Keys::Return:
    case Keys::Escape:
    case Keys::KPEnter:
      return TResultKey::Continue;
    case Keys::F4:
      return TResultKey::Quit;
    default:
      return TResultKey::Other;
  }
}


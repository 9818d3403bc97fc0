#pragma once
// What the sing elements read from the display: the monitor being drawn and its horizontal
// shift (0 and 0 while there is no display, as in tests without one).
#include "ui/display/Display.h"

inline int DisplayScreenCur() { return Display ? Display->ScreenCur : 0; }
inline float DisplayScreenX() { return Display ? static_cast<float>(Display->ScreenX) : 0.0f; }

#pragma once
// The game's message boxes: SDL's simple message box where a display exists,
// standard error on headless drivers (offscreen, dummy), where a box would have
// no screen to appear on or would wait for a click nobody can make.
#include <string>

void SdlMessageSink(const std::string& AText, const std::string& ATitle);
// True when the current (or requested) SDL video driver can show a window.
bool SdlCanShowMessageBox();

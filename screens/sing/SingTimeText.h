#pragma once
// The sing screen's time text and time bar: pure, so tests need no window.
#include <string>

// "-" and the remaining time ATotal - ANow in whole seconds as minutes ":" seconds, both with two
// digits ("-03:07"). A negative or unknown remainder shows as "-00:00".
std::string RemainingTimeText(double ATotal, double ANow);
// The played part of the song, 0..1; 0 for a song of no length.
float TimeBarFraction(double ANow, double ATotal);

/*
 * Builds the debug overlay as a list of positioned text lines. Each level adds rows below the ones
 * before it: level 1 the frame rate, level 2 the mode, texture format and memory, and level 3 the
 * song position. Numbers are formatted here, so the screen only prints them.
 */
#include "ui/screen/DebugOverlay.h"

#include <cmath>
#include <charconv>

namespace {
std::string Whole(double AValue) {
  // Rounds to the nearest whole number. NaN and infinities print as "0", so only finite values
  // reach the cast to long long.
  return std::isfinite(AValue) ? std::to_string(static_cast<long long>(std::nearbyint(AValue))) : "0";
}
}  // namespace

std::vector<TDebugLine> DebugOverlayLines(int ALevel, const TDebugFigures& F) {
  std::vector<TDebugLine> L;
  if (ALevel >= 1) {
    L.push_back({0, 0, "FPS:", false});
    L.push_back({70, 0, Whole(F.FpsAverage), true});
    L.push_back({80, 0, "(min: " + Whole(F.FpsMin) + " max: " + Whole(F.FpsMax) + ")", false});
  }
  if (ALevel >= 2) {
    static const char* const Formats[] = {"RGB", "BGR", "RGBA", "BGRA"};
    L.push_back({0, 20, "Sing mod:", false});
    L.push_back({80, 20, F.SingMod, false});
    L.push_back({0, 40, "Video texture format:", false});
    // A format outside 0..3 shows as the first name, so 7 shows "RGB".
    L.push_back({160, 40, Formats[F.TextureFormat >= 0 && F.TextureFormat < 4 ? F.TextureFormat : 0], false});
    L.push_back({0, 60, "System memory usage:", false});
    // Shifting right by 10 gives whole kibibytes, so 5000 bytes shows "4 KB".
    L.push_back({250, 60, std::to_string(F.MemoryBytes >> 10) + " KB", true});
  }
  if (ALevel >= 3) {
    char Buffer[48];
    // Fixed notation with two decimals, so 3.5 becomes "3.50". A non-finite time prints as 0.00.
    const auto End = std::to_chars(Buffer, Buffer + sizeof Buffer, std::isfinite(F.CurrentTime) ? F.CurrentTime : 0.0,
                                   std::chars_format::fixed, 2);
    const std::string Time(Buffer, End.ptr);
    L.push_back({0, 80, "Current time:", false});
    L.push_back({100, 80, Time, false});
    L.push_back({0, 100, "Current beat:", false});
    L.push_back({130, 100, std::to_string(F.CurrentBeat), true});
    L.push_back({0, 120, "Current sentence:", false});
    // With no sentence (-1), the label is shown without a value.
    if (F.CurrentSentence >= 0) L.push_back({160, 120, std::to_string(F.CurrentSentence), true});
    L.push_back({0, 140, "Highest player sentence:", false});
    if (F.Players == 0)
      L.push_back({185, 140, "no players", false});
    else
      L.push_back({220, 140, std::to_string(F.FirstPlayerSentences - 1), true});
  }
  return L;
}

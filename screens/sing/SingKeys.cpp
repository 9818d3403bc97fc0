/*
 * Maps a key and its modifiers to a sing-screen action. Keys that need no modifier are checked
 * first; the note modifier, debug and oscilloscope keys count only with Ctrl held.
 */
#include "screens/sing/SingKeys.h"

#include "app/platform/KeyCodes.h"

namespace {
using Keys::CtrlBits;
using Keys::LeftAltBit;
constexpr int DigitModes[10] = {0, 256, 512, 1024, 1500, 2000, 2500, 3000, 3500, 4000};
constexpr int FunctionModes[8] = {1, 2, 32, 64, 8, 4, 6, 7};  // F5 .. F12
}  // namespace

TSingKey SingKey(int AKey, std::uint16_t AModifiers, bool AJukebox) {
  const bool Ctrl = (AModifiers & CtrlBits) != 0;
  const bool Alt = (AModifiers & LeftAltBit) != 0;
  if (AKey == Keys::Backspace || AKey == Keys::Escape) return {skLeave};
  if (AKey == Keys::Space || AKey == 'p') return {skPause};
  // F1 + 3 is F4, so Alt+F4 closes the program.
  if (AKey == Keys::F1 + 3 && Alt) return {skClose};
  if (AKey == Keys::Right) return {AJukebox ? skNextSong : skNone};
  if (AKey == Keys::Left) return {AJukebox ? skPrevSong : skNone};
  if (!Ctrl) return {};
  if (AKey >= '0' && AKey <= '9') return {skNoteMod, DigitModes[AKey - '0']};
  // F5 to F12 index FunctionModes from 0, so Ctrl+F5 sets mode 1 and Ctrl+F12 sets mode 7.
  if (AKey >= Keys::F1 + 4 && AKey <= Keys::F1 + 11) return {skNoteMod, FunctionModes[AKey - (Keys::F1 + 4)]};
  if (AKey == 'm') return {skNoteModNext};
  if (AKey == 'd') return {skDebug};
  if (AKey == 'o') return {skOscilloscope};
  return {};
}

/*
 * Turns a pitch in semitones into a note name in the chosen naming scheme. The pitch is rounded to
 * the nearest semitone and taken modulo 12.
 */
#include "screens/sing/Solmization.h"

#include <array>
#include <cmath>

std::string SolmizationSyllable(float ATone, int AMode) {
  static const std::array<const char*, 12> Euro = {"do",  "do#", "re",   "re#", "mi",  "fa",
                                                   "fa#", "sol", "sol#", "la",  "la#", "si"};
  static const std::array<const char*, 12> Japanese = {"do",  "do#", "re",  "re#", "mi",  "fa",
                                                       "fa#", "so",  "so#", "ra",  "ra#", "shi"};
  static const std::array<const char*, 12> American = {"C",  "C#", "D",  "D#", "E",  "F",
                                                       "F#", "G",  "G#", "A",  "A#", "B"};
  const std::array<const char*, 12>* Names = AMode == smEuro       ? &Euro
                                             : AMode == smJapanese ? &Japanese
                                             : AMode == smAmerican ? &American
                                                                   : nullptr;
  // A non-finite tone or an unknown mode gives an empty string rather than an index.
  if (!Names || !std::isfinite(ATone)) return {};
  const long long Semitone = std::llround(ATone);
  // The double modulo keeps negative tones within 0..11. Tone -1 gives (-1 % 12 + 12) % 12 = 11,
  // which is "si" in Euro.
  return (*Names)[static_cast<std::size_t>(((Semitone % 12) + 12) % 12)];
}

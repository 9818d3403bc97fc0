/*
 * Provides the melody helpers: the beat after the last note, equal-tempered tone frequencies, and
 * grouping notes into breath phrases.
 */
#include "assetgen/songsynth/Melody.h"

#include <algorithm>
#include <cmath>

namespace cantovo::songsynth {

int TMelody::LastBeat() const {
  int Last = 0;
  for (const TMelodyNote& Note : Notes) Last = std::max(Last, Note.BeatStart + Note.BeatLength);
  return Last;
}

// 261.6255653 Hz is middle C. For example, tone 9 gives 440 Hz and tone 12 gives 523.25 Hz.
double ToneFrequency(double ATone) { return 261.6255653 * std::pow(2.0, ATone / 12.0); }

std::vector<TPhrase> SplitPhrases(const TMelody& AMelody) {
  std::vector<TPhrase> Phrases;
  const auto& Notes = AMelody.Notes;
  for (std::size_t i = 0; i < Notes.size(); ++i) {
    if (Notes[i].BeatLength <= 0) continue;
    bool Joins = false;
    if (!Phrases.empty()) {
      const TMelodyNote& Prev = Notes[Phrases.back().First + Phrases.back().Count - 1];
      // A note joins only on the same line, starting exactly at the previous note's end, and
      // directly after it by index. A skipped zero-length note in between therefore starts a new
      // phrase.
      Joins = Prev.Line == Notes[i].Line && Prev.BeatStart + Prev.BeatLength == Notes[i].BeatStart &&
              Phrases.back().First + Phrases.back().Count == i;
    }
    if (Joins)
      ++Phrases.back().Count;
    else
      Phrases.push_back({i, 1});
  }
  return Phrases;
}

}  // namespace cantovo::songsynth

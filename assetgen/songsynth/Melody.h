#pragma once
// The notes of one song reduced to what the synthesizers need: beats on the
// song's grid plus the tempo that turns them into music time.
#include <string>
#include <vector>

namespace cantovo::songsynth {

struct TMelodyNote {
  int BeatStart = 0;
  int BeatLength = 0;
  int Tone = 0;          // semitones, 0 = middle C
  char Kind = ':';       // ':' normal, '*' golden (rap too), 'F' freestyle
  std::string Text;
  int Line = 0;          // index of the lyric line
};

struct TMelody {
  double BPM = 0;        // stored tempo: grid beats per minute
  double GapMs = 0;      // music time of beat 0
  std::vector<TMelodyNote> Notes;  // in line order, file order within a line

  double BeatSeconds() const { return 60.0 / BPM; }
  double TimeOfBeat(double ABeat) const { return GapMs / 1000.0 + ABeat * 60.0 / BPM; }
  double BeatOfTime(double ASeconds) const { return (ASeconds - GapMs / 1000.0) * BPM / 60.0; }
  int LastBeat() const;  // first beat after the last note
};

// Frequency in Hz of a tone in semitones above middle C (may be fractional).
double ToneFrequency(double ATone);

// Runs of notes within a line that follow each other without a rest: one breath each.
struct TPhrase {
  std::size_t First = 0;
  std::size_t Count = 0;
};
std::vector<TPhrase> SplitPhrases(const TMelody& AMelody);

// Loads a song file through the game's own song reader. Returns false and
// fills AError when the file is no song, has no usable tempo or no part APart.
// APart is the singing part (0 the first, 1 a duet's second); AllParts merges
// every part's notes in beat order, as the music plays them all.
inline constexpr int AllParts = -1;
bool LoadMelody(const std::string& AFileName, TMelody& AMelody, std::string& AError, int APart = 0);

}  // namespace cantovo::songsynth

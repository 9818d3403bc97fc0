#pragma once
// Backing music for a melody: a lead instrument playing the notes, bass and
// chords chosen bar by bar from the melody, and a drum or click pattern on the beat.
#include <vector>

#include "assetgen/songsynth/Melody.h"
#include "assetgen/songsynth/OggFile.h"

namespace cantovo::songsynth {

struct TArrangement {
  int BeatsPerCount = 4;   // grid beats per counted (musical) beat
  int CountsPerBar = 4;
  int BarAnchorBeat = 0;   // a grid beat on which a bar starts
  int Tonic = 0;           // tone of the key's tonic (any octave)
  bool Drums = true;       // drum kit; otherwise a soft woodblock click
  double TailSeconds = 2.5;  // final chord after the last note
};

// Scale steps of the chords the harmonizer chooses from, relative to the tonic.
struct TChord {
  int Root = 0;  // semitones above the tonic
  bool Minor = false;
};

// Picks one chord per chord span (half a bar in 4/4, else a bar) over the song,
// from the first bar that reaches music time 0. The last span is the tonic.
std::vector<TChord> Harmonize(const TMelody& AMelody, const TArrangement& AArrangement, int AFirstBarBeat,
                              int ASpanBeats, int ASpans);

TStereo RenderMusic(const TMelody& AMelody, const TArrangement& AArrangement);

}  // namespace cantovo::songsynth

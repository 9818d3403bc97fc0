#pragma once
// A synthetic singer: renders a sung voice for a melody, aligned with the
// song's music (sample 0 = music time 0), for testing pitch detection and scoring.
#include <cstdint>
#include <vector>

#include "assetgen/songsynth/Melody.h"

namespace cantovo::songsynth {

constexpr int SampleRate = 44100;

struct TSingerOptions {
  double Semitones = 0;     // added to every note
  int Octave = 0;           // whole octaves added to every note
  double OffsetMs = 0;      // positive: the singer comes late
  double Noise = 0;         // white noise RMS as a fraction of full scale, everywhere
  std::uint64_t Seed = 1;
  double Peak = 0.5;        // loudest voice sample as a fraction of full scale
};

// Mono 16-bit samples up to one second after the last note.
std::vector<std::int16_t> RenderSinger(const TMelody& AMelody, const TSingerOptions& AOptions);

// The vowel a syllable is sung on, as its first two formant frequencies.
struct TVowel {
  double F1 = 500;
  double F2 = 1500;
};
TVowel VowelOfSyllable(const std::string& AText);

}  // namespace cantovo::songsynth

#pragma once
// Voice-like test signals: a fundamental with harmonics shaped by a vowel's
// formants, vibrato, slow drift, breath noise and a chosen loudness. Used by
// the pitch benchmarks and by generators of synthetic singers. Deterministic:
// the same parameters and seed give the same samples.
#include <cstdint>
#include <string>
#include <vector>

enum TVoiceVowel { vvA, vvE, vvI, vvO, vvU };

struct TVoiceParams {
  TVoiceVowel Vowel = vvA;
  double Amplitude = 0.5;      // peak level as a share of full scale (0..1)
  double VibratoRate = 5.5;    // Hz
  double VibratoDepth = 30;    // cents, peak deviation
  double DriftCents = 0;       // slow pitch drift reached at the end of each note
  double BreathNoise = 0.03;   // breath noise level relative to the voice
  double Attack = 0.03;        // seconds of fade in and out at each note's edges
  double SecondHarmonic = 0;   // > 0: the second harmonic this many times as strong as the first (a nasal voice)
  unsigned Seed = 1;
  int SampleRate = 44100;
};

struct TVoiceNote {
  double Start = 0;      // seconds
  double Length = 1;     // seconds
  double Frequency = 0;  // Hz of the written tone (0 = rest)
};

// Frequency of a MIDI note number (69 = A 440 Hz).
double VoiceMidiFrequency(double AMidiNote);
// Parses "a", "e", "i", "o", "u"; false for anything else.
bool ParseVoiceVowel(const std::string& AText, TVoiceVowel& AVowel);

// Renders the notes into ASeconds of mono samples, peak-normalised to
// AParams.Amplitude. The phase runs on across notes, as a voice would.
std::vector<std::int16_t> SynthesizeVoice(const std::vector<TVoiceNote>& ANotes, double ASeconds,
                                          const TVoiceParams& AParams);
// One sustained tone of ASeconds.
std::vector<std::int16_t> SynthesizeVoiceTone(double AFrequency, double ASeconds, const TVoiceParams& AParams);

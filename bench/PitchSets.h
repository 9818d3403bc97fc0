#pragma once
// The sung test sets of the pitch accuracy benchmark: voice-like notes from
// G#1 to C6 in five variants each, sung clean, in 10 dB of room noise, with a
// strong second harmonic (nasal voices) and with breathy onsets. Each gives the
// start of every window that the voice fills.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "audio/synth/VoiceSynth.h"

enum TPitchSet { psClean, psNoise, psNasal, psBreathy, psSetCount };
inline const char* const PitchSetNames[] = {"clean voice-like", "10 dB SNR room noise", "strong second harmonic",
                                            "breathy onsets"};

struct TSungNote {
  std::vector<std::int16_t> Samples;
  std::vector<std::size_t> Windows;  // starts of the 4096-sample windows that count
};

// The variants each note is sung in: vowel, loudness, vibrato, drift, breath.
inline std::vector<TVoiceParams> PitchVariants(int ANote) {
  std::vector<TVoiceParams> Result;
  const double Amplitudes[] = {0.1, 0.35, 0.9};
  const double Vibratos[] = {0, 25, 45};
  const double Drifts[] = {-20, 10, 25};
  const double Breaths[] = {0.01, 0.04, 0.1};
  for (int V = 0; V < 5; ++V) {
    TVoiceParams P;
    P.Vowel = static_cast<TVoiceVowel>((V + ANote) % 5);
    P.Amplitude = Amplitudes[(V + ANote) % 3];
    P.VibratoDepth = Vibratos[V % 3];
    P.VibratoRate = 4.5 + 0.5 * (V % 4);
    P.DriftCents = Drifts[(V + 2 * ANote) % 3];
    P.BreathNoise = Breaths[(2 * V + ANote) % 3];
    P.Seed = static_cast<unsigned>(ANote * 31 + V);
    Result.push_back(P);
  }
  return Result;
}

// Room noise: pink (equal energy per octave, as hum, fans and reverberant
// chatter add up to), from a fixed seed.
inline std::vector<double> PinkNoise(std::size_t ACount, unsigned ASeed) {
  std::mt19937 Random(ASeed);
  std::normal_distribution<double> Gauss(0, 1);
  double B0 = 0, B1 = 0, B2 = 0, B3 = 0, B4 = 0, B5 = 0, B6 = 0;
  std::vector<double> Result(ACount);
  for (double& Out : Result) {
    const double White = Gauss(Random);
    B0 = 0.99886 * B0 + White * 0.0555179;
    B1 = 0.99332 * B1 + White * 0.0750759;
    B2 = 0.96900 * B2 + White * 0.1538520;
    B3 = 0.86650 * B3 + White * 0.3104856;
    B4 = 0.55000 * B4 + White * 0.5329522;
    B5 = -0.7616 * B5 - White * 0.0168980;
    Out = B0 + B1 + B2 + B3 + B4 + B5 + B6 + White * 0.5362;
    B6 = White * 0.115926;
  }
  return Result;
}

inline double Rms(const std::int16_t* ASamples, std::size_t ACount) {
  double Sum = 0;
  for (std::size_t I = 0; I < ACount; ++I) Sum += static_cast<double>(ASamples[I]) * ASamples[I];
  return ACount ? std::sqrt(Sum / ACount) : 0;
}

// Note ANote (MIDI) in variant AParams, prepared for set ASet.
inline TSungNote SingPitchNote(int ANote, TVoiceParams AParams, TPitchSet ASet) {
  constexpr std::size_t Window = 4096, Hop = 2048, Rate = 44100;
  const double Frequency = VoiceMidiFrequency(ANote);
  TSungNote Note;
  if (ASet == psNasal) AParams.SecondHarmonic = 4;  // 12 dB above the fundamental
  if (ASet == psBreathy) {
    // A slow, airy start: breath first, the tone growing out of it. A window
    // counts once its newer half is past the first 100 ms of the note.
    AParams.Attack = 0.15;
    AParams.BreathNoise = std::max(AParams.BreathNoise, 0.15);
    Note.Samples = SynthesizeVoiceTone(Frequency, 0.6, AParams);
    const std::size_t Onset = Rate / 10;
    for (std::size_t Start = 0; Start + Window + Rate * 15 / 100 <= Note.Samples.size(); Start += Hop / 2)
      if (Start + Window / 2 >= Onset) Note.Windows.push_back(Start);
    return Note;
  }
  Note.Samples = SynthesizeVoiceTone(Frequency, 0.6, AParams);
  // Windows inside the held tone, after the onset and before the release.
  for (std::size_t Start = 2048; Start + Window + 2048 <= Note.Samples.size(); Start += Hop)
    Note.Windows.push_back(Start);
  if (ASet == psNoise) {
    const double Voice = Rms(Note.Samples.data() + 2048, Note.Samples.size() - 4096);
    const std::vector<double> Noise = PinkNoise(Note.Samples.size(), AParams.Seed * 7 + 3);
    double NoiseRms = 0;
    for (double N : Noise) NoiseRms += N * N;
    NoiseRms = std::sqrt(NoiseRms / Noise.size());
    const double Gain = NoiseRms > 0 ? Voice / std::pow(10.0, 10.0 / 20) / NoiseRms : 0;
    for (std::size_t I = 0; I < Note.Samples.size(); ++I)
      Note.Samples[I] = static_cast<std::int16_t>(
          std::clamp(std::lround(Note.Samples[I] + Gain * Noise[I]), -32768L, 32767L));
  }
  return Note;
}

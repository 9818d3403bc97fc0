/*
 * Synthesises a sung vowel as 16-bit mono samples. Each note is a sum of harmonics of a drifting,
 * vibrato-modulated pitch, weighted by the vowel's formant envelope, plus breath noise, with
 * raised-cosine fades at both ends. Notes are added into a double buffer, which is scaled at the
 * end so its peak meets Amplitude. One generator seeded from Seed draws the phases and the noise,
 * so equal parameters give equal samples.
 */
#include "audio/synth/VoiceSynth.h"

#include <numbers>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace {


// Frequency and Bandwidth are in Hz; Gain is the peak's height relative to F1.
struct TFormant {
  double Frequency, Bandwidth, Gain;
};

// Typical adult formants (F1..F3) of the five vowels.
const std::array<std::array<TFormant, 3>, 5>& VowelFormants() {
  static const std::array<std::array<TFormant, 3>, 5> Table = {{
      {{{730, 90, 1.0}, {1090, 110, 0.5}, {2440, 160, 0.25}}},  // a
      {{{530, 70, 1.0}, {1840, 110, 0.45}, {2480, 160, 0.3}}},  // e
      {{{270, 60, 1.0}, {2290, 120, 0.35}, {3010, 180, 0.3}}},  // i
      {{{570, 80, 1.0}, {840, 90, 0.6}, {2410, 160, 0.15}}},    // o
      {{{300, 60, 1.0}, {870, 90, 0.4}, {2240, 160, 0.1}}},     // u
  }};
  return Table;
}

// Gain of the vowel's spectral envelope at AFrequency: resonances on a floor,
// with the glottal source's fall of about 6 dB per octave.
double EnvelopeGain(TVoiceVowel AVowel, double AFrequency) {
  // Each formant adds a Lorentzian peak: at Bandwidth/2 from its centre X is 1, so the peak adds
  // half its Gain there.
  double Gain = 0.04;
  for (const TFormant& F : VowelFormants()[AVowel]) {
    const double X = (AFrequency - F.Frequency) / (F.Bandwidth / 2);
    Gain += F.Gain / (1 + X * X);
  }
  // Dividing by the frequency gives the fall of 6 dB per octave; below 100 Hz the divisor is held
  // at 100.
  return Gain * 200 / std::max(AFrequency, 100.0);
}

// Raised-cosine fade over AAttack seconds at both ends: the gain is 0 at time 0, 0.5 at half the
// attack, and 1 from AAttack to ALength - AAttack.
double FadeGain(double ATime, double ALength, double AAttack) {
  if (AAttack <= 0) return 1;
  const double Edge = std::min({ATime, ALength - ATime, AAttack}) / AAttack;
  return Edge >= 1 ? 1 : 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(0.0, Edge));
}

}  // namespace

// Equal temperament from MIDI note 69 at 440 Hz, so note 81 gives 880 Hz.
double VoiceMidiFrequency(double AMidiNote) { return 440.0 * std::pow(2.0, (AMidiNote - 69) / 12); }

// Exact, case-sensitive match; the index is cast straight to TVoiceVowel, so the enum must keep
// the table's order.
bool ParseVoiceVowel(const std::string& AText, TVoiceVowel& AVowel) {
  static const char* const Names[] = {"a", "e", "i", "o", "u"};
  for (int I = 0; I < 5; ++I)
    if (AText == Names[I]) {
      AVowel = static_cast<TVoiceVowel>(I);
      return true;
    }
  return false;
}

std::vector<std::int16_t> SynthesizeVoice(const std::vector<TVoiceNote>& ANotes, double ASeconds,
                                          const TVoiceParams& AParams) {
  const int Rate = AParams.SampleRate > 0 ? AParams.SampleRate : 44100;
  // A negative length gives an empty result.
  const std::size_t Total = static_cast<std::size_t>(std::max(0.0, ASeconds) * Rate);
  std::vector<double> Out(Total, 0.0);
  std::mt19937 Random(AParams.Seed);
  std::normal_distribution<double> Gauss(0, 1);
  std::uniform_real_distribution<double> Uniform(0, 2 * std::numbers::pi);
  const double VibratoPhase = Uniform(Random);
  // Drawn after VibratoPhase; changing the order of the draws changes every output for a given
  // Seed.
  double Phase = Uniform(Random);
  double NoiseLow = 0;  // one-pole low-pass state; breath is the noise above it

  constexpr int Block = 32;  // harmonic gains follow the pitch every 32 samples
  std::vector<double> Gains;
  for (const TVoiceNote& Note : ANotes) {
    if (Note.Frequency <= 0 || Note.Length <= 0) continue;
    const std::size_t First = static_cast<std::size_t>(std::max(0.0, Note.Start) * Rate);
    // Notes reaching past ASeconds are cut off at Total.
    const std::size_t Last = std::min(Total, static_cast<std::size_t>((Note.Start + Note.Length) * Rate));
    for (std::size_t BlockStart = First; BlockStart < Last; BlockStart += Block) {
      const double T0 = (BlockStart - First) / static_cast<double>(Rate);
      // The pitch glides by DriftCents over the note's length: with 100 cents the note ends a
      // semitone up.
      const double Base = Note.Frequency * std::pow(2.0, AParams.DriftCents * (T0 / Note.Length) / 1200);
      // Harmonics stay below 5000 Hz and below 0.45 of the rate, so a 200 Hz note gets 25 of them;
      // at least one always sounds.
      const int Harmonics = std::max(1, static_cast<int>(std::min(5000.0, 0.45 * Rate) / Base));
      Gains.resize(Harmonics);
      for (int H = 1; H <= Harmonics; ++H) Gains[H - 1] = EnvelopeGain(AParams.Vowel, H * Base);
      // SecondHarmonic replaces H2's envelope gain with a ratio of H1's gain.
      if (AParams.SecondHarmonic > 0 && Harmonics >= 2) Gains[1] = AParams.SecondHarmonic * Gains[0];
      for (std::size_t I = BlockStart; I < std::min(Last, BlockStart + Block); ++I) {
        const double T = (I - First) / static_cast<double>(Rate);
        const double Global = I / static_cast<double>(Rate);
        const double Cents = AParams.VibratoDepth * std::sin(2 * std::numbers::pi * AParams.VibratoRate * Global + VibratoPhase);
        const double Frequency = Base * std::pow(2.0, Cents / 1200);
        // Phase carries over from note to note, so consecutive notes join without a phase jump.
        Phase += 2 * std::numbers::pi * Frequency / Rate;
        if (Phase > 2 * std::numbers::pi) Phase -= 2 * std::numbers::pi;
        double Voice = 0;
        for (int H = 1; H <= Harmonics; ++H) Voice += Gains[H - 1] * std::sin(H * Phase);
        const double White = Gauss(Random);
        // Subtracting the low-passed noise from White leaves only its high part.
        NoiseLow += 0.2 * (White - NoiseLow);
        // Breath is stronger at the open phase of each glottal cycle.
        const double Breath = (White - NoiseLow) * (0.6 + 0.4 * std::cos(Phase)) * AParams.BreathNoise * 3;
        Out[I] += (Voice + Breath) * FadeGain(T, Note.Length, AParams.Attack);
      }
    }
  }

  double Peak = 0;
  for (double S : Out) Peak = std::max(Peak, std::abs(S));
  // Normalised by the peak, so Amplitude 0.5 puts the loudest sample at about 16384; when the peak
  // is 0 the output stays silent.
  const double Scale = Peak > 0 ? std::clamp(AParams.Amplitude, 0.0, 1.0) * 32767 / Peak : 0;
  std::vector<std::int16_t> Samples(Total);
  for (std::size_t I = 0; I < Total; ++I)
    Samples[I] = static_cast<std::int16_t>(std::clamp(std::lround(Out[I] * Scale), -32768L, 32767L));
  return Samples;
}

std::vector<std::int16_t> SynthesizeVoiceTone(double AFrequency, double ASeconds, const TVoiceParams& AParams) {
  return SynthesizeVoice({TVoiceNote{0, ASeconds, AFrequency}}, ASeconds, AParams);
}

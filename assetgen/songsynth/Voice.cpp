#include "assetgen/songsynth/Voice.h"

#include <numbers>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "assetgen/songsynth/Random.h"

namespace cantovo::songsynth {
namespace {

constexpr double Attack = 0.05;        // soft onset
constexpr double Lead = 0.04;          // the onset starts a little before the note, as a consonant would
constexpr double Release = 0.05;
constexpr double GlideBefore = 0.03;   // glide between joined notes, mostly before the new note
constexpr double GlideAfter = 0.008;
constexpr int ControlBlock = 32;
constexpr double JitterAmount = 0.005; // relative spread of the cycle length       // harmonic amplitudes are updated every block

// One note of a phrase in seconds of music time, with its sung pitch.
struct TSegment {
  double Start, End, Tone;
  TVowel Vowel;
};

double SmoothStep(double X) {
  X = std::clamp(X, 0.0, 1.0);
  return X * X * (3 - 2 * X);
}

// Resonance curve of one formant.
double Formant(double AFreq, double ACentre, double ABandwidth) {
  const double D = (AFreq - ACentre) / (ABandwidth * 0.5);
  return 1.0 / (1.0 + D * D);
}

double HarmonicAmplitude(double AFreq, const TVowel& AVowel) {
  const double Envelope = 0.12 + Formant(AFreq, AVowel.F1, 110) + 0.6 * Formant(AFreq, AVowel.F2, 160) +
                          0.25 * Formant(AFreq, 2800, 250);
  return Envelope / std::pow(AFreq / 100.0, 0.4);  // the glottal source falls with frequency
}

// Slowly wandering value in about -1..1 (filtered noise), for pitch drift.
class TDrift {
 public:
  explicit TDrift(TRandom& ARandom) : FRandom(ARandom) {}
  double Step() {
    FTarget += 0.02 * FRandom.Symmetric();
    FTarget *= 0.999;
    FValue += 0.01 * (FTarget - FValue);
    return FValue;
  }

 private:
  TRandom& FRandom;
  double FTarget = 0, FValue = 0;
};

// Renders one phrase (notes joined without rests) into AOut.
void RenderPhrase(const std::vector<TSegment>& ASegments, TRandom& ARandom, std::vector<double>& AOut) {
  const double Begin = ASegments.front().Start - Lead;
  const double Finish = ASegments.back().End + Release * 0.5;
  const long First = std::max(0L, std::lround(Begin * SampleRate));
  const long Last = std::lround(Finish * SampleRate);
  if (Last > static_cast<long>(AOut.size())) AOut.resize(static_cast<std::size_t>(Last), 0.0);

  const double VibratoRate = 5.2 + 0.8 * ARandom.Uniform();
  const double VibratoDepth = 0.18 + 0.08 * ARandom.Uniform();  // semitones
  const double Detune = 0.05 * ARandom.Symmetric();
  TDrift Drift(ARandom);
  double Phase = 0, VibratoPhase = ARandom.Uniform() * (2 * std::numbers::pi);
  double Breath = 0, Jitter = 1.0;
  std::size_t Seg = 0;
  std::vector<double> Amp(64, 0.0);
  int Harmonics = 1;

  for (long n = First; n < Last; ++n) {
    const double T = static_cast<double>(n) / SampleRate;
    while (Seg + 1 < ASegments.size() && T >= ASegments[Seg + 1].Start + GlideAfter) ++Seg;
    const TSegment& Cur = ASegments[Seg];
    double Tone = Cur.Tone;
    double F1 = Cur.Vowel.F1, F2 = Cur.Vowel.F2;
    double W = 0;
    if (Seg + 1 < ASegments.size()) {
      const TSegment& Next = ASegments[Seg + 1];
      W = SmoothStep((T - (Next.Start - GlideBefore)) / (GlideBefore + GlideAfter));
      Tone += W * (Next.Tone - Cur.Tone);
      F1 += W * (Next.Vowel.F1 - F1);
      F2 += W * (Next.Vowel.F2 - F2);
    }
    // Vibrato grows in after the start of each held note and fades into a glide.
    const double Held = T - Cur.Start;
    const double VibratoAmount = VibratoDepth * SmoothStep((Held - 0.12) / 0.25) * (1.0 - W);
    VibratoPhase += (2 * std::numbers::pi) * VibratoRate / SampleRate;
    Tone += Detune + 0.1 * Drift.Step() + VibratoAmount * std::sin(VibratoPhase);
    const double F0 = ToneFrequency(Tone);

    if ((n - First) % ControlBlock == 0) {
      Harmonics = std::min<int>(static_cast<int>(Amp.size()), static_cast<int>(5000.0 / F0));
      const TVowel Vowel{F1, F2};
      for (int k = 1; k <= Harmonics; ++k) Amp[static_cast<std::size_t>(k - 1)] = HarmonicAmplitude(k * F0, Vowel);
    }
    Phase += (2 * std::numbers::pi) * F0 * Jitter / SampleRate;
    if (Phase > (2 * std::numbers::pi)) {
      // Each glottal cycle is a little longer or shorter than the last, as in a real voice.
      Phase -= (2 * std::numbers::pi);
      Jitter = 1.0 + JitterAmount * ARandom.Gauss();
    }
    // sin(k*phase) by the Chebyshev recurrence: one sine and one cosine per sample.
    const double C2 = 2.0 * std::cos(Phase);
    double SPrev = 0, SCur = std::sin(Phase), Sum = 0;
    for (int k = 1; k <= Harmonics; ++k) {
      Sum += Amp[static_cast<std::size_t>(k - 1)] * SCur;
      const double SNext = C2 * SCur - SPrev;
      SPrev = SCur;
      SCur = SNext;
    }
    // Aspiration: a little filtered noise rides on the voice.
    Breath += 0.3 * (ARandom.Symmetric() - Breath);
    const double Env = SmoothStep((T - Begin) / Attack) * SmoothStep((Finish - T) / Release);
    const double Shimmer = 1.0 + 0.03 * std::sin((2 * std::numbers::pi) * 3.1 * T);
    AOut[static_cast<std::size_t>(n)] += Env * (Sum * Shimmer + 0.04 * Breath);
  }
}

// A quiet intake of breath before a phrase, well below any loudness threshold.
void RenderInhale(double AOnset, TRandom& ARandom, double AScale, std::vector<double>& AOut) {
  const double Begin = AOnset - 0.32, Length = 0.22;
  if (Begin < 0) return;
  const long First = std::lround(Begin * SampleRate), Count = std::lround(Length * SampleRate);
  double Low = 0;
  for (long i = 0; i < Count; ++i) {
    const std::size_t n = static_cast<std::size_t>(First + i);
    if (n >= AOut.size()) break;
    const double X = static_cast<double>(i) / Count;
    Low += 0.2 * (ARandom.Symmetric() - Low);
    AOut[n] += AScale * std::sin(3.14159265 * X) * (ARandom.Symmetric() - Low);
  }
}

}  // namespace

TVowel VowelOfSyllable(const std::string& AText) {
  // The last vowel letter of the syllable stands for the sung vowel.
  for (auto It = AText.rbegin(); It != AText.rend(); ++It) {
    switch (std::tolower(static_cast<unsigned char>(*It))) {
      case 'a': return {750, 1200};
      case 'e': return {480, 1850};
      case 'i': case 'y': return {320, 2250};
      case 'o': return {520, 900};
      case 'u': return {350, 850};
      default: break;
    }
  }
  return {};
}

std::vector<std::int16_t> RenderSinger(const TMelody& AMelody, const TSingerOptions& AOptions) {
  TRandom Random(AOptions.Seed);
  const double Shift = AOptions.Semitones + 12.0 * AOptions.Octave;
  const double Offset = AOptions.OffsetMs / 1000.0;
  const double EndTime = std::max(0.0, AMelody.TimeOfBeat(AMelody.LastBeat()) + Offset) + 1.0;
  std::vector<double> Voice(static_cast<std::size_t>(EndTime * SampleRate), 0.0);

  for (const TPhrase& Phrase : SplitPhrases(AMelody)) {
    std::vector<TSegment> Segments;
    TVowel Previous;
    for (std::size_t i = Phrase.First; i < Phrase.First + Phrase.Count; ++i) {
      const TMelodyNote& Note = AMelody.Notes[i];
      // A melisma mark keeps the vowel of the syllable before it.
      const TVowel Vowel = Note.Text.find_first_not_of(" ~") == std::string::npos ? Previous : VowelOfSyllable(Note.Text);
      Previous = Vowel;
      Segments.push_back({AMelody.TimeOfBeat(Note.BeatStart) + Offset,
                          AMelody.TimeOfBeat(Note.BeatStart + Note.BeatLength) + Offset, Note.Tone + Shift, Vowel});
    }
    if (Segments.back().End <= 0) continue;
    RenderPhrase(Segments, Random, Voice);
  }
  double Max = 0;
  for (double S : Voice) Max = std::max(Max, std::fabs(S));
  const double Scale = Max > 0 ? AOptions.Peak * 32767.0 / Max : 0.0;
  for (double& S : Voice) S *= Scale;
  for (const TPhrase& Phrase : SplitPhrases(AMelody))
    RenderInhale(AMelody.TimeOfBeat(AMelody.Notes[Phrase.First].BeatStart) + Offset, Random, 300.0, Voice);

  std::vector<std::int16_t> Out(Voice.size());
  const double NoiseAmp = AOptions.Noise * 32767.0;
  for (std::size_t n = 0; n < Voice.size(); ++n) {
    const double S = Voice[n] + (NoiseAmp > 0 ? NoiseAmp * Random.Gauss() : 0.0);
    Out[n] = static_cast<std::int16_t>(std::lround(std::clamp(S, -32768.0, 32767.0)));
  }
  return Out;
}

}  // namespace cantovo::songsynth

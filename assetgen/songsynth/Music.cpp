/*
 * Renders a stereo backing track for a melody: a lead an octave up, bass, chord keys and drums,
 * summed into float buffers, then faded and normalised. RenderMusic sizes the buffers from the bar
 * grid and asks Harmonize for one chord per span. It then walks each count, adding notes through
 * AddTone and AddDrum, which both write through Mix. Tones are semitones from middle C turned into
 * Hz by ToneFrequency. One TRandom seeded with 7 feeds all drum noise in a fixed order.
 */
#include "assetgen/songsynth/Music.h"

#include <numbers>
#include <algorithm>
#include <array>
#include <cmath>

#include "assetgen/songsynth/Random.h"
#include "assetgen/songsynth/Voice.h"

namespace cantovo::songsynth {
namespace {


// Adding 12 after % folds negatives into 0..11, so Mod12(-1) is 11.
int Mod12(int AValue) { return ((AValue % 12) + 12) % 12; }

std::array<int, 3> ChordTones(const TChord& AChord) {
  // Returns root, third (3 or 4 semitones up) and fifth relative to the tonic, without reducing
  // them mod 12.
  return {AChord.Root, AChord.Root + (AChord.Minor ? 3 : 4), AChord.Root + 7};
}

// Adds a sample to both channels with a constant-power pan (-1 left .. 1 right).
void Mix(TStereo& AOut, long AIndex, double AValue, double APan) {
  // Samples before the buffer start or past its end are dropped. Notes may therefore begin before
  // time 0 or ring past the end.
  if (AIndex < 0 || AIndex >= static_cast<long>(AOut.Left.size())) return;
  // Pan -1 maps to angle 0 (left only), 0 to 45 degrees (about 0.707 on each side) and 1 to 90
  // degrees (right only). The sum of the squared gains stays 1.
  const double Angle = (APan + 1.0) * 0.25 * 3.141592653589793;
  AOut.Left[static_cast<std::size_t>(AIndex)] += static_cast<float>(AValue * std::cos(Angle));
  AOut.Right[static_cast<std::size_t>(AIndex)] += static_cast<float>(AValue * std::sin(Angle));
}

enum class TVoiceKind { Lead, Keys, Bass };

// One pitched note of an instrument: additive partials under an envelope.
void AddTone(TStereo& AOut, double AStart, double ADuration, double AFreq, TVoiceKind AKind, double AGain, double APan) {
  const long First = std::lround(AStart * SampleRate);
  // Every note rings on past ADuration: 0.08 s for the lead, 0.25 s for keys and bass.
  const double Tail = AKind == TVoiceKind::Lead ? 0.08 : 0.25;
  const long Count = std::lround((ADuration + Tail) * SampleRate);
  double LeadPhase = 0;
  for (long i = 0; i < Count; ++i) {
    const double T = static_cast<double>(i) / SampleRate;
    double Env, Wave;
    const double Ph = (2 * std::numbers::pi) * AFreq * T;
    switch (AKind) {
      case TVoiceKind::Lead: {
        // A slight vibrato, integrated into the phase so the pitch stays centred on the note.
        LeadPhase += (2 * std::numbers::pi) * AFreq * (1.0 + 0.004 * std::sin((2 * std::numbers::pi) * 5.0 * T) * std::min(1.0, T / 0.3)) / SampleRate;
        const double P = LeadPhase;
        Wave = std::sin(P) + 0.35 * std::sin(2 * P) + 0.18 * std::sin(3 * P) + 0.06 * std::sin(4 * P);
        // The lead has a 20 ms attack, then sags to 0.85 over 0.4 s while held. After ADuration it
        // falls from 0.85 with a 30 ms time constant.
        Env = std::min(1.0, T / 0.02) * (T < ADuration ? 1.0 - 0.15 * std::min(1.0, T / 0.4) : 0.85 * std::exp(-(T - ADuration) / 0.03));
        break;
      }
      case TVoiceKind::Keys:
        Wave = std::sin(Ph) + 0.5 * std::exp(-T / 0.3) * std::sin(2 * Ph) + 0.2 * std::exp(-T / 0.15) * std::sin(3 * Ph);
        // Keys and bass decay even while held (0.6 s and 0.9 s time constants) and die faster
        // after ADuration.
        Env = std::min(1.0, T / 0.005) * std::exp(-T / 0.6) * (T < ADuration ? 1.0 : std::exp(-(T - ADuration) / 0.06));
        break;
      case TVoiceKind::Bass:
        Wave = std::sin(Ph) + 0.3 * std::sin(2 * Ph);
        Env = std::min(1.0, T / 0.008) * std::exp(-T / 0.9) * (T < ADuration ? 1.0 : std::exp(-(T - ADuration) / 0.05));
        break;
    }
    Mix(AOut, First + i, AGain * Env * Wave, APan);
  }
}

enum class TDrum { Kick, Snare, Hat, Block };

void AddDrum(TStereo& AOut, double AStart, TDrum AKind, double AGain, TRandom& ARandom) {
  const long First = std::lround(AStart * SampleRate);
  // Every hit lasts 0.25 s and draws one noise value per sample, even for kick and block. Each hit
  // therefore advances the random stream by the same amount.
  const long Count = std::lround(0.25 * SampleRate);
  double Phase = 0, Low = 0, Prev = 0;
  for (long i = 0; i < Count; ++i) {
    const double T = static_cast<double>(i) / SampleRate;
    const double Noise = ARandom.Symmetric();
    double V = 0, Pan = 0;
    switch (AKind) {
      case TDrum::Kick:
        // The kick's pitch sweeps from 140 Hz down toward 50 Hz with a 30 ms time constant.
        Phase += (2 * std::numbers::pi) * (50.0 + 90.0 * std::exp(-T / 0.03)) / SampleRate;
        V = std::sin(Phase) * std::exp(-T / 0.12);
        break;
      case TDrum::Snare:
        Low += 0.5 * (Noise - Low);
        V = (0.7 * Low * std::exp(-T / 0.07) + 0.4 * std::sin((2 * std::numbers::pi) * 190 * T) * std::exp(-T / 0.05));
        Pan = 0.1;
        break;
      case TDrum::Hat:
        V = (Noise - Prev) * 0.5 * std::exp(-T / 0.018);  // differenced noise: bright
        Pan = 0.35;
        break;
      case TDrum::Block:
        V = std::sin((2 * std::numbers::pi) * 1250 * T) * std::exp(-T / 0.02) + 0.4 * std::sin((2 * std::numbers::pi) * 2600 * T) * std::exp(-T / 0.01);
        Pan = -0.2;
        break;
    }
    Prev = Noise;
    Mix(AOut, First + i, AGain * V, Pan);
  }
}

// Nearest tone of a pitch class within [ALow, ALow + 11].
int Place(int APitchClass, int ALow) { return ALow + Mod12(APitchClass - ALow); }

}  // namespace

std::vector<TChord> Harmonize(const TMelody& AMelody, const TArrangement& AArrangement, int AFirstBarBeat,
                              int ASpanBeats, int ASpans) {
  // The candidates are I, V, IV, vi and ii relative to the tonic. Preference gives the earlier
  // ones a small head start.
  static const std::array<TChord, 5> Candidates = {{{0, false}, {7, false}, {5, false}, {9, true}, {2, true}}};
  static const std::array<double, 5> Preference = {0.6, 0.4, 0.3, 0.1, 0.05};
  const int FirstNote = AMelody.Notes.empty() ? 0 : AMelody.Notes.front().BeatStart;
  const int LastNote = AMelody.LastBeat();
  std::vector<TChord> Chords;
  for (int s = 0; s < ASpans; ++s) {
    const int Begin = AFirstBarBeat + s * ASpanBeats, End = Begin + ASpanBeats;
    std::size_t Best = 0;
    if (End <= FirstNote) {
      // Introduction: tonic, turning to the dominant just before the voice comes in.
      Best = End > FirstNote - ASpanBeats ? 1 : 0;
    } else if (Begin < LastNote) {
      double BestScore = -1;
      for (std::size_t c = 0; c < Candidates.size(); ++c) {
        const auto Tones = ChordTones(Candidates[c]);
        double Score = Preference[c];
        for (const TMelodyNote& Note : AMelody.Notes) {
          const int Overlap = std::min(End, Note.BeatStart + Note.BeatLength) - std::max(Begin, Note.BeatStart);
          if (Overlap <= 0) continue;
          const int Pc = Mod12(Note.Tone - AArrangement.Tonic);
          const bool InChord = std::any_of(Tones.begin(), Tones.end(), [&](int T) { return Mod12(T) == Pc; });
          // A note starting on the span's first beat weighs double. Each chord tone adds its
          // weight and each clash subtracts 0.3 of it. A 4-beat note starting at Begin adds 8 if
          // it fits the chord, or subtracts 2.4 if not.
          const double Weight = Overlap * (Note.BeatStart == Begin ? 2.0 : 1.0);
          Score += InChord ? Weight : -0.3 * Weight;
        }
        // Strict > keeps the earlier candidate on a tie. If every score stays at -1 or below, the
        // tonic remains.
        if (Score > BestScore) BestScore = Score, Best = c;
      }
    }
    Chords.push_back(Candidates[Best]);
  }
  // End on the tonic: the span holding the last note and everything after it.
  for (int s = 0; s < ASpans; ++s)
    if (AFirstBarBeat + (s + 1) * ASpanBeats >= LastNote) Chords[static_cast<std::size_t>(s)] = Candidates[0];
  return Chords;
}

TStereo RenderMusic(const TMelody& AMelody, const TArrangement& AArr) {
  const int BarBeats = AArr.BeatsPerCount * AArr.CountsPerBar;
  const double BeatSec = AMelody.BeatSeconds();
  // Bars from the one sounding at music time 0 up to the bar after the last note.
  const double ZeroBeat = AMelody.BeatOfTime(0.0);
  // floor rounds toward minus infinity, so FirstBar is the bar line at or before ZeroBeat even
  // before the anchor. With anchor 0, 8 beats per bar and ZeroBeat -3, FirstBar is -8.
  int FirstBar = AArr.BarAnchorBeat + static_cast<int>(std::floor((ZeroBeat - AArr.BarAnchorBeat) / BarBeats)) * BarBeats;
  const int LastNote = AMelody.LastBeat();
  // EndBar is the first bar line at or after the last note end.
  const int EndBar = AArr.BarAnchorBeat +
                     static_cast<int>(std::ceil(static_cast<double>(LastNote - AArr.BarAnchorBeat) / BarBeats)) * BarBeats;
  const double EndTime = AMelody.TimeOfBeat(EndBar) + AArr.TailSeconds;
  TStereo Out;
  Out.Left.assign(static_cast<std::size_t>(EndTime * SampleRate), 0.0f);
  Out.Right = Out.Left;
  TRandom Random(7);

  // Lead: the melody an octave up, so it sits above the singer.
  for (const TMelodyNote& Note : AMelody.Notes) {
    // Freestyle and zero-length notes get no lead. Golden notes play slightly louder.
    if (Note.Kind == 'F' || Note.BeatLength <= 0) continue;
    const double Gain = Note.Kind == '*' ? 0.2 : 0.17;
    AddTone(Out, AMelody.TimeOfBeat(Note.BeatStart), Note.BeatLength * BeatSec * 0.95, ToneFrequency(Note.Tone + 12),
            TVoiceKind::Lead, Gain, 0.15);
  }

  // Four counts per bar give two chord spans per bar; any other metre gives one per bar.
  const int SpanBeats = AArr.CountsPerBar == 4 ? BarBeats / 2 : BarBeats;
  // The extra span starts at EndBar. As the final span, it sounds one chord through the tail.
  const int Spans = (EndBar - FirstBar) / SpanBeats + 1;
  const std::vector<TChord> Chords = Harmonize(AMelody, AArr, FirstBar, SpanBeats, Spans);
  const int TonicPc = Mod12(AArr.Tonic);
  const int CountsPerSpan = SpanBeats / AArr.BeatsPerCount;
  for (int s = 0; s < Spans; ++s) {
    const TChord& Chord = Chords[static_cast<std::size_t>(s)];
    const int SpanStart = FirstBar + s * SpanBeats;
    const bool Final = SpanStart >= EndBar;
    const auto Tones = ChordTones(Chord);
    // With tonic 0 and chord root 7, Place(7, -20) gives -17, which is G2.
    const int Root = Place(TonicPc + Chord.Root, -20);  // bass between E2 and D#3
    for (int c = 0; c < (Final ? 1 : CountsPerSpan); ++c) {
      const double T = AMelody.TimeOfBeat(SpanStart + c * AArr.BeatsPerCount);
      // Counts starting more than 0.3 s before music time 0 are skipped entirely.
      if (T + 0.3 < 0) continue;
      const double CountSec = Final ? AArr.TailSeconds - 0.3 : AArr.BeatsPerCount * BeatSec;
      // The count number is taken relative to the bar anchor. InBar then wraps negative counts
      // into 0..CountsPerBar-1.
      const int Count = (SpanStart - AArr.BarAnchorBeat) / AArr.BeatsPerCount + c;
      const int InBar = ((Count % AArr.CountsPerBar) + AArr.CountsPerBar) % AArr.CountsPerBar;
      // Bass on the strong counts: the root on each chord, the fifth on the second count of 2/4.
      if (InBar == 0) AddTone(Out, T, CountSec * (AArr.CountsPerBar == 3 ? 2.5 : 1.0), ToneFrequency(Root), TVoiceKind::Bass, 0.32, -0.05);
      else if (InBar == 2 && AArr.CountsPerBar == 4) AddTone(Out, T, CountSec, ToneFrequency(Root), TVoiceKind::Bass, 0.28, -0.05);
      else if (InBar == 1 && AArr.CountsPerBar == 2) AddTone(Out, T, CountSec, ToneFrequency(Root + 7), TVoiceKind::Bass, 0.26, -0.05);
      // Chord: lighter off the downbeat.
      const double KeysGain = InBar == 0 ? 0.07 : 0.05;
      for (int Tone : Tones)
        AddTone(Out, T, CountSec * 0.9, ToneFrequency(Place(TonicPc + Tone, -7)), TVoiceKind::Keys, KeysGain, -0.3);
      if (Final) continue;
      // Rhythm.
      if (AArr.Drums) {
        // The kick plays on count 0 (and count 2 in four), the snare on the other counts. A hi-hat
        // plays on every count, and a softer one half a count later.
        if (InBar == 0 || (InBar == 2 && AArr.CountsPerBar == 4)) AddDrum(Out, T, TDrum::Kick, 0.5, Random);
        else AddDrum(Out, T, TDrum::Snare, 0.25, Random);
        AddDrum(Out, T, TDrum::Hat, 0.12, Random);
        AddDrum(Out, T + 0.5 * AArr.BeatsPerCount * BeatSec, TDrum::Hat, 0.08, Random);
      } else {
        // Without drums, a soft kick marks the downbeat and a wood-block tick marks the other
        // counts.
        AddDrum(Out, T, InBar == 0 ? TDrum::Kick : TDrum::Block, InBar == 0 ? 0.3 : 0.07, Random);
      }
    }
  }
  // Gentle fade over the tail, then scale to a safe peak.
  const long FadeStart = std::lround((EndTime - 1.0) * SampleRate);
  float Max = 0;
  for (std::size_t n = 0; n < Out.Left.size(); ++n) {
    if (static_cast<long>(n) > FadeStart) {
      // The factor falls linearly from 1 to 0 over the buffer's last second, which ends at
      // EndTime.
      const float F = static_cast<float>(std::max(0.0, 1.0 - static_cast<double>(static_cast<long>(n) - FadeStart) / SampleRate));
      Out.Left[n] *= F;
      Out.Right[n] *= F;
    }
    Max = std::max({Max, std::fabs(Out.Left[n]), std::fabs(Out.Right[n])});
  }
  // Scales so the loudest sample in either channel is 0.85. A silent buffer is left unscaled.
  if (Max > 0)
    for (std::size_t n = 0; n < Out.Left.size(); ++n) Out.Left[n] *= 0.85f / Max, Out.Right[n] *= 0.85f / Max;
  return Out;
}

}  // namespace cantovo::songsynth

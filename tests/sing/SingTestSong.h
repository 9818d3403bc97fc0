#pragma once
// Small songs built in code for the sing clock and scoring tests, and a capture window holding a
// steady tone.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/capture/Pitch.h"
#include "audio/capture/Record.h"
#include "songs/model/Song.h"

namespace singtest {

struct TTestNote {
  char Type = ':';
  int Start = 0;
  int Length = 1;
  float Tone = 0;
  const char* Text = "la";
};

// One line per entry of ALines; each line starts right after the previous one's last beat.
inline std::unique_ptr<TSong> MakeSong(const std::vector<std::vector<TTestNote>>& ALines, double ABPM = 300,
                                       double AGAP = 0) {
  auto Song = std::make_unique<TSong>();
  Song->Header.BPM = {TBPM{ABPM, 0}};
  Song->Header.GAP = AGAP;
  Song->Part = std::make_unique<TSongPart>();
  int NextStart = 0;
  for (const auto& Line : ALines) {
    TSentence Sentence;
    Sentence.Start = NextStart;
    for (const TTestNote& N : Line) {
      TNote Note;
      Note.TypeChar = std::string(1, N.Type);
      Note.BeatStart = N.Start;
      Note.BeatLength = N.Length;
      Note.Tone = N.Tone;
      Note.Text = N.Text;
      Sentence.AddNote(Note);
      NextStart = N.Start + N.Length;
    }
    Song->Part->AddSentence(std::move(Sentence));
  }
  Song->RefreshExtData();
  return Song;
}

// Fills the window of ABuffer with a sine at grid tone ATone (0 = the lowest C, 0..23 are found
// exactly), or with silence when ATone is negative.
inline void ToneWindow(TBuffer& ABuffer, double ATone) {
  const double Frequency = PitchGridFrequency(ATone);
  for (int I = 0; I < TBuffer::WindowLength; ++I)
    ABuffer.BufferArray[I] = ATone < 0 ? 0
                                       : static_cast<std::int16_t>(std::lround(
                                             12000 * std::sin(2 * 3.14159265358979 * Frequency * I / 44100.0)));
}

}  // namespace singtest

/*
 * Keeps the global beat state and current song and converts between music time and beats over a
 * tempo list of constant-tempo segments. MidBeatOfTime walks the segments forward, using up time,
 * while TimeOfBeat adds up segment durations to a beat and adds GAP. Display and detection beats
 * are built on MidBeatOfTime with different delays, and FloorBeat turns them into whole beats. The
 * remaining functions test a beat against a part for clicks, note starts and line ends.
 */
#include "sing/SingBeat.h"

#include <cmath>
#include <limits>

#include "sing/GameMode.h"
#include "sing/SingInputs.h"

TBeatState LyricsState;
TSong* CurrentSong = nullptr;

int SingerPartNum(int APlayerNum) {
  if (!CurrentSong) return 0;
  // Without a game mode one singer is assumed.
  return CurrentSong->SingerPartIndex(APlayerNum, GameMode ? GameMode->Singers() : 1);
}

int InputsPartNum(const TSingInputs& AInputs, int APlayer) {
  return AInputs.Song ? AInputs.Song->SingerPartIndex(APlayer, AInputs.Singers) : 0;
}

TSongPart* SingerPartOf(int APlayerNum) {
  return CurrentSong ? CurrentSong->GetPart(SingerPartNum(APlayerNum)) : nullptr;
}

double MidBeatOfTime(const std::vector<TBPM>& ABPM, double ATime) {
  const std::size_t N = ABPM.size();
  if (N == 0) return 0;
  // A single tempo gives beats = seconds × BPM / 60.
  if (N == 1) return ATime * ABPM[0].BPM / 60;
  double Result = 0;
  double Rest = ATime;
  // Each segment lasts (next StartBeat - StartBeat) × 60 / BPM seconds and the last one takes
  // whatever time is left. For example, with 120 from beat 0 and 60 from beat 4, 3 s spends 2 s
  // reaching beat 4 and gives 4 + 1 × 60 / 60 = 5; zero or negative time gives 0.
  for (std::size_t I = 0; I < N && Rest > 0; ++I) {
    if (I == N - 1) {
      Result = ABPM[I].StartBeat + Rest * ABPM[I].BPM / 60;
      Rest = 0;
      break;
    }
    const double Duration = (static_cast<double>(ABPM[I + 1].StartBeat) - ABPM[I].StartBeat) * 60 / ABPM[I].BPM;
    if (Rest - Duration > 0) {
      Rest -= Duration;
    } else {
      Result = ABPM[I].StartBeat + Rest * ABPM[I].BPM / 60;
      Rest = 0;
    }
  }
  return Result;
}

float TimeOfBeat(const std::vector<TBPM>& ABPM, double AGAP, float ABeat) {
  const std::size_t N = ABPM.size();
  if (N == 0) return 0;
  if (N == 1) return static_cast<float>(AGAP / 1000 + ABeat * 60 / ABPM[0].BPM);
  double Time = AGAP / 1000;
  // Segments wholly before ABeat are added in full and the one containing ABeat only up to it; GAP
  // is converted from ms.
  for (std::size_t I = 0; I < N && ABPM[I].StartBeat < ABeat; ++I) {
    if (I < N - 1 && ABeat >= ABPM[I + 1].StartBeat)
      Time += (static_cast<double>(ABPM[I + 1].StartBeat) - ABPM[I].StartBeat) * 60 / ABPM[I].BPM;
    if (I == N - 1 || ABeat < ABPM[I + 1].StartBeat)
      Time += (static_cast<double>(ABeat) - ABPM[I].StartBeat) * 60 / ABPM[I].BPM;
  }
  return static_cast<float>(Time);
}

double GetMidBeat(double ATime) { return CurrentSong ? MidBeatOfTime(CurrentSong->Header.BPM, ATime) : 0; }

float GetTimeFromBeat(float ABeat) {
  return CurrentSong ? TimeOfBeat(CurrentSong->Header.BPM, CurrentSong->Header.GAP, ABeat) : 0;
}

double DisplayMidBeat(const std::vector<TBPM>& ABPM, double AGAP, double ATeraz) {
  return MidBeatOfTime(ABPM, ATeraz - AGAP / 1000);
}

double DetectionMidBeat(const std::vector<TBPM>& ABPM, double AGAP, double ATeraz, double AMicDelayMs) {
  return MidBeatOfTime(ABPM, ATeraz - (AGAP + 46 + AMicDelayMs) / 1000) - 0.5;
}

int FloorBeat(double AMidBeat) {
  // A tempo of 0 or a broken clock gives infinities or NaN: no beat is reached then.
  if (std::isnan(AMidBeat)) return std::numeric_limits<int>::min();
  const double Floor = std::floor(AMidBeat);
  // Clamped to the int range so the cast stays defined.
  if (Floor <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (Floor >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(Floor);
}

bool IsClickBeat(int ABeat, int AResolution, int ANotesGAP) {
  if (AResolution == 0) return false;
  // Remainder with the sign of the dividend, as C++'s % has; computed wide against overflow.
  const long long Sum = static_cast<long long>(ABeat) + AResolution + ANotesGAP;
  return Sum % AResolution == 0;
}

bool NoteStartsOnBeat(const TSongPart& APart, int ABeat) {
  for (const TSentence& Line : APart.Sentences) {
    // Lines starting after ABeat are skipped before their notes are scanned, and zero-length notes
    // never click.
    if (Line.Notes.empty() || ABeat < Line.Notes.front().BeatStart) continue;
    for (const TNote& Note : Line.Notes)
      if (Note.BeatStart == ABeat && Note.BeatLength > 0) return true;
  }
  return false;
}

int SentenceEndingAtBeat(const TSongPart& APart, int AActBeatD) {
  for (int I = 0; I < APart.GetSentencesCount(); ++I) {
    const TSentence& Line = APart.Sentences[I];
    if (Line.Notes.empty()) continue;
    const TNote& Last = Line.Notes.back();
    // A last note starting at 10 with length 3 ends its line on beat 12; only the first matching
    // line is returned.
    if (static_cast<long long>(Last.BeatStart) + Last.BeatLength == static_cast<long long>(AActBeatD) + 1 &&
        Line.ExtData.Value > 0 && Last.BeatLength > 0)
      return I;
  }
  return -1;
}

int CheckSentenceEnd() {
  if (!CurrentSong || !CurrentSong->Part) return -1;
  return SentenceEndingAtBeat(*CurrentSong->Part, LyricsState.ActBeatD);
}

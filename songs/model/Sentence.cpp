/*
 * Answers per-beat questions about a lyric line by scanning its notes, and recomputes the line's
 * cached values. Beat lookups take the first note whose beat range contains the beat;
 * RefreshExtData must run after the notes change for the first and last beat, value and singable
 * flag to be right.
 */
#include "songs/model/Sentence.h"

#include <algorithm>

const TNote* TSentence::NoteAtBeat(int ABeat) const {
  for (const TNote& Note : Notes)
    if (Note.IsInBeat(ABeat)) return &Note;
  return nullptr;
}

bool TSentence::IsNoteAtBeat(int ABeat) const { return NoteAtBeat(ABeat) != nullptr; }

bool TSentence::IsGoldenAtBeat(int ABeat) const {
  return std::any_of(Notes.begin(), Notes.end(), [&](const TNote& N) { return N.IsInBeat(ABeat) && N.Golden(); });
}

bool TSentence::IsFreeStyleAtBeat(int ABeat) const {
  return std::any_of(Notes.begin(), Notes.end(), [&](const TNote& N) { return N.IsInBeat(ABeat) && N.FreeStyle(); });
}

bool TSentence::IsRapAtBeat(int ABeat) const {
  return std::any_of(Notes.begin(), Notes.end(), [&](const TNote& N) { return N.IsInBeat(ABeat) && N.Rap(); });
}

double TSentence::GetNotePitchAtBeat(int ABeat) const {
  const TNote* Note = NoteAtBeat(ABeat);
  return Note ? Note->Tone : 0.0;
}

int TSentence::GetBeatValueAtBeat(int ABeat) const {
  const TNote* Note = NoteAtBeat(ABeat);
  return Note ? Note->ExtData.BeatValue : 0;
}

// Relies on notes in start order; starts 0, 4, 8 at beat 5 give 1, also in a pause after that
// note.
int TSentence::WordAtBeat(int ABeat) const {
  int Word = -1;
  for (std::size_t I = 0; I < Notes.size(); ++I)
    if (Notes[I].BeatStart <= ABeat) Word = static_cast<int>(I);
  return Word;
}

void TSentence::RefreshExtData() {
  const int OldFinish = ExtData.Finish;  // set by the part, which knows the next line
  ExtData = TSentenceExtData{};
  // Finish is set from outside, so it is carried over the reset.
  ExtData.Finish = OldFinish;
  if (Notes.empty()) return;
  for (TNote& Note : Notes) Note.RefreshExtData();
  ExtData.FirstBeat = Notes.front().BeatStart;
  // First and last beat come from the first and last note, so the notes must be in beat order.
  ExtData.LastBeat = Notes.back().LastBeat();
  ExtData.LowestPitch = Notes.front().Tone;
  for (const TNote& Note : Notes) {
    ExtData.LowestPitch = std::min(ExtData.LowestPitch, Note.Tone);
    ExtData.Value += Note.ExtData.NoteValue;
    // A line whose notes are all freestyle or of zero length stays unsingable.
    if (Note.ExtData.NoteValue > 0) ExtData.Singable = true;
  }
}

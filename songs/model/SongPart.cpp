/*
 * Holds one part's lyric lines in order and answers beat queries over them. AddNote fills the last
 * line. RefreshExtData recomputes each line's derived data, then sets every line's Finish to the
 * beat before the next line's Start and the last line's Finish to its own LastBeat, and sums the
 * part totals. The beat queries scan the lines in order and take the first line that answers.
 * GetSentenceNumAtBeat reads Finish, so RefreshExtData must run again after lines change.
 */
#include "songs/model/SongPart.h"

#include <algorithm>

void TSongPart::AddNote(TNote ANote) {
  // Creates the line so back() below has one to append to; back() on an empty vector is undefined.
  if (Sentences.empty()) Sentences.emplace_back();  // a first line at beat 0
  Sentences.back().AddNote(std::move(ANote));
}

// The first line whose range holds ABeat. Beats that fall in no range (before the first line,
// or after the last line's last note) give 0 when they lie before the last line's start and the
// last line otherwise.
int TSongPart::GetSentenceNumAtBeat(int ABeat) const {
  if (Sentences.empty()) return 0;
  // Example with lines starting at 0 and 20 whose Finish is 19 and 35: beat 25 gives 1, beat 40 is
  // in no range and not before 20 so gives 1, beat -5 gives 0.
  for (std::size_t I = 0; I < Sentences.size(); ++I)
    if (Sentences[I].Start <= ABeat && ABeat <= Sentences[I].ExtData.Finish) return static_cast<int>(I);
  if (ABeat < Sentences.back().Start) return 0;
  return GetSentencesCount() - 1;
}

double TSongPart::GetNotePitchAtBeat(int ABeat) const {
  for (const TSentence& Sentence : Sentences) {
    const double Pitch = Sentence.GetNotePitchAtBeat(ABeat);
    // A pitch of exactly 0 reads the same as no note, so the scan goes on to later lines.
    if (Pitch != 0) return Pitch;
  }
  return 0;
}

int TSongPart::GetBeatValueAtBeat(int ABeat) const {
  const int Line = GetValuedSentenceNumAtBeat(ABeat);
  // -1 means no line has a valued note here, giving 0; otherwise the same line is asked again for
  // its value.
  return Line < 0 ? 0 : Sentences[Line].GetBeatValueAtBeat(ABeat);
}

int TSongPart::GetValuedSentenceNumAtBeat(int ABeat) const {
  // Scans in index order, so when lines overlap the earliest one wins.
  for (std::size_t I = 0; I < Sentences.size(); ++I)
    if (Sentences[I].GetBeatValueAtBeat(ABeat) != 0) return static_cast<int>(I);
  return -1;
}

bool TSongPart::IsNoteAtBeat(int ABeat) const {
  // Empty part gives false; any single line reporting a note is enough.
  return std::any_of(Sentences.begin(), Sentences.end(), [&](const TSentence& S) { return S.IsNoteAtBeat(ABeat); });
}

bool TSongPart::IsGoldenAtBeat(int ABeat) const {
  return std::any_of(Sentences.begin(), Sentences.end(), [&](const TSentence& S) { return S.IsGoldenAtBeat(ABeat); });
}

bool TSongPart::IsFreeStyleAtBeat(int ABeat) const {
  return std::any_of(Sentences.begin(), Sentences.end(),
                     [&](const TSentence& S) { return S.IsFreeStyleAtBeat(ABeat); });
}

bool TSongPart::IsRapAtBeat(int ABeat) const {
  return std::any_of(Sentences.begin(), Sentences.end(), [&](const TSentence& S) { return S.IsRapAtBeat(ABeat); });
}

void TSongPart::DropEmptySentences() {
  std::erase_if(Sentences, [](const TSentence& S) { return S.Notes.empty(); });
}

void TSongPart::RefreshExtData() {
  // Reset first so repeated calls do not add Value and the count on top of old totals.
  ExtData = TSongPartExtData{};
  // Each line refreshes before its Finish is set below, so the Finish values written here come
  // last.
  for (TSentence& Sentence : Sentences) Sentence.RefreshExtData();
  // An empty part keeps the zeroed totals; front() and back() below need a line.
  if (Sentences.empty()) return;
  for (std::size_t I = 0; I + 1 < Sentences.size(); ++I)
    Sentences[I].ExtData.Finish = ClampToInt(static_cast<long long>(Sentences[I + 1].Start) - 1);
  // The last line ends at its own last beat, so later beats lie outside every range.
  Sentences.back().ExtData.Finish = Sentences.back().ExtData.LastBeat;
  ExtData.FirstBeat = Sentences.front().ExtData.FirstBeat;
  ExtData.LastBeat = Sentences.back().ExtData.LastBeat;
  for (const TSentence& Sentence : Sentences) {
    ExtData.Value += Sentence.ExtData.Value;
    if (Sentence.ExtData.Singable) ++ExtData.SingableSentencesCount;
  }
}

#pragma once
// One singing part: one singer's lyric lines in file order (a duet has two parts).
#include <vector>

#include "songs/model/Sentence.h"

struct TSongPartExtData {
  int FirstBeat = 0;
  int LastBeat = 0;
  double Value = 0;  // total note value of the part
  int SingableSentencesCount = 0;
};

class TSongPart {
 public:
  int Akt = 0;  // current line while singing
  int NotesGAP = 0;
  TSongPartExtData ExtData;
  std::vector<TSentence> Sentences;

  int GetSentencesCount() const { return static_cast<int>(Sentences.size()); }
  void AddSentence(TSentence ASentence) { Sentences.push_back(std::move(ASentence)); }
  // Appends to the last line; the first note without a line before it opens a line at beat 0.
  void AddNote(TNote ANote);
  // Index of the line that holds ABeat (see the .cpp for beats between and outside the lines).
  int GetSentenceNumAtBeat(int ABeat) const;
  double GetNotePitchAtBeat(int ABeat) const;
  bool IsNoteAtBeat(int ABeat) const;
  bool IsGoldenAtBeat(int ABeat) const;
  bool IsFreeStyleAtBeat(int ABeat) const;
  bool IsRapAtBeat(int ABeat) const;
  int GetBeatValueAtBeat(int ABeat) const;
  // Index of the line whose note gives ABeat its value (the first line with a note of value
  // there), or -1 when no such note is at ABeat.
  int GetValuedSentenceNumAtBeat(int ABeat) const;
  // Removes lines without notes; the derived values need at least one note per line.
  void DropEmptySentences();
  void RefreshExtData();
};

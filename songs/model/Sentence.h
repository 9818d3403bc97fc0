#pragma once
// One lyric line with its notes.
#include <string>
#include <vector>

#include "songs/model/Note.h"

struct TSentenceExtData {
  int FirstBeat = 0;
  int LastBeat = 0;
  int Finish = 0;  // last beat before the next line starts (the line's own LastBeat for the last line)
  float LowestPitch = 0;
  double Value = 0;  // sum of the notes' NoteValue
  bool Singable = false;
};

class TSentence {
 public:
  int Start = 0;  // the beat at which this line becomes the current line
  std::string Lyric;
  float LyricWidth = 0;
  std::string Translation;
  TSentenceExtData ExtData;
  std::vector<TNote> Notes;

  int GetNotesCount() const { return static_cast<int>(Notes.size()); }
  void AddNote(TNote ANote) { Notes.push_back(std::move(ANote)); }
  bool IsNoteAtBeat(int ABeat) const;
  bool IsGoldenAtBeat(int ABeat) const;
  bool IsFreeStyleAtBeat(int ABeat) const;
  bool IsRapAtBeat(int ABeat) const;
  // Tone of the first note containing ABeat; 0 when none does.
  double GetNotePitchAtBeat(int ABeat) const;
  // BeatValue of the first note containing ABeat; 0 when none does.
  int GetBeatValueAtBeat(int ABeat) const;
  // The word (note index) being sung at ABeat: the last note started by then; -1 before the first.
  int WordAtBeat(int ABeat) const;
  // Refreshes the notes and the line's values; a line without notes gets all zeros.
  void RefreshExtData();

 private:
  const TNote* NoteAtBeat(int ABeat) const;
};

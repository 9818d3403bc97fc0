#pragma once
// The note modifier: one mode number that fades, wobbles, zooms or mirrors the notes and lanes
// while singing. A model: it only changes the display fields the lane drawing fills.
#include <memory>
#include <string>

#include "sing/NotesFrame.h"
#include "songs/model/Note.h"

class TNoteMods {
 public:
  int Mode() const { return FMode; }
  // Values below 0 or above 4000 become 0; other numbers without a modifier are kept and do nothing.
  void SetMode(int AValue);
  // Steps through the modifiers in their order; a mode outside that order stays.
  void ModeNext();
  std::string GetModeName() const;
  // Changes X, Y, Width, Height and Alpha of a note the lane drawing has just placed.
  void ModifyNote(TNote& ANote, float ACurrentBeat, int AResolution) const;
  // Changes X, Y and Direction of a lane.
  void ModifyNoteFrame(TNotesFrame& AFrame, float ACurrentBeat, int AResolution) const;

 private:
  int FMode = 0;
};

extern std::unique_ptr<TNoteMods> NoteMods;

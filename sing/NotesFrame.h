#pragma once
// One singer's note lane on the sing screen: where it sits, how large a note is and which player
// it shows. The lane drawing builds it; the note modifiers move it.
#include <cstdint>

struct TNotesFrame {
  float X = 20, Y = 0;  // left edge and base line
  float Width = 760, Height = 20, MarginX = 20;
  float Alpha = 1;
  float Spacing = 20;                 // distance of two lane lines (two semitones)
  std::int16_t Direction = 1;         // 1 left to right, -1 mirrored
  std::int32_t PlayerNum = 0;         // 0-based
  float NotesW = 0, NotesH = 0;       // note size unit
  std::int32_t DataPositionType = 0;  // where the HUD puts the player's data box (0..3)
};

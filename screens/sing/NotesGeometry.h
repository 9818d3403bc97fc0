#pragma once
// Where the note lanes sit and where each note of the current line is drawn in them. Pure
// functions of the song, the beat and the layout; the drawing only sends the quads they give.
#include "sing/NotesFrame.h"
#include "songs/model/Sentence.h"
#include "songs/model/SongHeader.h"

enum TDifficulty { dEasy = 0, dMedium = 1, dHard = 2, dDynamic = 3 };

// Lanes on a screen: ACurrentScreen is -1 when one screen is used, else 0 or 1. 0 for any
// combination without a layout.
int GetNotesFrameCount(int ACurrentScreen, int ATotalScreens, int ASingers);
// Lane ANotesFrameNum of that screen (the default lane when it has none).
TNotesFrame CreateNotesFrame(int ANotesFrameNum, int ACurrentScreen, int ATotalScreens, int ASingers, int ADifficulty,
                             float AScreenAspectW);

// Doubles the header's Resolution while the first tempo over it is above 80, so the grid stays
// readable for fast songs. True when it changed. Nothing without tempos, with a resolution of 0
// or below or a tempo that is no finite number; the resolution never passes 2^30.
bool DoubleResolution(TSongHeader& AHeader);

// The horizontal scale of one line in one lane.
struct TLineScale {
  float Origin = 0;     // x of the line's first beat (the right margin when mirrored)
  float BeatWidth = 0;  // signed: negative in a mirrored lane
  int FirstBeat = 0;
  int Lowest = 0;  // lowest pitch, rounded
};
// The span reaches the furthest note end and is at least one beat, so lines with notes out of
// order or of no length never divide by zero.
TLineScale LineScale(const TNotesFrame& AFrame, const TSentence& ALine);

// One note's drawn quad: left edge, end of left cap, start of right cap, right edge (in drawing
// direction), top and bottom.
struct TTempNote {
  float X1 = 0, X2 = 0, X3 = 0, X4 = 0;
  float Y1 = 0, Y2 = 0;
  float A = 1;
  bool Freestyle = false;
  int Value = 0;
  int Color = 0;
};

// Fills the note's display fields for the lane before a modifier changes them.
void PlaceNote(TNote& ANote, const TNotesFrame& AFrame, const TLineScale& AScale, float AHeight, float AScreenX);
// The quad of a placed (and modified) note, at least AMinWidthFactor x its height wide.
TTempNote NoteQuad(const TNote& ANote, const TNotesFrame& AFrame, const TLineScale& AScale, float AMinWidthFactor);
// The glow quad: a quarter of its height beyond the note's ends.
TTempNote GlowQuad(const TNote& ANote, const TNotesFrame& AFrame, const TLineScale& AScale);

// How far the right end of the sung note that ends on the current detection beat is pulled back,
// so the bar grows smoothly through its last beat; 0 for every other note.
float SungNotePull(const TNote& ANote, float AAbsBeatWidth, float AHeight, int AActBeatD, float AMidBeatD,
                   bool AAfterPause);
// Moves X3 and X4 back by APull against the drawing direction.
void PullBack(TTempNote& AQuad, float APull, int ADirection);

// The star over a perfect sung note: a frame of the 16-frame strip, centred near the note's end.
struct TStarQuad {
  bool Visible = false;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  float Alpha = 0;
  int Frame = 0;
};
// AAge is the music time since the note's end. Invisible once faded; the frame stays in 0..15
// even when the music was rewound to before the note's end.
TStarQuad PerfectStar(const TTempNote& AQuad, int ADirection, float ANotesW, float AScreenAspectW, float AAge,
                      float ALineAlpha, float ANoteAlpha);

#pragma once
// The beats of the song being sung: the global beat state every drawing and scoring part reads,
// the song it belongs to, and the tempo conversions between music time and beats.
#include <vector>

#include "songs/model/Song.h"

struct TBeatState {
  int OldBeat = -1;  // display beat of the previous update; -1 after a timer reset
  int ActBeat = 0;   // floor of MidBeat
  float MidBeat = 0;
  int OldBeatD = 0;  // detection beat of the previous update
  int ActBeatD = 0;  // floor of MidBeatD
  float MidBeatD = 0;
};

// The beat state of the song being sung; the sing clock writes it once per frame.
extern TBeatState LyricsState;

// The song being sung (not owned); set before the clock runs.
extern TSong* CurrentSong;

// The part of CurrentSong that singer APlayerNum sings, by the game mode's singers (a duet's
// second part for even-numbered singers); 0 without a song.
int SingerPartNum(int APlayerNum);
// That part; null without a song or notes.
TSongPart* SingerPartOf(int APlayerNum);

// Fractional beat at ATime seconds after beat 0 for a tempo list (stored tempos, grid beats).
double MidBeatOfTime(const std::vector<TBPM>& ABPM, double ATime);
// Seconds from the music start to ABeat for a tempo list and a GAP in milliseconds.
float TimeOfBeat(const std::vector<TBPM>& ABPM, double AGAP, float ABeat);

// The same on CurrentSong (0 without a song).
double GetMidBeat(double ATime);
float GetTimeFromBeat(float ABeat);

// The display beat and the detection beat at music time ATeraz for a tempo list and GAP: the
// detection beat lags by half the capture window (46 ms), the microphone path's delay
// (AMicDelayMs, the MicDelay setting) and half a beat, so that the sound of a beat has reached the
// capture window when the beat is scored.
double DisplayMidBeat(const std::vector<TBPM>& ABPM, double AGAP, double ATeraz);
double DetectionMidBeat(const std::vector<TBPM>& ABPM, double AGAP, double ATeraz, double AMicDelayMs = 60);
// Floor towards minus infinity as a beat number, safe for values outside the int range.
int FloorBeat(double AMidBeat);

// A metronome click is due on ABeat for the header's Resolution and the part's NotesGAP.
bool IsClickBeat(int ABeat, int AResolution, int ANotesGAP);

// A note of a line of APart begins on ABeat (the click of the note-start assist is due).
bool NoteStartsOnBeat(const TSongPart& APart, int ABeat);

// Index of the line of APart that ends on detection beat AActBeatD: its last note's last beat is
// that beat, the line has a value and the last note a length. -1 when no line does.
int SentenceEndingAtBeat(const TSongPart& APart, int AActBeatD);
// The same on CurrentSong's part and LyricsState.ActBeatD.
int CheckSentenceEnd();

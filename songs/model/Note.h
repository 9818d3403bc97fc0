#pragma once
// One note of a song: kind, beats, pitch and syllable, plus drawing and scoring state.
#include <cstdint>
#include <string>

struct TNoteExtData {
  int BeatValue = 0;  // points per beat: 0 freestyle, 1 normal, 2 golden
  int NoteValue = 0;  // BeatValue * BeatLength
};

class TNote {
 public:
  // ":" normal, "*" golden, "F" freestyle, "R" rap, "G" golden rap, as written
  std::string TypeChar;
  int BeatStart = 0;
  int BeatLength = 0;
  float Tone = 0;  // semitones as written
  int Color = 0;
  std::string Text;  // the syllable (UTF-8)
  bool Perfect = false;
  float X = 0, Y = 0, Width = 0, Height = 0, Alpha = 0;
  std::int16_t Direction = 0;
  TNoteExtData ExtData;

  // Computed wide so that beats near the ends of the int range cannot overflow.
  int LastBeat() const;
  bool FreeStyle() const { return TypeChar == "F"; }
  // Golden rap counts as golden: its beats are worth double.
  bool Golden() const { return TypeChar == "*" || TypeChar == "G"; }
  // Rap notes are spoken: any tone hits them, only loudness counts.
  bool Rap() const { return TypeChar == "R" || TypeChar == "G"; }
  bool IsInBeat(int ABeat) const { return BeatStart <= ABeat && ABeat <= LastBeat(); }
  void RefreshExtData();
};

// Clamps a wide intermediate into the int range.
int ClampToInt(long long AValue);

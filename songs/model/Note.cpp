/*
 * Computes a note's last beat and score values in long long, clamping back into int so extreme
 * values saturate.
 */
#include "songs/model/Note.h"

#include <climits>

int ClampToInt(long long AValue) {
  if (AValue < INT_MIN) return INT_MIN;
  if (AValue > INT_MAX) return INT_MAX;
  return static_cast<int>(AValue);
}

int TNote::LastBeat() const { return ClampToInt(static_cast<long long>(BeatStart) + BeatLength - 1); }

void TNote::RefreshExtData() {
  // For a length of 3: normal 3, golden 6, freestyle 0.
  ExtData.BeatValue = 1;
  if (FreeStyle()) ExtData.BeatValue = 0;
  if (Golden()) ExtData.BeatValue = 2;
  ExtData.NoteValue = ClampToInt(static_cast<long long>(ExtData.BeatValue) * BeatLength);
}

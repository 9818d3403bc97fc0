#pragma once
// The lines of the debug overlay for a debug level, as pure data.
#include <string>
#include <vector>

struct TDebugFigures {
  double FpsAverage = 0, FpsMin = 0, FpsMax = 0;
  std::string SingMod;
  int TextureFormat = 0;  // 0 RGB, 1 BGR, 2 RGBA, 3 BGRA
  long long MemoryBytes = 0;
  double CurrentTime = 0;
  int CurrentBeat = 0;
  int CurrentSentence = -1;  // -1 when there is none
  int Players = 0;
  int FirstPlayerSentences = 0;
};

struct TDebugLine {
  float X = 0, Y = 0;
  std::string Text;
  bool Right = false;  // the text ends at X
};

std::vector<TDebugLine> DebugOverlayLines(int ALevel, const TDebugFigures& AFigures);

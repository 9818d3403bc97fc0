#pragma once
// Scoring: turns each singer's detected tone on each detection beat into points and sung notes.
#include <cstdint>
#include <random>

#include "sing/SingInputs.h"

struct TScoringParams {
  int Difficulty = 0;  // 0 Easy, 1 Medium, 2 Hard, 3 Dynamic
  int ScoringMod = 0;
  int NoteMod = 0;
};

// The rules that depend on the difficulty, as plain functions.
float ScoreTolerance(int ADifficulty);
int SnapTolerance(int ADifficulty);
bool WithinTolerance(double APitch, double ATone, double ATolerance);
// ATone moved by whole octaves to lie within 6 semitones of APitch.
double OctaveFit(double ATone, double APitch);
// Share of a beat's points for a tone ADistance semitones from the note (1 unless Dynamic).
double HitValue(int ADifficulty, double ADistance);
// The detected tone as a sung note's tone: whole semitones except in Dynamic.
double ToneForDifficulty(double ATone, int ADifficulty);

class TScoring {
 public:
  TScoring();

  static int GetMaxScore(const TScoringParams& AParams);
  static int GetMaxAllNoteScore(const TScoringParams& AParams);

  // Every singer's tone on the current detection beat.
  void NewNoteCheck(const TSingInputs& AInputs);
  void NewNoteCheckPlayer(const TSingInputs& AInputs, int APlayerNum);

  // Free play sings without points.
  bool FreePlay = false;
  // The source of the random test tones; seeded so test runs repeat.
  void SeedRandom(std::uint32_t ASeed) { FRandom.seed(ASeed); }

 private:
  int Random(int ARange);
  std::mt19937 FRandom;
};

#pragma once
// Pitch detection on one 4096-sample capture window at 44100 Hz: an average
// magnitude difference over the period of each tone of a fixed grid (three
// octaves from the C two octaves below middle C), folded into one octave.
// Pure functions; TBuffer runs them on its window.
#include <array>
#include <cstdint>

constexpr int PitchWindowLength = 4096;
constexpr int PitchHalfWindow = PitchWindowLength / 2;
// The difference pass starts at the 2048th sample (index 2047) and its last term reaches index
// 4094: the newest sample never takes part.
constexpr int PitchDifferenceStart = PitchHalfWindow - 1;
constexpr int PitchLoudnessSpan = 1024;   // the oldest samples decide the loudness
constexpr int PitchToneCount = 36;        // standard analysis: whole semitones 0..35
constexpr int PitchDynamicSteps = 281;    // dynamic analysis: eighth semitones 0..35
constexpr double PitchBaseFrequency = 65.405;
constexpr double PitchSemitoneRatio = 1.05946309436;

// Loudness threshold of a Threshold index (0.03 .. 0.2; 0.05 for any other index).
double PitchThreshold(int AIndex);
// Difference factor of a MicBoost index (1, 2, 4, 8; 1 for any other index).
int PitchMicBoostFactor(int AIndex);
// Frequency of grid tone ATone (semitones above the lowest tone), in single precision.
float PitchGridFrequency(double ATone);
// The lag in samples for one period of AFreq, rounded to the nearest integer.
int PitchLag(float AFreq);
// Lags of the standard and of the dynamic candidates, computed once.
const std::array<int, PitchToneCount>& PitchStandardLags();
const std::array<int, PitchDynamicSteps>& PitchDynamicLags();

// Sum of |w[2047 + k] - w[2047 + ALag + k]| over k = 0 .. 2047 - ALag, the
// newer half of the window against itself ALag samples later.
// AWindow holds 4096 samples, oldest first; 0 < ALag < 2048.
std::int32_t PitchDifferenceSum(const std::int16_t* AWindow, int ALag);
// The same sum, plain loop; the reference the fast one is checked against.
std::int32_t PitchDifferenceSumReference(const std::int16_t* AWindow, int ALag);
// The whole grid search read plainly (a power and a plain difference loop per
// candidate, nothing cached): the best tone, unfolded (0 .. 35), or -1 when no
// candidate exceeds 0. The baseline the analysis is checked and measured against.
float PitchReferenceBestTone(const std::int16_t* AWindow, bool ADynamic, int AFactor);
// 1 - factor * (mean difference) / 65536: 1 for a perfectly periodic window.
float PitchSimilarity(std::int32_t ASum, int ALag, int AFactor);
// PitchSimilarity of ALag, exact whenever it is greater than ABest; otherwise
// some value no greater than ABest. The sum stops as soon as its partial value
// shows that the lag cannot beat ABest (sums only grow), which saves most of
// the work on the many candidates that are far from the best one.
float PitchSimilarityAbove(const std::int16_t* AWindow, int ALag, int AFactor, float ABest);
// Largest magnitude among the oldest 1024 samples (0 .. 32768).
int PitchLoudnessPeak(const std::int16_t* AWindow);
// True when a window with that peak is loud enough for the threshold index.
bool PitchLoudEnough(int APeak, int AThresholdIndex);

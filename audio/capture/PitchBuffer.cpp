// TBuffer's pitch analysis: runs the grid search of Pitch.h on the window.
#include <cmath>

#include "audio/capture/Pitch.h"
#include "audio/capture/PitchPrecise.h"
#include "audio/capture/Record.h"
#include "audio/capture/RecordSpan.h"

namespace {

// One candidate's similarity (exact when it beats ABest) in its own profiler span.
float CandidateSimilarity(const std::int16_t* AWindow, int ALag, int AFactor, float ABest) {
  TRecordSpan Span("Buffer.AnalyzeAutocorrelationFreq", ptAnalyze);
  return PitchSimilarityAbove(AWindow, ALag, AFactor, ABest);
}

// A candidate with the same lag as the one before it has the same similarity,
// and cannot be strictly better than the best so far: it costs only its span.
float RepeatedCandidate(float APrevious) {
  TRecordSpan Span("Buffer.AnalyzeAutocorrelationFreq", ptAnalyze);
  return APrevious;
}

}  // namespace

void TBuffer::AnalyzeBuffer() {
  Lock();
  if (CaptureSettings().PitchDetector == 1)
    AnalyzeByPrecise();
  else if (CaptureSettings().Difficulty == 3)
    AnalyzeByAutocorrelationDynamic();
  else
    AnalyzeByAutocorrelationStandard();
  Unlock();
}

float TBuffer::AnalyzeAutocorrelationFreq(float AFreq) {
  TRecordSpan Span("Buffer.AnalyzeAutocorrelationFreq", ptAnalyze);
  // Frequencies whose period does not fit the newer half window have no terms.
  const double Period = 44100.0 / static_cast<double>(AFreq);
  if (!(Period > -0.5 && Period < PitchHalfWindow - 0.5)) return 0;
  const int Lag = PitchLag(AFreq);
  return PitchSimilarity(PitchDifferenceSum(BufferArray.data(), Lag), Lag,
                         PitchMicBoostFactor(CaptureSettings().MicBoost));
}

void TBuffer::AnalyzeByAutocorrelationStandard() {
  TRecordSpan Span("Buffer.AnalyzeByAutocorrelationStandard", ptAnalyze);
  const TCaptureSettings Settings = CaptureSettings();
  const int Factor = PitchMicBoostFactor(Settings.MicBoost);
  SzczytJest = false;
  const int Peak = PitchLoudnessPeak(BufferArray.data());

  float Best = 0;
  int BestTone = -1;
  const auto& Lags = PitchStandardLags();
  for (int T = 0; T < PitchToneCount; ++T) {
    const float C = CandidateSimilarity(BufferArray.data(), Lags[T], Factor, Best);
    if (C > Best) {  // strictly greater: on a tie the lower tone stays
      Best = C;
      BestTone = T;
    }
  }
  if (PitchLoudEnough(Peak, Settings.Threshold)) {
    SzczytJest = true;
    Ton = static_cast<float>(BestTone % 12);  // -1 stays -1
    TonGamy = Ton;
  }
}

void TBuffer::AnalyzeByAutocorrelationDynamic() {
  TRecordSpan Span("Buffer.AnalyzeByAutocorrelationDynamic", ptAnalyze);
  const TCaptureSettings Settings = CaptureSettings();
  const int Factor = PitchMicBoostFactor(Settings.MicBoost);
  SzczytJest = false;
  const int Peak = PitchLoudnessPeak(BufferArray.data());

  // Each candidate's similarity, exact for every candidate that became the
  // best so far (a value no greater than the best for the others).
  std::array<float, PitchDynamicSteps> Similarity;
  const auto& Lags = PitchDynamicLags();
  float Best = 0;
  float BestTone = -1.0f;
  for (int J = 0; J < PitchDynamicSteps; ++J) {
    Similarity[J] = J > 0 && Lags[J] == Lags[J - 1] ? RepeatedCandidate(Similarity[J - 1])
                                                     : CandidateSimilarity(BufferArray.data(), Lags[J], Factor, Best);
    if (Similarity[J] > Best) {  // strictly greater: on a tie the lower tone stays
      Best = Similarity[J];
      BestTone = J / 8.0f;
    }
  }
  if (PitchLoudEnough(Peak, Settings.Threshold)) {
    SzczytJest = true;
    while (BestTone >= 12) BestTone -= 12;
    Ton = BestTone;
    TonGamy = Ton;
  }
}

void TBuffer::AnalyzeByPrecise() {
  TRecordSpan Span("Buffer.AnalyzeByPrecise", ptAnalyze);
  const TCaptureSettings Settings = CaptureSettings();
  if (!FPrecise) FPrecise = std::make_unique<TPitchPrecise>();
  const TPreciseEstimate Estimate = FPrecise->Estimate(BufferArray.data(), WindowLength, PitchThreshold(Settings.Threshold),
                                                       PreciseClarityThreshold(Settings.MicBoost));
  SzczytJest = Estimate.Verdict == pvTone;
  if (!SzczytJest) return;
  const double Tone = PitchToneOfFrequency(Estimate.Frequency);
  // Whole semitones fold after rounding, so a tone just below the next C is that C.
  Ton = static_cast<float>(PitchFoldTone(Settings.Difficulty == 3 ? Tone : std::nearbyint(Tone)));
  if (Ton >= 12) Ton = 0;  // a fold just below 12 that single precision rounds up
  TonGamy = Ton;
}

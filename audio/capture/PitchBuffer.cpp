// TBuffer's pitch analysis: runs the grid search of Pitch.h on the window.
#include <cmath>

#include "audio/capture/Pitch.h"
#include "audio/capture/Record.h"
#include "audio/capture/RecordSpan.h"

namespace {

// One candidate's similarity with its own profiler span (every candidate
// reports one, cached or not, so traces show each pass).
float CandidateSimilarity(std::int32_t ASum, int ALag, int AFactor) {
  TRecordSpan Span("Buffer.AnalyzeAutocorrelationFreq", ptAnalyze);
  return PitchSimilarity(ASum, ALag, AFactor);
}

}  // namespace

void TBuffer::AnalyzeBuffer() {
  Lock();
  if (CaptureSettings().Difficulty == 3)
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
    const float C = CandidateSimilarity(PitchDifferenceSum(BufferArray.data(), Lags[T]), Lags[T], Factor);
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

  // Neighbouring eighth semitones of the higher tones round to the same lag;
  // their sums are equal, so each distinct lag is summed once.
  std::array<float, PitchDynamicSteps> Similarity;
  const auto& Lags = PitchDynamicLags();
  std::int32_t Sum = 0;
  for (int J = 0; J < PitchDynamicSteps; ++J) {
    if (J == 0 || Lags[J] != Lags[J - 1]) Sum = PitchDifferenceSum(BufferArray.data(), Lags[J]);
    Similarity[J] = CandidateSimilarity(Sum, Lags[J], Factor);
  }

  float Best = 0;
  float BestTone = -1.0f;
  for (int J = 0; J < PitchDynamicSteps; ++J) {
    if (Similarity[J] > Best) {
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

/*
 * Provides the building blocks of the grid pitch search: tone frequencies and their sample lags,
 * the summed magnitude difference of the window's newer half against itself, the similarity
 * derived from that sum, and the loudness check. The lag tables are built once from PitchLag. The
 * difference sum runs through a kernel picked once per process: AVX2 or SSE2 on x86, a plain loop
 * elsewhere. PitchSimilarityAbove sums in chunks, so a caller scanning candidates can drop a lag
 * as soon as it cannot beat the best so far. The reference functions redo the same work with plain
 * loops so the fast path can be checked against them.
 */
#include "audio/capture/Pitch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CANTOVO_PITCH_X86 1
#endif

double PitchThreshold(int AIndex) {
  static constexpr double Values[] = {0.03, 0.05, 0.1, 0.15, 0.2};
  return AIndex >= 0 && AIndex < 5 ? Values[AIndex] : 0.05;
}

int PitchMicBoostFactor(int AIndex) { return AIndex >= 0 && AIndex < 4 ? 1 << AIndex : 1; }

float PitchGridFrequency(double ATone) {
  return static_cast<float>(PitchBaseFrequency * std::pow(PitchSemitoneRatio, ATone));
}

// Example: the lowest tone, 65.405 Hz, gives 44100 / 65.405 ≈ 674.26, so the lag is 674.
int PitchLag(float AFreq) { return static_cast<int>(std::nearbyint(44100.0 / static_cast<double>(AFreq))); }

const std::array<int, PitchToneCount>& PitchStandardLags() {
  static const std::array<int, PitchToneCount> Lags = [] {
    std::array<int, PitchToneCount> Result{};
    // Tone 35 is about 493.9 Hz, lag 89, so every standard lag lies between 89 and 674.
    for (int T = 0; T < PitchToneCount; ++T) Result[T] = PitchLag(PitchGridFrequency(T));
    return Result;
  }();
  return Lags;
}

const std::array<int, PitchDynamicSteps>& PitchDynamicLags() {
  static const std::array<int, PitchDynamicSteps> Lags = [] {
    std::array<int, PitchDynamicSteps> Result{};
    // Near the top of the grid one eighth semitone moves the lag by less than one sample, so
    // neighbouring steps can share a lag.
    for (int J = 0; J < PitchDynamicSteps; ++J) Result[J] = PitchLag(PitchGridFrequency(J / 8.0));
    return Result;
  }();
  return Lags;
}

std::int32_t PitchDifferenceSumReference(const std::int16_t* AWindow, int ALag) {
  std::int32_t Sum = 0;
  for (int K = 0; K < PitchHalfWindow - ALag; ++K)
    Sum += std::abs(AWindow[PitchDifferenceStart + K] - AWindow[PitchDifferenceStart + ALag + K]);
  return Sum;
}

float PitchReferenceBestTone(const std::int16_t* AWindow, bool ADynamic, int AFactor) {
  const int Steps = ADynamic ? PitchDynamicSteps : PitchToneCount;
  // Best starts at 0, so only a positive similarity can win. The strict comparison keeps the lower
  // tone on a tie.
  float Best = 0, BestTone = -1;
  for (int J = 0; J < Steps; ++J) {
    const double Tone = ADynamic ? J / 8.0 : J;
    const float Freq = static_cast<float>(PitchBaseFrequency * std::pow(PitchSemitoneRatio, Tone));
    const int Lag = static_cast<int>(std::lround(44100 / Freq));
    const double Mean = static_cast<double>(PitchDifferenceSumReference(AWindow, Lag)) / (PitchHalfWindow - Lag);
    const float C = static_cast<float>(1 - AFactor * Mean / 65536);
    if (C > Best) {
      Best = C;
      BestTone = static_cast<float>(Tone);
    }
  }
  return BestTone;
}

namespace {

using TDifferenceKernel = std::int32_t (*)(const std::int16_t*, const std::int16_t*, int);

// Starts at AFrom, so the vector kernels can pass the index where their wide loop stopped.
std::int32_t ScalarTail(const std::int16_t* A, const std::int16_t* B, int AFrom, int ACount) {
  std::int32_t Sum = 0;
  for (int K = AFrom; K < ACount; ++K) Sum += std::abs(A[K] - B[K]);
  return Sum;
}

#ifdef CANTOVO_PITCH_X86
// |a - b| of two 16-bit lanes is max - min, which fits 16 unsigned bits; the
// halves are widened to 32 bits before they are summed. A sum stays below 2^31
// (at most 2047 terms of 65535).
std::int32_t DifferenceSse2(const std::int16_t* A, const std::int16_t* B, int ACount) {
  const __m128i Zero = _mm_setzero_si128();
  __m128i Acc = Zero;
  int K = 0;
  // The last fewer-than-8 terms are left to ScalarTail.
  for (; K + 8 <= ACount; K += 8) {
    const __m128i X = _mm_loadu_si128(reinterpret_cast<const __m128i*>(A + K));
    const __m128i Y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(B + K));
    const __m128i D = _mm_sub_epi16(_mm_max_epi16(X, Y), _mm_min_epi16(X, Y));
    Acc = _mm_add_epi32(Acc, _mm_add_epi32(_mm_unpacklo_epi16(D, Zero), _mm_unpackhi_epi16(D, Zero)));
  }
  alignas(16) std::int32_t Lanes[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(Lanes), Acc);
  return Lanes[0] + Lanes[1] + Lanes[2] + Lanes[3] + ScalarTail(A, B, K, ACount);
}

__attribute__((target("avx2"))) std::int32_t DifferenceAvx2(const std::int16_t* A, const std::int16_t* B,
                                                             int ACount) {
  const __m256i Zero = _mm256_setzero_si256();
  __m256i Acc = Zero;
  int K = 0;
  for (; K + 16 <= ACount; K += 16) {
    const __m256i X = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(A + K));
    const __m256i Y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(B + K));
    const __m256i D = _mm256_sub_epi16(_mm256_max_epi16(X, Y), _mm256_min_epi16(X, Y));
    // The AVX2 unpacks interleave within each 128-bit half. This only reorders lanes, and the
    // final sum of all lanes is unchanged.
    Acc = _mm256_add_epi32(Acc, _mm256_add_epi32(_mm256_unpacklo_epi16(D, Zero), _mm256_unpackhi_epi16(D, Zero)));
  }
  alignas(32) std::int32_t Lanes[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(Lanes), Acc);
  std::int32_t Sum = 0;
  for (std::int32_t Lane : Lanes) Sum += Lane;
  return Sum + ScalarTail(A, B, K, ACount);
}

TDifferenceKernel ChooseKernel() {
  // Initialising first keeps the feature check valid even if this runs during static
  // initialisation.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? DifferenceAvx2 : DifferenceSse2;
}
#else
std::int32_t DifferencePlain(const std::int16_t* A, const std::int16_t* B, int ACount) {
  return ScalarTail(A, B, 0, ACount);
}
TDifferenceKernel ChooseKernel() { return DifferencePlain; }
#endif

}  // namespace

namespace {
TDifferenceKernel Kernel() {
  // The function-local static runs ChooseKernel once, and its initialisation is thread-safe.
  static const TDifferenceKernel Chosen = ChooseKernel();
  return Chosen;
}
}  // namespace

std::int32_t PitchDifferenceSum(const std::int16_t* AWindow, int ALag) {
  const int Count = PitchHalfWindow - ALag;
  // A lag of 2048 or more leaves no terms, so the sum is 0.
  if (Count <= 0) return 0;
  return Kernel()(AWindow + PitchDifferenceStart, AWindow + PitchDifferenceStart + ALag, Count);
}

float PitchSimilarityAbove(const std::int16_t* AWindow, int ALag, int AFactor, float ABest) {
  constexpr int Chunk = 256;  // a multiple of every kernel's lane count
  const int Count = PitchHalfWindow - ALag;
  const std::int16_t* A = AWindow + PitchDifferenceStart;
  const std::int16_t* B = A + ALag;
  const TDifferenceKernel Difference = Kernel();
  std::int32_t Sum = 0;
  // Example: lag 674 gives Count 1374, summed as five chunks of 256 and then 94.
  for (int K = 0; K < Count; K += Chunk) {
    Sum += Difference(A + K, B + K, std::min(Chunk, Count - K));
    // The similarity only falls as the sum grows: once it is no better than
    // ABest here, the finished sum cannot beat ABest either.
    const float Partial = PitchSimilarity(Sum, ALag, AFactor);
    // Partial divides by the full term count, so it is the value the finished sum would give if no
    // further terms were added.
    if (Partial <= ABest) return Partial;
  }
  return PitchSimilarity(Sum, ALag, AFactor);
}

float PitchSimilarity(std::int32_t ASum, int ALag, int AFactor) {
  const double Count = PitchHalfWindow - ALag;
  // Example: factor 2 and mean difference 3276.8 give 1 - 2 * 3276.8 / 65536 = 0.9. Large
  // differences drive the value below 0.
  return static_cast<float>(1.0 - AFactor * (ASum / Count) / 65536.0);
}

int PitchLoudnessPeak(const std::int16_t* AWindow) {
  int Peak = 0;
  for (int I = 0; I < PitchLoudnessSpan; ++I) {
    // Widening to int first lets -32768 become 32768 without overflowing.
    const int Magnitude = std::abs(static_cast<int>(AWindow[I]));
    if (Magnitude > Peak) Peak = Magnitude;
  }
  return Peak;
}

// Example: index 1 (0.05) needs a peak of at least 3277, since 0.05 * 65536 = 3276.8.
bool PitchLoudEnough(int APeak, int AThresholdIndex) { return APeak / 65536.0 >= PitchThreshold(AThresholdIndex); }

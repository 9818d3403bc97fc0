#include "audio/capture/PitchFft.h"

#include <fftw3.h>

#include <algorithm>
#include <new>

namespace {

// FFTW's planner is not thread-safe; a function-local static is made once,
// under the compiler's guard. Executing a plan on other arrays of the same
// alignment (fftwf_malloc) is safe from any thread.
struct TPlans {
  fftwf_plan Forward;
  fftwf_plan Inverse;
  TPlans() {
    float* In = fftwf_alloc_real(TPitchAutocorrelation::Size);
    fftwf_complex* Out = fftwf_alloc_complex(TPitchAutocorrelation::Size / 2 + 1);
    // FFTW_ESTIMATE: no timing runs at start-up, and the same plan (so the same
    // rounding) on every run.
    Forward = fftwf_plan_dft_r2c_1d(TPitchAutocorrelation::Size, In, Out, FFTW_ESTIMATE);
    Inverse = fftwf_plan_dft_c2r_1d(TPitchAutocorrelation::Size, Out, In, FFTW_ESTIMATE);
    fftwf_free(In);
    fftwf_free(Out);
  }
};

const TPlans& Plans() {
  static const TPlans Instance;
  return Instance;
}

}  // namespace

TPitchAutocorrelation::TPitchAutocorrelation()
    : FInput(fftwf_alloc_real(Size)), FSpectrum(fftwf_alloc_complex(Size / 2 + 1)) {
  if (!FInput || !FSpectrum) {
    fftwf_free(FInput);
    fftwf_free(FSpectrum);
    throw std::bad_alloc();
  }
  std::fill(FInput, FInput + Size, 0.0f);
  Plans();
}

TPitchAutocorrelation::~TPitchAutocorrelation() {
  fftwf_free(FInput);
  fftwf_free(FSpectrum);
}

void TPitchAutocorrelation::Compute(float* ALags, int ALagCount) {
  auto* Spectrum = static_cast<fftwf_complex*>(FSpectrum);
  fftwf_execute_dft_r2c(Plans().Forward, FInput, Spectrum);
  for (int K = 0; K <= Size / 2; ++K) {
    Spectrum[K][0] = Spectrum[K][0] * Spectrum[K][0] + Spectrum[K][1] * Spectrum[K][1];
    Spectrum[K][1] = 0;
  }
  fftwf_execute_dft_c2r(Plans().Inverse, Spectrum, FInput);
  const float Scale = 1.0f / Size;  // FFTW's transforms are unnormalised
  const int Count = std::clamp(ALagCount, 0, Size / 2);
  for (int L = 0; L < Count; ++L) ALags[L] = FInput[L] * Scale;
}

#include "audio/capture/PitchFft.h"

#include <fftw3.h>

#include <algorithm>
#include <new>

namespace {

// FFTW's planner is not thread-safe; a function-local static is made once,
// under the compiler's guard. Executing a plan on other arrays of the same
// alignment (fftwf_malloc) is safe from any thread.
struct TFftPlans {
  fftwf_plan Forward;
  fftwf_plan Inverse;
  TFftPlans() {
    float* In = fftwf_alloc_real(TPitchFft::Size);
    fftwf_complex* Out = fftwf_alloc_complex(TPitchFft::Bins);
    // FFTW_ESTIMATE: no timing runs at start-up, and the same plan (so the same
    // rounding) on every run.
    Forward = fftwf_plan_dft_r2c_1d(TPitchFft::Size, In, Out, FFTW_ESTIMATE);
    Inverse = fftwf_plan_dft_c2r_1d(TPitchFft::Size, Out, In, FFTW_ESTIMATE);
    fftwf_free(In);
    fftwf_free(Out);
  }
};

const TFftPlans& FftPlans() {
  static const TFftPlans Instance;
  return Instance;
}

}  // namespace

TPitchFft::TPitchFft()
    : FSignal(fftwf_alloc_real(Size)), FSpectrum(reinterpret_cast<std::complex<float>*>(fftwf_alloc_complex(Bins))) {
  if (!FSignal || !FSpectrum) {
    fftwf_free(FSignal);
    fftwf_free(FSpectrum);
    throw std::bad_alloc();
  }
  std::fill(FSignal, FSignal + Size, 0.0f);
  std::fill(FSpectrum, FSpectrum + Bins, std::complex<float>());
  FftPlans();
}

TPitchFft::~TPitchFft() {
  fftwf_free(FSignal);
  fftwf_free(FSpectrum);
}

void TPitchFft::Forward() {
  fftwf_execute_dft_r2c(FftPlans().Forward, FSignal, reinterpret_cast<fftwf_complex*>(FSpectrum));
}

void TPitchFft::Inverse() {
  fftwf_execute_dft_c2r(FftPlans().Inverse, reinterpret_cast<fftwf_complex*>(FSpectrum), FSignal);
  const float Scale = 1.0f / Size;  // FFTW's transforms are unnormalised
  for (int I = 0; I < Size; ++I) FSignal[I] *= Scale;
}

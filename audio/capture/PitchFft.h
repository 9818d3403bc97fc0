#pragma once
// Autocorrelation of a real signal through one forward and one inverse FFT
// (FFTW, single precision). Each object owns its working arrays, so objects
// may run on different threads; the plans are made once for the process.
#include <memory>

class TPitchAutocorrelation {
 public:
  // Transform length: the analysed samples plus the largest lag must fit, so
  // that no lag wraps around.
  static constexpr int Size = 5120;

  TPitchAutocorrelation();
  ~TPitchAutocorrelation();
  TPitchAutocorrelation(const TPitchAutocorrelation&) = delete;
  TPitchAutocorrelation& operator=(const TPitchAutocorrelation&) = delete;

  // The Size-sample input; the caller fills it (zeros after the signal).
  float* Input() { return FInput; }
  // ARLags[τ] = Σ x[j] x[j + τ] for τ = 0 .. ALagCount - 1 (ALagCount ≤ Size / 2).
  // The input is consumed.
  void Compute(float* ALags, int ALagCount);

 private:
  float* FInput;
  void* FSpectrum;  // Size / 2 + 1 complex values
};

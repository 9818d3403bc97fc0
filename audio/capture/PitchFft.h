#pragma once
// A real signal's discrete Fourier transform and back (FFTW, single
// precision) on buffers the object owns, so objects may run on different
// threads; the plans are made once for the process.
#include <complex>

class TPitchFft {
 public:
  // Transform length: the analysed samples plus the longest lag looked at fit
  // without wrapping around.
  static constexpr int Size = 4096;
  static constexpr int Bins = Size / 2 + 1;

  TPitchFft();
  ~TPitchFft();
  TPitchFft(const TPitchFft&) = delete;
  TPitchFft& operator=(const TPitchFft&) = delete;

  float* Signal() { return FSignal; }                                        // Size values
  std::complex<float>* Spectrum() { return FSpectrum; }                      // Bins values
  // Signal -> Spectrum. The signal is kept.
  void Forward();
  // Spectrum -> Signal, scaled so that Inverse after Forward gives the signal
  // back. The spectrum is consumed.
  void Inverse();

 private:
  float* FSignal;
  std::complex<float>* FSpectrum;
};

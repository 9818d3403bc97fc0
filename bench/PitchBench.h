#pragma once
// Shared pieces of the pitch benchmarks: the analysed buffer with fixed
// settings, a plain reading of the analysis as the baseline, and aubio's
// yinfft as the outside reference (when the build has aubio).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/capture/Pitch.h"
#include "audio/capture/Record.h"

#ifdef CANTOVO_HAVE_AUBIO
#include <aubio/aubio.h>
#endif

// Settings for a benchmark run: threshold 3 %, no boost, standard or dynamic,
// the grid search or the precise detector.
inline void UsePitchSettings(bool ADynamic, bool APrecise = false) {
  TCaptureSettings Settings;
  Settings.Threshold = 0;
  Settings.MicBoost = 0;
  Settings.Difficulty = ADynamic ? 3 : 0;
  Settings.PitchDetector = APrecise ? 1 : 0;
  SetCaptureSettingsSource([Settings] { return Settings; });
}

inline void LoadWindow(TBuffer& ABuffer, const std::int16_t* ASamples) {
  std::copy(ASamples, ASamples + TBuffer::WindowLength, ABuffer.BufferArray.begin());
}

// The analysis read plainly, folded into the octave (-1 when no candidate exceeds 0).
inline float PlainPitchAnalysis(const std::int16_t* AWindow, bool ADynamic) {
  float Tone = PitchReferenceBestTone(AWindow, ADynamic, 1);
  while (Tone >= 12) Tone -= 12;
  return Tone;
}

#ifdef CANTOVO_HAVE_AUBIO
// aubio's yinfft over exactly one 4096-sample window per call.
class TAubioPitch {
 public:
  TAubioPitch()
      : FPitch(new_aubio_pitch("yinfft", TBuffer::WindowLength, TBuffer::WindowLength, 44100)),
        FIn(new_fvec(TBuffer::WindowLength)),
        FOut(new_fvec(1)) {
    aubio_pitch_set_unit(FPitch, "Hz");
  }
  ~TAubioPitch() {
    del_aubio_pitch(FPitch);
    del_fvec(FIn);
    del_fvec(FOut);
  }
  TAubioPitch(const TAubioPitch&) = delete;
  TAubioPitch& operator=(const TAubioPitch&) = delete;

  // Frequency in Hz, 0 when aubio finds none.
  double Detect(const std::int16_t* AWindow) {
    for (int I = 0; I < TBuffer::WindowLength; ++I) FIn->data[I] = AWindow[I] / 32768.0f;
    aubio_pitch_do(FPitch, FIn, FOut);
    return FOut->data[0];
  }

 private:
  aubio_pitch_t* FPitch;
  fvec_t* FIn;
  fvec_t* FOut;
};
#endif

#pragma once
// The settings that capture and pitch analysis read on every block and every
// analysis. They live in higher places (the options, the game mode's singer
// count), so they reach this library through one replaceable source.
#include <functional>

struct TCaptureSettings {
  int Threshold = 1;     // index: 3%, 5%, 10%, 15%, 20%
  int MicBoost = 0;      // index: Off, +6dB, +12dB, +18dB
  int Difficulty = 0;    // 3 selects the dynamic analysis
  int PitchDetector = 0; // 0 standard grid search, 1 precise detector
  int SavePlayback = 0;  // 1 keeps the whole recording (for Voice####.wav)
  int Echo = 0;          // 1 keeps the whole recording (for the monitoring stream)
  int Singers = 1;       // players singing now
};

using TCaptureSettingsSource = std::function<TCaptureSettings()>;

// Installs the source; an empty function restores the default, which is
// OptionsCaptureSettings(1). Set it before capture starts: the audio thread
// reads it without a lock.
void SetCaptureSettingsSource(TCaptureSettingsSource ASource);
TCaptureSettings CaptureSettings();
// The options' current values (the defaults above while there are no options)
// with ASingers singers: what a source installed by the game returns.
TCaptureSettings OptionsCaptureSettings(int ASingers);

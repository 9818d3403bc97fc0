#pragma once
// Singing a song for real from the terminal: the music plays on the output device, each singer
// sings into a recording device and the current lyric line is shown on standard error.
#include <functional>
#include <string>

#include "sing/SingSession.h"

class TAudioLayer;

struct TRealtimeSingOptions {
  int Difficulty = 0;
  int Singers = 1;     // singer 1 on the device's left channel, singer 2 on its right
  std::string Device;  // recording device name; empty: the first one
  double Fps = 60;
  double MicDelayMs = 60;  // the delay the sing clock allows for
  int PitchDetector = -1;  // as TOfflineSingOptions
  // Called once the output device plays, before capture starts (a test's loopback attaches here).
  std::function<void(TAudioLayer&)> OnOutputStarted;
};

// Sings ASong; false with AError set when the audio cannot be started.
bool SingRealtime(TSong& ASong, const TRealtimeSingOptions& AOptions, TSingResult& AResult, std::string& AError);

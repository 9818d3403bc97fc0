#pragma once
// Singing a song for real from the terminal: the music plays on the output device, each singer
// sings into a recording device and the current lyric line is shown on standard error.
#include <string>

#include "sing/SingSession.h"

struct TRealtimeSingOptions {
  int Difficulty = 0;
  int Singers = 1;     // singer 1 on the device's left channel, singer 2 on its right
  std::string Device;  // recording device name; empty: the first one
  double Fps = 60;
  double MicDelayMs = 60;  // the delay the sing clock allows for
  int PitchDetector = -1;  // as TOfflineSingOptions
};

// Sings ASong; false with AError set when the audio cannot be started.
bool SingRealtime(TSong& ASong, const TRealtimeSingOptions& AOptions, TSingResult& AResult, std::string& AError);

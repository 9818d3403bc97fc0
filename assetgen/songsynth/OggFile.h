#pragma once
#include <string>
#include <vector>

namespace cantovo::songsynth {

// Stereo float samples (-1..1), one vector per channel, at 44100 Hz.
struct TStereo {
  std::vector<float> Left;
  std::vector<float> Right;
};

// Encodes the samples as Ogg Vorbis with FFmpeg. AQuality is the Vorbis
// quality scale (-1..10). False with AError set on failure.
bool WriteOggVorbis(const std::string& AFileName, const TStereo& ASound, double AQuality, std::string& AError);

}  // namespace cantovo::songsynth

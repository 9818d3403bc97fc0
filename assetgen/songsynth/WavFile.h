#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace cantovo::songsynth {

// Writes 16-bit PCM mono at ASampleRate as a RIFF/WAVE file. False on I/O errors.
bool WriteWav(const std::string& AFileName, const std::vector<std::int16_t>& ASamples, int ASampleRate);

}  // namespace cantovo::songsynth

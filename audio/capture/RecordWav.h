#pragma once
// 16-bit PCM WAV files: the 44-byte header of the voice recordings, and a
// reader for voice files given to the command-line tools.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The canonical 44-byte header of a mono 16-bit 44100 Hz file with ADataSize bytes of samples.
std::array<std::uint8_t, 44> RecordWavHeader(std::uint32_t ADataSize);

struct TRecordWav {
  int SampleRate = 0;
  int Channels = 0;
  std::vector<std::int16_t> Samples;  // interleaved frames
  std::string Error;                  // empty on success

  std::size_t FrameCount() const { return Channels > 0 ? Samples.size() / Channels : 0; }
};

// Reads a 16-bit PCM WAV file (plain or extensible format, any channel count).
// On failure Error says why and Samples is empty.
TRecordWav ReadRecordWav(const std::string& AFileName);
// The same from bytes already in memory.
TRecordWav ParseRecordWav(const std::vector<std::uint8_t>& AData);
// Writes interleaved 16-bit samples as a PCM WAV file; false when it cannot.
bool WriteRecordWav(const std::string& AFileName, const std::vector<std::int16_t>& ASamples, int AChannels,
                    int ASampleRate);

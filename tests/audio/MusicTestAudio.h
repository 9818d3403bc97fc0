#pragma once
// Test audio made on the spot: sine waves written by FFmpeg's encoders into a
// temporary folder unique to the test process.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/layer/AudioDecoder.h"
#include "audio/layer/AudioEncoder.h"
#include "audio/layer/AudioTypes.h"

namespace musictest {

// Removes the process's folder when the test program ends.
struct TTempFolder {
  std::filesystem::path Path;
  ~TTempFolder() {
    std::error_code Error;
    if (!Path.empty()) std::filesystem::remove_all(Path, Error);
  }
};
inline TTempFolder TempFolder;

inline std::filesystem::path TempDir() {
  if (TempFolder.Path.empty()) {
    TempFolder.Path = std::filesystem::temp_directory_path() / ("cantovo-audio-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(TempFolder.Path);
  }
  return TempFolder.Path;
}

// Interleaved stereo: a tone on the left, another one on the right, rising
// pitch so that any misplaced sample shows.
inline std::vector<std::int16_t> Tone(double ASeconds, double AFreq = 440.0, double AAmplitude = 0.5) {
  const int Frames = static_cast<int>(ASeconds * 44100);
  std::vector<std::int16_t> Samples(static_cast<std::size_t>(Frames) * 2);
  double Phase = 0;
  for (int i = 0; i < Frames; ++i) {
    const double Freq = AFreq * (1.0 + 0.5 * i / Frames);
    Phase += 2 * M_PI * Freq / 44100;
    Samples[2 * i] = static_cast<std::int16_t>(std::lrint(32767 * AAmplitude * std::sin(Phase)));
    Samples[2 * i + 1] = static_cast<std::int16_t>(std::lrint(32767 * AAmplitude * std::sin(1.5 * Phase)));
  }
  return Samples;
}

// Writes ASamples into TempDir()/AName (format by extension) and returns the path.
inline std::string MakeFile(const std::string& AName, const std::vector<std::int16_t>& ASamples, int AChannels = 2) {
  const std::string Path = (TempDir() / AName).string();
  TAudioEncodeOptions Options;
  Options.Channels = AChannels;
  std::string Error;
  if (!EncodeAudioFile(Path, ASamples, Options, &Error)) return std::string();
  return Path;
}

// Every sample of a file, as the decoder delivers it (16-bit stereo, 44100 Hz).
inline std::vector<std::int16_t> DecodeAll(const std::string& AFile) {
  TAudioDecoder Decoder;
  EXPECT_EQ(Decoder.Open(AFile), aeOk);
  std::vector<std::int16_t> All;
  std::vector<std::int16_t> Chunk(4096 * 2);
  while (const int Got = Decoder.Read(Chunk.data(), 4096)) All.insert(All.end(), Chunk.begin(), Chunk.begin() + Got * 2);
  return All;
}

}  // namespace musictest

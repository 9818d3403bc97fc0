#pragma once
// Writes 16-bit samples at 44100 Hz into an audio file with FFmpeg. The format
// follows the file's extension: .mp3 (LAME), .ogg (Vorbis), .opus, .flac, .wav, .m4a and .aac
// (AAC); Codec picks another encoder for the container (Opus in .ogg).
// Used by the sound generator and by tests that need real audio files.
#include <cstdint>
#include <string>
#include <vector>

struct TAudioEncodeOptions {
  int Channels = 2;        // of the samples given (interleaved)
  int BitRate = 128000;    // for lossy codecs
  std::string Codec;       // the encoder's name; empty: the extension's usual one
};

// False (with AError filled) when the format or codec is not available or writing fails.
bool EncodeAudioFile(const std::string& AFileName, const std::vector<std::int16_t>& ASamples,
                     const TAudioEncodeOptions& AOptions, std::string* AError = nullptr);

#pragma once
// Handles, error codes, flags and callback shapes of the audio layer that the
// engine (TMusicBass) is written against.
#include <cstdint>
#include <functional>
#include <string>

using TAudioHandle = std::uint32_t;  // 0 = no channel

// Error codes of the last failing call (per thread). The numbers are stable:
// the engine maps several of them to texts.
enum TAudioError : int {
  aeOk = 0,
  aeMem = 1,        // out of memory
  aeFileOpen = 2,   // the file could not be opened
  aeDriver = 3,     // no usable device driver
  aeBufLost = 4,
  aeHandle = 5,     // not a valid channel handle
  aeFormat = 6,     // sample format not supported
  aePosition = 7,   // position out of range
  aeInit = 8,       // the device (output or recording) is not initialised
  aeStart = 9,      // the output is not running
  aeAlready = 14,   // already initialised
  aeIllType = 19,
  aeIllParam = 20,  // an illegal parameter
  aeNo3D = 21,
  aeDevice = 23,    // illegal device number
  aeNoPlay = 24,    // the channel is not playing
  aeFreq = 25,      // sample rate out of range
  aeNoHW = 29,
  aeNotAvail = 37,  // not available (e.g. a user stream on the "no sound" device)
  aeDecode = 38,
  aeDX = 39,
  aeFileForm = 41,  // not an audio file
  aeSpeaker = 42,
  aeCodec = 44,     // the audio codec is not available
  aeUnknown = -1,
};

// Configuration options (TAudioLayer::SetConfig).
enum TAudioConfig : std::uint32_t {
  acBuffer = 0,        // playback buffer length in ms (user streams are filled that far ahead)
  acUpdatePeriod = 1,  // how often the update thread tops up the buffers, in ms
};

// Flags.
constexpr std::uint32_t afPrescan = 0x20000;      // StreamCreateFile: scan the whole file for the exact length
constexpr std::uint32_t afUnicode = 0x80000000;   // accepted for compatibility; names are UTF-8 anyway
constexpr std::uint32_t afStreamProcEnd = 0x80000000;  // returned by a stream procedure: no more data

// Channel attributes.
constexpr std::uint32_t aaVolume = 2;

// Channel activity (ChannelIsActive).
enum TAudioActive : std::uint32_t { aaStopped = 0, aaPlaying = 1, aaStalled = 2, aaPaused = 3 };

// Position modes.
constexpr std::uint32_t apByte = 0;

// The output format of every stream: 16-bit signed stereo at 44100 Hz.
constexpr int AudioRate = 44100;
constexpr int AudioChannels = 2;
constexpr int AudioFrameBytes = 4;

// Called on the capture thread with each block of interleaved 16-bit samples
// of a recording device. Returning false stops the delivery.
using TRecordProc = bool (*)(TAudioHandle AHandle, const void* ABuffer, std::uint32_t ALength, void* AUser);
// Called on the update thread to fill a user stream's buffer; returns the bytes
// written, or'ed with afStreamProcEnd when the stream ends.
using TStreamProc = std::uint32_t (*)(TAudioHandle AHandle, void* ABuffer, std::uint32_t ALength, void* AUser);

// Sees what a channel (or the whole output) hands to the device, on the device thread: AFrames
// frames of AChannels interleaved samples, the first of them heard at AHeardNs (TAudioLayer::ClockNs).
using TOutputObserver =
    std::function<void(const std::int16_t* ASamples, int AFrames, int AChannels, std::int64_t AHeardNs)>;

// Output device information after Init.
struct TAudioInfo {
  std::uint32_t MinBuf = 0xFFFFFFFF;  // minimum buffer length in ms, 0xFFFFFFFF when unknown
  std::uint32_t Latency = 0;         // ms
  std::uint32_t Freq = 0;
};

struct TAudioDeviceInfo {
  std::string Name;
  bool IsDefault = false;
};

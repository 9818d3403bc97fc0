#pragma once
// One running capture of a recording device: 16-bit samples from SDL2,
// delivered to the record procedure in blocks of one period on SDL's audio thread.
#include <SDL2/SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/layer/AudioTypes.h"

class TCaptureChannel {
 public:
  // APeriodMs: block length; 0 means 100 ms.
  TCaptureChannel(TAudioHandle AHandle, int AChannels, int APeriodMs, TRecordProc AProc, void* AUser);
  ~TCaptureChannel();
  TCaptureChannel(const TCaptureChannel&) = delete;
  TCaptureChannel& operator=(const TCaptureChannel&) = delete;

  // Opens the SDL capture device (nullptr: the default) and starts it; 0 or an error code.
  int Start(const char* ADeviceName);
  // Stops and closes the device; waits for a running callback to return.
  void Stop();
  bool Active() const;
  int BlockFrames() const { return FBlockFrames; }

  // Splits incoming bytes into blocks and hands each full block on (public for tests).
  void Feed(const std::uint8_t* AData, int ALength);

 private:
  static void SDLCALL Callback(void* AUser, Uint8* AStream, int ALength);

  TAudioHandle FHandle;
  int FChannels;
  int FBlockFrames;
  TRecordProc FProc;
  void* FUser;
  SDL_AudioDeviceID FDevice = 0;
  std::vector<std::uint8_t> FBlock;
  std::size_t FFill = 0;
  std::atomic<bool> FDelivering{true};
};

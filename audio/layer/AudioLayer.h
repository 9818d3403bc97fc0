#pragma once
// The audio layer on SDL2 and FFmpeg: one output device at 44100 Hz, 16-bit
// stereo, whose callback mixes every playing channel; file and user streams;
// recording devices. Calls report failure by their result and leave an error
// code for ErrorGetCode (per thread).
#include <SDL2/SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/layer/AudioTypes.h"

class TAudioChannel;
class TFileStream;
class TCaptureChannel;

// One hold on SDL's audio subsystem (SDL counts the holds). SDL's start-up is not thread-safe, so
// whoever starts the engine on a worker thread takes a hold on its own thread first and tells the
// engine that the subsystem is up.
class TSdlAudioHold {
 public:
  TSdlAudioHold() : FHeld(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
  ~TSdlAudioHold() {
    if (FHeld) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  TSdlAudioHold(const TSdlAudioHold&) = delete;
  TSdlAudioHold& operator=(const TSdlAudioHold&) = delete;
  bool Held() const { return FHeld; }

 private:
  bool FHeld;
};

class TAudioLayer {
 public:
  // Frames per device callback.
  static constexpr int DeviceFrames = 1024;

  // ASubsystemUp: the caller holds SDL's audio subsystem (see TSdlAudioHold), so the layer
  // neither starts nor stops it.
  explicit TAudioLayer(bool ASubsystemUp = false);
  ~TAudioLayer();  // frees everything still open
  TAudioLayer(const TAudioLayer&) = delete;
  TAudioLayer& operator=(const TAudioLayer&) = delete;

  int ErrorGetCode() const;

  // Output.
  bool SetConfig(std::uint32_t AOption, std::uint32_t AValue);
  std::uint32_t GetConfig(std::uint32_t AOption) const;
  // ADevice 1 (or -1) is the default output device; only 44100 Hz is offered.
  bool Init(int ADevice, std::uint32_t AFreq, std::uint32_t AFlags);
  bool GetInfo(TAudioInfo& AInfo);
  bool Free();
  // 0 is the "no sound" device, 1 the output device.
  bool SetDevice(int ADevice);
  bool Initialized() const { return FOutput != 0; }

  // Streams.
  TAudioHandle StreamCreateFile(const std::string& AFileName, std::uint32_t AFlags);
  TAudioHandle StreamCreate(std::uint32_t AFreq, std::uint32_t AChannels, std::uint32_t AFlags, TStreamProc AProc,
                            void* AUser);
  bool StreamFree(TAudioHandle AHandle);

  // Channels (streams and recordings).
  bool ChannelPlay(TAudioHandle AHandle, bool ARestart);
  bool ChannelStop(TAudioHandle AHandle);
  std::uint32_t ChannelIsActive(TAudioHandle AHandle);
  bool ChannelSetAttribute(TAudioHandle AHandle, std::uint32_t AAttrib, float AValue);
  bool ChannelGetAttribute(TAudioHandle AHandle, std::uint32_t AAttrib, float& AValue);
  // Bytes of the channel's own format; -1 on error or when the length is unknown.
  std::int64_t ChannelGetLength(TAudioHandle AHandle, std::uint32_t AMode);
  std::int64_t ChannelGetPosition(TAudioHandle AHandle, std::uint32_t AMode);
  bool ChannelSetPosition(TAudioHandle AHandle, std::int64_t APos, std::uint32_t AMode);
  double ChannelBytes2Seconds(TAudioHandle AHandle, std::int64_t APos);
  std::int64_t ChannelSeconds2Bytes(TAudioHandle AHandle, double APos);

  // Recording devices (numbered from 0 in SDL's capture list).
  bool RecordGetDeviceInfo(int ADevice, TAudioDeviceInfo& AInfo);
  bool RecordInit(int ADevice);
  bool RecordFree();
  bool RecordSetDevice(int ADevice);
  // Volume of input AInput of the current recording device; -1 when it does not
  // exist. SDL offers no inputs: every device has one input, "Default".
  int RecordGetInput(int AInput, float* AVolume);
  std::string RecordGetInputName(int AInput);
  // AFlags: 0 (16-bit) with the period in ms in the high word.
  TAudioHandle RecordStart(std::uint32_t AFreq, std::uint32_t AChannels, std::uint32_t AFlags, TRecordProc AProc,
                           void* AUser);

  // Frames of sound the position accounts for between hand-over and hearing.
  int OutputLatencyFrames() const { return FDeviceFrames; }

  // The clock of hand-over and capture times (steady, in ns).
  static std::int64_t ClockNs();
  // Watches what channel AHandle hands to the device (AHandle 0: the whole output mix), timed by
  // HeardAtNs; an empty observer stops watching. Once this returns, an old observer is not called.
  bool SetOutputObserver(TAudioHandle AHandle, TOutputObserver AObserver);

 private:
  static void SDLCALL OutputCallback(void* AUser, Uint8* AStream, int ALength);
  void MixInto(std::int16_t* AOut, int AFrames);
  void UpdateLoop();
  std::shared_ptr<TAudioChannel> FindChannel(TAudioHandle AHandle);
  std::shared_ptr<TCaptureChannel> FindCapture(TAudioHandle AHandle);
  TAudioHandle NextHandle();
  bool StopCapture(TAudioHandle AHandle);

  bool FSubsystem = false;     // SDL's audio subsystem is up
  bool FOwnSubsystem = false;  // ... and was started by us
  SDL_AudioDeviceID FOutput = 0;
  int FDeviceFrames = 0;
  std::atomic<std::uint32_t> FBufferMs{500};  // read by the update thread
  std::atomic<std::uint32_t> FUpdatePeriod{100};
  int FCurrentOutput = 1;

  mutable std::mutex FLock;  // channel tables; the device callback holds it only while mixing
  std::map<TAudioHandle, std::shared_ptr<TAudioChannel>> FChannels;
  std::vector<std::shared_ptr<TAudioChannel>> FPlaying;
  std::vector<std::int32_t> FAcc;
  TOutputObserver FOutputObserver;  // the whole mix
  TAudioHandle FLastHandle = 0;

  // Recording.
  std::vector<std::string> FCaptureNames;
  std::map<int, std::vector<TAudioHandle>> FRecordInit;  // initialised devices and their captures
  int FCurrentRecord = -1;
  std::map<TAudioHandle, std::shared_ptr<TCaptureChannel>> FCaptures;

  std::thread FUpdater;
  std::mutex FUpdateLock;
  std::condition_variable FUpdateWake;
  bool FUpdateQuit = false;
};

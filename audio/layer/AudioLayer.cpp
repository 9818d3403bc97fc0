/*
 * Implements TAudioLayer on SDL. An output device callback mixes the playing channels into a
 * 32-bit accumulator and clamps the sum to 16 bits. An update thread tops up every channel's
 * buffer. Capture channels are tied to the recording devices that have been initialised. FLock
 * guards the channel and capture tables, and the device callback holds it while mixing;
 * FUpdateLock and FUpdateWake only pace and stop the update thread. Channels are held by
 * shared_ptr, so a freed channel lives until the callback or an update pass drops its copy.
 */
#include "audio/layer/AudioLayer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

extern "C" {
#include <libavutil/log.h>
}

#include "audio/layer/AudioCapture.h"
#include "audio/layer/AudioChannel.h"
#include "audio/layer/AudioMix.h"

namespace {
// Kept per thread, so a failure on one thread never overwrites the code another thread reads back
// with ErrorGetCode.
thread_local int LastError = aeOk;

// Records ACode and returns false, so bool methods can write return Fail(code); methods with other
// results use the comma operator, as in return Fail(aeInit), 0.
bool Fail(int ACode) {
  LastError = ACode;
  return false;
}
bool Ok() {
  LastError = aeOk;
  return true;
}
// MixInto stamps each block with this steady clock and ChannelGetPosition passes it to the stream,
// so both use the time base that ClockNs exposes.
std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

TAudioLayer::TAudioLayer(bool ASubsystemUp) {
  // FFmpeg's notes about time stamps of skipped priming samples are no news here.
  if (av_log_get_level() == AV_LOG_INFO) av_log_set_level(AV_LOG_ERROR);
  // SDL_InitSubSystem returns 0 on success. The subsystem is started only when the caller does not
  // already hold it, and FOwnSubsystem tells the destructor to quit it again.
  FOwnSubsystem = !ASubsystemUp && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  FSubsystem = ASubsystemUp || FOwnSubsystem;
  // The update thread starts at once, even before Init; until streams are created its passes find
  // no channels.
  FUpdater = std::thread([this] { UpdateLoop(); });
}

TAudioLayer::~TAudioLayer() {
  {
    // Setting the flag under FUpdateLock means the loop either sees it before waiting or is woken
    // by the notify; otherwise the notify could fall between its check and its wait, delaying the
    // join by up to a period.
    std::lock_guard<std::mutex> Guard(FUpdateLock);
    FUpdateQuit = true;
  }
  FUpdateWake.notify_all();
  // The update thread is joined before recordings and output are freed, so no update pass runs
  // during teardown.
  FUpdater.join();
  // RecordFree works on FCurrentRecord, so each initialised device is made current in turn until
  // the map is empty.
  while (!FRecordInit.empty()) {
    FCurrentRecord = FRecordInit.begin()->first;
    RecordFree();
  }
  // Free fails with aeInit and does nothing when no output was opened.
  Free();
  if (FOwnSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int TAudioLayer::ErrorGetCode() const { return LastError; }

// Handles count up from 1 under FLock, so 0 stays the "no channel" value, and streams and captures
// share one numbering.
TAudioHandle TAudioLayer::NextHandle() {
  std::lock_guard<std::mutex> Guard(FLock);
  return ++FLastHandle;
}

// --- Output ------------------------------------------------------------------

bool TAudioLayer::SetConfig(std::uint32_t AOption, std::uint32_t AValue) {
  // The accepted range is 10 to 5000 ms. The value sets how many frames UpdateLoop asks each
  // channel to hold: 500 ms is 22050 frames.
  if (AOption == acBuffer) {
    if (AValue < 10 || AValue > 5000) return Fail(aeIllParam);
    FBufferMs = AValue;
    return Ok();
  }
  if (AOption == acUpdatePeriod) {
    // 0 selects the 100 ms default; any other value must lie between 5 and 100.
    if (AValue != 0 && (AValue < 5 || AValue > 100)) return Fail(aeIllParam);
    FUpdatePeriod = AValue == 0 ? 100 : AValue;
    return Ok();
  }
  return Fail(aeIllType);
}

std::uint32_t TAudioLayer::GetConfig(std::uint32_t AOption) const {
  // Unknown options read as 0.
  return AOption == acBuffer ? FBufferMs.load() : AOption == acUpdatePeriod ? FUpdatePeriod.load() : 0;
}

bool TAudioLayer::Init(int ADevice, std::uint32_t AFreq, std::uint32_t) {
  // Only the default device (1 or -1) at AudioRate is accepted, and the flags argument is ignored.
  if (ADevice != 1 && ADevice != -1) return Fail(aeDevice);
  if (FOutput != 0) return Fail(aeAlready);
  if (AFreq != static_cast<std::uint32_t>(AudioRate)) return Fail(aeFreq);
  if (!FSubsystem) return Fail(aeDriver);
  SDL_AudioSpec Want{};
  Want.freq = AudioRate;
  Want.format = AUDIO_S16SYS;
  Want.channels = AudioChannels;
  Want.samples = DeviceFrames;
  Want.callback = &TAudioLayer::OutputCallback;
  Want.userdata = this;
  SDL_AudioSpec Have{};
  // The accumulator is sized for four times the requested frames up front and grown if SDL grants
  // more, so MixInto never allocates inside the callback.
  FAcc.assign(static_cast<std::size_t>(DeviceFrames) * AudioChannels * 4, 0);
  const SDL_AudioDeviceID Device = SDL_OpenAudioDevice(nullptr, 0, &Want, &Have, 0);
  if (Device == 0) return Fail(aeDriver);
  // SDL may grant a different buffer size; the granted frame count feeds GetInfo's MinBuf and
  // OutputLatencyFrames.
  FDeviceFrames = Have.samples;
  if (FAcc.size() < static_cast<std::size_t>(Have.samples) * AudioChannels)
    FAcc.assign(static_cast<std::size_t>(Have.samples) * AudioChannels, 0);
  FOutput = Device;
  FCurrentOutput = 1;
  // Unpausing starts the callback, which begins mixing at once.
  SDL_PauseAudioDevice(FOutput, 0);
  return Ok();
}

bool TAudioLayer::GetInfo(TAudioInfo& AInfo) {
  if (FOutput == 0) return Fail(aeInit);
  AInfo.Freq = AudioRate;
  // Rounds the device buffer up to whole ms: 1024 frames give (1024000 + 44099) / 44100 = 24 ms.
  AInfo.MinBuf = static_cast<std::uint32_t>((FDeviceFrames * 1000 + AudioRate - 1) / AudioRate);
  AInfo.Latency = AInfo.MinBuf;
  return Ok();
}

bool TAudioLayer::Free() {
  if (FOutput == 0) return Fail(aeInit);
  SDL_CloseAudioDevice(FOutput);  // waits for a running callback
  FOutput = 0;
  // FLock is taken only after the close. Holding it earlier could deadlock, because the close
  // waits for a callback that is itself waiting for FLock.
  std::lock_guard<std::mutex> Guard(FLock);
  FPlaying.clear();
  FChannels.clear();
  return Ok();
}

bool TAudioLayer::SetDevice(int ADevice) {
  // Device 0 needs no open output, while device 1 needs Init. StreamCreate refuses user streams
  // while device 0 is current.
  if (ADevice != 0 && ADevice != 1) return Fail(aeDevice);
  if (ADevice == 1 && FOutput == 0) return Fail(aeInit);
  FCurrentOutput = ADevice;
  return Ok();
}

void SDLCALL TAudioLayer::OutputCallback(void* AUser, Uint8* AStream, int ALength) {
  // SDL passes the length in bytes; dividing by AudioFrameBytes gives frames, so 4096 bytes are
  // 1024 stereo frames.
  static_cast<TAudioLayer*>(AUser)->MixInto(reinterpret_cast<std::int16_t*>(AStream), ALength / AudioFrameBytes);
}

void TAudioLayer::MixInto(std::int16_t* AOut, int AFrames) {
  // The time is read before waiting for FLock, so the stamp marks when the callback started rather
  // than when the lock came free.
  const std::int64_t Now = NowNs();
  std::lock_guard<std::mutex> Guard(FLock);
  // Caps the frame count at the accumulator's capacity, so the fill and the mix stay within FAcc.
  AFrames = std::min(AFrames, static_cast<int>(FAcc.size() / AudioChannels));
  std::fill(FAcc.begin(), FAcc.begin() + AFrames * AudioChannels, 0);
  // A channel in FPlaying whose Playing flag is cleared, for example during a restart, is skipped
  // but not removed.
  for (const auto& Channel : FPlaying)
    if (Channel->Playing.load(std::memory_order_relaxed)) Channel->Mix(FAcc.data(), AFrames, Now);
  // Summing in 32 bits lets several loud channels add up without wrapping; only the total is
  // clamped.
  MixStore(AOut, FAcc.data(), AFrames * AudioChannels);
  // The observer runs on the device thread under FLock, with the block's first frame heard at the
  // callback's time stamp.
  if (FOutputObserver) FOutputObserver(AOut, AFrames, AudioChannels, HeardAtNs(Now, 0));
}

std::int64_t TAudioLayer::ClockNs() { return NowNs(); }

// Handle 0 sets the whole-mix observer. Other handles are looked up only among streams, so a
// capture handle fails with aeHandle. Both kinds of observer are swapped under FLock, the lock
// MixInto holds while mixing.
bool TAudioLayer::SetOutputObserver(TAudioHandle AHandle, TOutputObserver AObserver) {
  std::lock_guard<std::mutex> Guard(FLock);
  if (AHandle == 0) {
    FOutputObserver = std::move(AObserver);
    return Ok();
  }
  auto It = FChannels.find(AHandle);
  if (It == FChannels.end()) return Fail(aeHandle);
  It->second->Observer = std::move(AObserver);
  return Ok();
}

void TAudioLayer::UpdateLoop() {
  // Work is a snapshot of FChannels, so Update runs without FLock and the device callback can keep
  // mixing meanwhile. The shared_ptrs keep a channel freed during a pass alive until the snapshot
  // is cleared.
  std::vector<std::shared_ptr<TAudioChannel>> Work;
  std::unique_lock<std::mutex> Wait(FUpdateLock);
  while (!FUpdateQuit) {
    Wait.unlock();
    {
      std::lock_guard<std::mutex> Guard(FLock);
      Work.clear();
      for (const auto& Entry : FChannels) Work.push_back(Entry.second);
    }
    // The target is converted to frames on every pass, so a SetConfig change applies from the next
    // pass on.
    const int BufferFrames = static_cast<int>(static_cast<std::int64_t>(FBufferMs.load()) * AudioRate / 1000);
    for (const auto& Channel : Work) Channel->Update(BufferFrames);
    Work.clear();  // a freed channel goes away here, not later
    Wait.lock();
    // Checked again after relocking, so a quit set during the pass ends the loop before it waits.
    if (FUpdateQuit) break;
    // Wakes on timeout or on a notify from ChannelPlay, ChannelSetPosition or the destructor, so a
    // new play or seek is filled without waiting a full period.
    FUpdateWake.wait_for(Wait, std::chrono::milliseconds(FUpdatePeriod.load()));
  }
}

// --- Streams -----------------------------------------------------------------

TAudioHandle TAudioLayer::StreamCreateFile(const std::string& AFileName, std::uint32_t AFlags) {
  if (FOutput == 0) return Fail(aeInit), 0;
  auto Stream = std::make_shared<TFileStream>(NextHandle());
  // Opening, including the prescan with afPrescan, runs without FLock, so a slow file does not
  // hold up the device callback.
  const int Error = Stream->Open(AFileName, (AFlags & afPrescan) != 0);
  if (Error != aeOk) return Fail(Error), 0;
  std::lock_guard<std::mutex> Guard(FLock);
  // The stream is registered but not playing; ChannelPlay is what adds it to FPlaying.
  FChannels[Stream->Handle] = Stream;
  LastError = aeOk;
  return Stream->Handle;
}

TAudioHandle TAudioLayer::StreamCreate(std::uint32_t AFreq, std::uint32_t AChannels, std::uint32_t AFlags,
                                       TStreamProc AProc, void* AUser) {
  if (FOutput == 0) return Fail(aeInit), 0;
  // User streams are refused with aeNotAvail while SetDevice(0) is current; file streams are not.
  if (FCurrentOutput == 0) return Fail(aeNotAvail), 0;
  if (AFreq != static_cast<std::uint32_t>(AudioRate)) return Fail(aeFreq), 0;
  // Accepts only mono or stereo, with no flags, and requires a procedure.
  if ((AChannels != 1 && AChannels != 2) || AFlags != 0 || !AProc) return Fail(aeFormat), 0;
  auto Stream = std::make_shared<TUserStream>(NextHandle(), static_cast<int>(AChannels), AProc, AUser);
  std::lock_guard<std::mutex> Guard(FLock);
  FChannels[Stream->Handle] = Stream;
  LastError = aeOk;
  return Stream->Handle;
}

bool TAudioLayer::StreamFree(TAudioHandle AHandle) {
  std::shared_ptr<TAudioChannel> Channel;
  {
    std::lock_guard<std::mutex> Guard(FLock);
    auto It = FChannels.find(AHandle);
    if (It == FChannels.end()) return Fail(aeHandle);
    Channel = It->second;
    FChannels.erase(It);
    // Removing the channel from FPlaying under FLock means the next callback no longer mixes it.
    FPlaying.erase(std::remove(FPlaying.begin(), FPlaying.end(), Channel), FPlaying.end());
  }
  // The flag is cleared on the object itself, so a holder such as an update pass already under way
  // reads it as stopped.
  Channel->Playing.store(false);
  return Ok();
}

std::shared_ptr<TAudioChannel> TAudioLayer::FindChannel(TAudioHandle AHandle) {
  std::lock_guard<std::mutex> Guard(FLock);
  auto It = FChannels.find(AHandle);
  return It == FChannels.end() ? nullptr : It->second;
}

std::shared_ptr<TCaptureChannel> TAudioLayer::FindCapture(TAudioHandle AHandle) {
  std::lock_guard<std::mutex> Guard(FLock);
  auto It = FCaptures.find(AHandle);
  return It == FCaptures.end() ? nullptr : It->second;
}

bool TAudioLayer::ChannelPlay(TAudioHandle AHandle, bool ARestart) {
  auto Channel = FindChannel(AHandle);
  // A capture handle succeeds without doing anything, because a capture runs from RecordStart on.
  if (!Channel) return FindCapture(AHandle) ? Ok() : Fail(aeHandle);
  // For a file stream, a restart first stops it and seeks to frame 0. Without a restart, a stream
  // that has played to its end is refused.
  if (auto* File = dynamic_cast<TFileStream*>(Channel.get())) {
    if (ARestart) {
      File->Playing.store(false);
      File->SetPosition(0);
    } else if (File->Drained()) {
      return Fail(aeNoPlay) ;  // at the end: nothing to play until it is moved
    }
  }
  {
    std::lock_guard<std::mutex> Guard(FLock);
    // Playing the same channel again adds no duplicate entry, which would mix it twice per block.
    if (std::find(FPlaying.begin(), FPlaying.end(), Channel) == FPlaying.end()) FPlaying.push_back(Channel);
    Channel->Playing.store(true);
  }
  // Wakes the update thread so the channel's buffer is filled before the next period.
  FUpdateWake.notify_all();
  return Ok();
}

bool TAudioLayer::ChannelStop(TAudioHandle AHandle) {
  // Capture handles are stopped and removed for good. Streams stay in FChannels and can be played
  // again.
  if (FindCapture(AHandle)) return StopCapture(AHandle);
  auto Channel = FindChannel(AHandle);
  if (!Channel) return Fail(aeHandle);
  std::lock_guard<std::mutex> Guard(FLock);
  Channel->Playing.store(false);
  FPlaying.erase(std::remove(FPlaying.begin(), FPlaying.end(), Channel), FPlaying.end());
  return Ok();
}

std::uint32_t TAudioLayer::ChannelIsActive(TAudioHandle AHandle) {
  // Captures report their own state through Active; streams report only the Playing flag, so
  // aaStalled and aaPaused never come from here.
  if (auto Capture = FindCapture(AHandle)) return Ok(), Capture->Active() ? aaPlaying : aaStopped;
  auto Channel = FindChannel(AHandle);
  if (!Channel) return Fail(aeHandle), aaStopped;
  Ok();
  return Channel->Playing.load() ? aaPlaying : aaStopped;
}

bool TAudioLayer::ChannelSetAttribute(TAudioHandle AHandle, std::uint32_t AAttrib, float AValue) {
  auto Channel = FindChannel(AHandle);
  if (!Channel) return Fail(aeHandle);
  if (AAttrib != aaVolume) return Fail(aeIllType);
  // Any finite, non-negative volume is accepted, including values above 1.
  if (!std::isfinite(AValue) || AValue < 0) return Fail(aeIllParam);
  Channel->Volume.store(AValue);
  return Ok();
}

bool TAudioLayer::ChannelGetAttribute(TAudioHandle AHandle, std::uint32_t AAttrib, float& AValue) {
  auto Channel = FindChannel(AHandle);
  if (!Channel) return Fail(aeHandle);
  if (AAttrib != aaVolume) return Fail(aeIllType);
  AValue = Channel->Volume.load();
  return Ok();
}

std::int64_t TAudioLayer::ChannelGetLength(TAudioHandle AHandle, std::uint32_t AMode) {
  auto Channel = FindChannel(AHandle);
  auto* File = dynamic_cast<TFileStream*>(Channel.get());
  // Only file streams have a length or position: a user stream gives aeNotAvail and an unknown
  // handle gives aeHandle.
  if (!File) return Fail(Channel ? aeNotAvail : aeHandle), -1;
  if (AMode != apByte) return Fail(aeNotAvail), -1;
  // A negative Length marks a length that is not known.
  if (File->Length() < 0) return Fail(aeNotAvail), -1;
  Ok();
  // Frames times 4 bytes, so 44100 frames report 176400 bytes.
  return File->Length() * AudioFrameBytes;
}

std::int64_t TAudioLayer::ChannelGetPosition(TAudioHandle AHandle, std::uint32_t AMode) {
  auto Channel = FindChannel(AHandle);
  auto* File = dynamic_cast<TFileStream*>(Channel.get());
  if (!File) return Fail(Channel ? aeNotAvail : aeHandle), -1;
  if (AMode != apByte) return Fail(aeNotAvail), -1;
  Ok();
  // Reports the frame being heard now, using the same clock that MixInto stamps blocks with.
  return File->Position(NowNs()) * AudioFrameBytes;
}

bool TAudioLayer::ChannelSetPosition(TAudioHandle AHandle, std::int64_t APos, std::uint32_t AMode) {
  auto Channel = FindChannel(AHandle);
  auto* File = dynamic_cast<TFileStream*>(Channel.get());
  if (!File) return Fail(Channel ? aeNotAvail : aeHandle);
  if (AMode != apByte || APos < 0) return Fail(aePosition);
  // Positions are truncated to whole frames, so byte 10 seeks to frame 2. Seeking exactly to the
  // end is allowed; a seek past it is refused only when the length is known.
  if (File->Length() >= 0 && APos / AudioFrameBytes > File->Length()) return Fail(aePosition);
  if (!File->SetPosition(APos / AudioFrameBytes)) return Fail(aePosition);
  FUpdateWake.notify_all();
  return Ok();
}

double TAudioLayer::ChannelBytes2Seconds(TAudioHandle AHandle, std::int64_t APos) {
  auto Channel = FindChannel(AHandle);
  if (!Channel) return Fail(aeHandle), -1.0;
  if (APos < 0) return Fail(aeIllParam), -1.0;
  Ok();
  // Divides by the channel's own frame size and truncates: with 4-byte frames, 176402 bytes are
  // 44100 frames, exactly 1.0 s.
  return static_cast<double>(APos / Channel->FrameBytes()) / AudioRate;
}

std::int64_t TAudioLayer::ChannelSeconds2Bytes(TAudioHandle AHandle, double APos) {
  auto Channel = FindChannel(AHandle);
  if (!Channel) return Fail(aeHandle), -1;
  if (!std::isfinite(APos) || APos < 0) return Fail(aeIllParam), -1;
  Ok();
  // Rounds to the nearest frame before scaling by the frame size: 0.5 s is 22050 frames.
  return static_cast<std::int64_t>(std::llround(APos * AudioRate)) * Channel->FrameBytes();
}

// --- Recording ---------------------------------------------------------------

bool TAudioLayer::RecordGetDeviceInfo(int ADevice, TAudioDeviceInfo& AInfo) {
  if (!FSubsystem) return Fail(aeDriver);
  // Device 0, or an empty cache, triggers a fresh enumeration; other numbers read the cached list,
  // so indices stay stable while a caller walks through them.
  if (ADevice == 0 || FCaptureNames.empty()) {
    // The list is read again when enumeration starts over, so new devices show up.
    FCaptureNames.clear();
    const int Count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < Count; ++i) {
      const char* Name = SDL_GetAudioDeviceName(i, 1);
      // A null name is stored as empty, and RecordStart then passes it to the capture as null.
      FCaptureNames.emplace_back(Name ? Name : "");
    }
  }
  if (ADevice < 0 || ADevice >= static_cast<int>(FCaptureNames.size())) return Fail(aeDevice);
  AInfo.Name = FCaptureNames[static_cast<std::size_t>(ADevice)];
  // Index 0 is reported as the default purely by its position in the list.
  AInfo.IsDefault = ADevice == 0;
  return Ok();
}

bool TAudioLayer::RecordInit(int ADevice) {
  if (!FSubsystem) return Fail(aeDriver);
  TAudioDeviceInfo Info;
  // Enumerates first when no list has been read yet, so RecordInit works without a prior
  // RecordGetDeviceInfo.
  if (FCaptureNames.empty()) RecordGetDeviceInfo(0, Info);
  if (ADevice == -1) ADevice = 0;
  if (ADevice < 0 || ADevice >= static_cast<int>(FCaptureNames.size())) return Fail(aeDevice);
  if (FRecordInit.count(ADevice)) return Fail(aeAlready);
  // An empty capture list marks the device as initialised, and the device becomes current.
  FRecordInit[ADevice] = {};
  FCurrentRecord = ADevice;
  return Ok();
}

bool TAudioLayer::RecordSetDevice(int ADevice) {
  // An uninitialised device gives aeDevice when its number is out of range, and aeInit when it
  // exists but RecordInit was not called for it.
  if (!FRecordInit.count(ADevice)) return Fail(FCaptureNames.empty() || ADevice < 0 ||
                                                        ADevice >= static_cast<int>(FCaptureNames.size())
                                                    ? aeDevice
                                                    : aeInit);
  FCurrentRecord = ADevice;
  return Ok();
}

bool TAudioLayer::RecordFree() {
  auto It = FRecordInit.find(FCurrentRecord);
  if (It == FRecordInit.end()) return Fail(aeInit);
  // The handles are copied and the entry erased before stopping, because StopCapture edits the
  // lists in FRecordInit.
  const std::vector<TAudioHandle> Handles = It->second;
  FRecordInit.erase(It);
  for (TAudioHandle Handle : Handles) StopCapture(Handle);
  // The lowest remaining device number becomes current, or -1 when none is left.
  FCurrentRecord = FRecordInit.empty() ? -1 : FRecordInit.begin()->first;
  return Ok();
}

int TAudioLayer::RecordGetInput(int AInput, float* AVolume) {
  if (!FRecordInit.count(FCurrentRecord)) return Fail(aeInit), -1;
  if (AInput != 0) return Fail(aeIllParam), -1;
  // Only input 0 exists, and it reports full volume.
  if (AVolume) *AVolume = 1.0f;
  Ok();
  return 0;
}

std::string TAudioLayer::RecordGetInputName(int AInput) {
  if (!FRecordInit.count(FCurrentRecord)) return Fail(aeInit), std::string();
  if (AInput != 0) return Fail(aeIllParam), std::string();
  Ok();
  return "Default";
}

TAudioHandle TAudioLayer::RecordStart(std::uint32_t AFreq, std::uint32_t AChannels, std::uint32_t AFlags,
                                      TRecordProc AProc, void* AUser) {
  auto It = FRecordInit.find(FCurrentRecord);
  if (It == FRecordInit.end()) return Fail(aeInit), 0;
  if (AFreq != static_cast<std::uint32_t>(AudioRate)) return Fail(aeFreq), 0;
  // The low word must be 0 (16-bit); the high word is handed to the capture as its period, so
  // 0x00140000 gives 20.
  if ((AChannels != 1 && AChannels != 2) || (AFlags & 0xFFFF) != 0) return Fail(aeFormat), 0;
  const TAudioHandle Handle = NextHandle();
  auto Capture =
      std::make_shared<TCaptureChannel>(Handle, static_cast<int>(AChannels), static_cast<int>(AFlags >> 16), AProc, AUser);
  const std::string& Name = FCaptureNames[static_cast<std::size_t>(FCurrentRecord)];
  {
    std::lock_guard<std::mutex> Guard(FLock);
    // Registering before Start means FindCapture already knows the handle when delivery begins;
    // the entry is removed again if Start fails.
    FCaptures[Handle] = Capture;
  }
  const int Error = Capture->Start(Name.empty() ? nullptr : Name.c_str());
  if (Error != aeOk) {
    std::lock_guard<std::mutex> Guard(FLock);
    FCaptures.erase(Handle);
    return Fail(Error), 0;
  }
  // Only a capture that started is listed under its device, so RecordFree stops exactly those.
  It->second.push_back(Handle);
  LastError = aeOk;
  return Handle;
}

bool TAudioLayer::StopCapture(TAudioHandle AHandle) {
  std::shared_ptr<TCaptureChannel> Capture;
  {
    std::lock_guard<std::mutex> Guard(FLock);
    auto It = FCaptures.find(AHandle);
    if (It == FCaptures.end()) return Fail(aeHandle);
    Capture = It->second;
    FCaptures.erase(It);
  }
  // The handle is removed from every device's list, because the capture does not record which
  // device it belongs to.
  for (auto& Entry : FRecordInit) {
    auto& List = Entry.second;
    List.erase(std::remove(List.begin(), List.end(), AHandle), List.end());
  }
  // Closing waits for a callback in progress; no lock of ours is held here.
  Capture->Stop();
  return Ok();
}

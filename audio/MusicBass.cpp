/*
 * TMusicBass drives a TAudioLayer. It starts the library with a 20 ms update period and a chosen
 * buffer length, loads five interface sounds, and plays one music stream at a time. It also lists
 * the recording devices and starts or stops capture and echo for each card. Capture callbacks
 * receive a pointer to a per-device routing cell that holds the left and right player. These cells
 * live in a deque that only grows, so the pointers stay valid. Starting and stopping capture or
 * echo lets go of the main lock for a while, so that callbacks waiting on it can finish.
 */
#include "audio/MusicBass.h"

#include <SDL2/SDL_timer.h>

#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>

#include "app/CommandLine.h"
#include "app/Log.h"
#include "app/platform/MainLock.h"
#include "app/MessageBox.h"
#include "audio/MusicErrors.h"
#include "audio/MusicSpan.h"

namespace {
constexpr std::uint32_t UpdatePeriodMs = 20;
// The update period goes in the high 16 bits, 20 << 16 = 1310720, and the low bits are left zero.
constexpr std::uint32_t RecordFlags = UpdatePeriodMs << 16;  // 16-bit samples, blocks of 20 ms

// Guards only the growth of the cell deque inside CaptureRoutingCell.
std::mutex CellsLock;
std::deque<std::uint32_t>& Cells() {
  static std::deque<std::uint32_t> Instance;  // a deque keeps element addresses when it grows
  return Instance;
}

// Before the command line is parsed, CommandLine is null, so errors are shown.
bool NoErrors() { return CommandLine && CommandLine->Settings.NoErrors; }

template <typename... TArgs>
std::string Format(const char* AFormat, TArgs... AArgs) {
  char Buffer[1024];
  // snprintf always terminates the buffer, so longer output is cut to 1023 characters rather than
  // overflowing.
  std::snprintf(Buffer, sizeof Buffer, AFormat, AArgs...);
  return Buffer;
}

// Lets a capture or echo callback that waits for the main lock finish while a
// channel is stopped. Only a lock this thread really holds is released and
// taken back, so callers outside the main loop do not end up holding it.
class TMainLockRelease {
 public:
  // FReleased records whether an Unlock really happened, so that only a released lock is taken
  // back.
  TMainLockRelease() : FReleased(MainLock && MainLock->Unlock() == 0) {}
  ~TMainLockRelease() { Retake(); }
  TMainLockRelease(const TMainLockRelease&) = delete;
  TMainLockRelease& operator=(const TMainLockRelease&) = delete;
  // Retake is idempotent: after a call, the destructor has nothing left to do.
  void Retake() {
    if (FReleased) MainLock->Lock();
    FReleased = false;
  }

 private:
  bool FReleased;
};
}  // namespace

// Missing cells are created as zero up to ADevice. Asking for device 2 on an empty deque adds
// three cells, and the address of the third is returned. A negative device gives null.
std::uint32_t* CaptureRoutingCell(int ADevice) {
  if (ADevice < 0) return nullptr;
  std::lock_guard<std::mutex> Guard(CellsLock);
  while (Cells().size() <= static_cast<std::size_t>(ADevice)) Cells().push_back(0);
  return &Cells()[static_cast<std::size_t>(ADevice)];
}

TMusicBass::TMusicBass(bool ASubsystemUp) : FLayer(std::make_unique<TAudioLayer>(ASubsystemUp)) {}

TMusicBass::~TMusicBass() {
  Stop();
  // The music channel is stopped first, and the library is freed last.
  FLayer.reset();  // frees the library: every stream, recording and the device
}

bool TMusicBass::InitBassAll() {
  // The update period must be set before Init, and SetBufferSize later reads it from
  // FUpdatePeriod.
  if (!FLayer->SetConfig(acUpdatePeriod, UpdatePeriodMs)) return false;
  FUpdatePeriod = UpdatePeriodMs;
  if (!InitBass()) return false;
  // If the info cannot be read, MinBuf becomes 0 and initialisation still succeeds.
  if (!FLayer->GetInfo(FBassInfo)) {
    if (!NoErrors()) ShowMessage("Can't get access to the sound system", "Cantovo error");
    FBassInfo.MinBuf = 0;
  }
  SetBufferSize(-1);
  return true;
}

bool TMusicBass::InitBass() {
  TMusicSpan Span("TMusicBass.InitBass");
  // There is no window handle to hand over here.
  if (FLayer->Init(1, AudioRate, 0x100)) return true;
  // The error message is suppressed when the first parameter is -debug or when errors are turned
  // off.
  const bool Debug = CommandLine && CommandLine->FirstParamIs("-debug");
  if (!Debug && !NoErrors()) {
    ShowMessage("The sound system cannot start (code " + std::to_string(FLayer->ErrorGetCode()) +
                    "). The game goes on without sound.",
                "Cantovo error");
  }
  return false;
}

bool TMusicBass::SetBufferSize(int ABufferSize) {
  int Length = 0;
  bool AutoError = false;
  // On failure, Length holds the value that was tried, which the log message reports when the
  // automatic choice failed.
  if (!ChooseBufferLength(ABufferSize, FBassInfo.MinBuf, FUpdatePeriod, Length, AutoError)) {
    if (AutoError) Log.Error("Error automatically setting buffer size to " + std::to_string(Length) + " ms");
    return false;
  }
  return FLayer->SetConfig(acBuffer, static_cast<std::uint32_t>(Length));
}

bool TMusicBass::LoadSounds() {
  TMusicSpan Span("MusicBass.LoadSounds");
  // Each load is written before the && All, so every file is tried even after one fails. The
  // result is true only if all five loaded.
  bool All = LoadSoundFromFile(FBassStart, FSoundsPath + "Common Start.mp3");
  All = LoadSoundFromFile(FBassBack, FSoundsPath + "Common Back.mp3") && All;
  All = LoadSoundFromFile(FBassChange, FSoundsPath + "select music change music.mp3") && All;
  All = LoadSoundFromFile(FBassOption, FSoundsPath + "option change col.mp3") && All;
  All = LoadSoundFromFile(FBassClick, FSoundsPath + "rimshot022b.mp3") && All;
  // Only sounds that loaded get a volume; the click and the option sound keep the default.
  if (FBassStart) FLayer->ChannelSetAttribute(FBassStart, aaVolume, 0.5f);
  if (FBassBack) FLayer->ChannelSetAttribute(FBassBack, aaVolume, 0.5f);
  if (FBassChange) FLayer->ChannelSetAttribute(FBassChange, aaVolume, 0.2f);
  return All;
}

bool TMusicBass::LoadSoundFromFile(TAudioHandle& AHandle, const std::string& AFileName) {
  TMusicSpan Span("TMusicBass.LoadSoundFromFile");
  const std::string Source = "TMusicBass.LoadSoundFromFile ";
  try {
    std::error_code Error;
    // Passing an error_code keeps exists from throwing; on a missing file AHandle is left as it
    // was.
    if (!std::filesystem::exists(AFileName, Error)) {
      Log.Error(Source + Format("Soundfile not found: \"%s\"", AFileName.c_str()));
      return false;
    }
    AHandle = FLayer->StreamCreateFile(AFileName, afUnicode);
    if (AHandle == 0) {
      Log.Error(Source + Format("Failed to open soundfile: \"%s\", MsgNum: %d", AFileName.c_str(), FLayer->ErrorGetCode()));
      return false;
    }
    return true;
  } catch (const std::exception& E) {
    Log.Error(Source + Format("Failed to open soundfile: \"%s\", Msg: %s", AFileName.c_str(), E.what()));
    return false;
  }
}

bool TMusicBass::OpenMusic(const std::string& AFileName, bool APrecise) {
  TMusicSpan Span("MusicBass.OpenMusic");
  // FLoaded is cleared first, so after a failed open MusicSkipTo and MusicPlay do nothing until a
  // later open succeeds.
  FLoaded = false;
  // Precise opening adds afPrescan to the Unicode flag.
  const TAudioHandle Handle = FLayer->StreamCreateFile(AFileName, afUnicode | (APrecise ? afPrescan : 0));
  if (Handle == 0) return false;
  FBass = Handle;
  FBassFileName = AFileName;
  FLoaded = true;
  return true;
}

void TMusicBass::SetMusicVolume(double AVolume) {
  FLayer->ChannelSetAttribute(FBass, aaVolume, static_cast<float>(AVolume));
}

double TMusicBass::GetMusicLength() {
  const double Length = FLayer->ChannelBytes2Seconds(FBass, FLayer->ChannelGetLength(FBass, apByte));
  // A length the layer cannot compute comes back as -1 and is reported as 20 seconds.
  return Length == -1 ? 20.0 : Length;
}

void TMusicBass::MusicSkipTo(double ATime) {
  if (!FLoaded) return;
  FLayer->ChannelSetPosition(FBass, FLayer->ChannelSeconds2Bytes(FBass, ATime), apByte);
}

double TMusicBass::GetMusicPosition() {
  return FLayer->ChannelBytes2Seconds(FBass, FLayer->ChannelGetPosition(FBass, apByte));
}

void TMusicBass::MusicPlay() {
  if (FLoaded) FLayer->ChannelPlay(FBass, false);
}

bool TMusicBass::Finished() { return FLayer->ChannelIsActive(FBass) == aaStopped; }

void TMusicBass::Stop() { FLayer->ChannelStop(FBass); }

void TMusicBass::Close() { FLayer->StreamFree(FBass); }

void TMusicBass::PlaySound(TAudioHandle AHandle) {
  // A zero handle is a sound that failed to load, so nothing plays.
  if (AHandle != 0) FLayer->ChannelPlay(AHandle, true);
}

void TMusicBass::PlayClick() { PlaySound(FBassClick); }
void TMusicBass::PlayStart() { PlaySound(FBassStart); }
void TMusicBass::PlayBack() { PlaySound(FBassBack); }
void TMusicBass::PlayChange() { PlaySound(FBassChange); }

TAudioHandle TMusicBass::SoundHandle(int AIndex) const {
  // Index order is start, back, change, option, click; any other index gives 0.
  const TAudioHandle Handles[] = {FBassStart, FBassBack, FBassChange, FBassOption, FBassClick};
  return AIndex >= 0 && AIndex < 5 ? Handles[AIndex] : 0;
}

namespace {
// Gives EnumerateSoundCards access to the layer's recording calls without exposing the layer
// itself.
class TLayerProbe final : public TRecordDeviceProbe {
 public:
  explicit TLayerProbe(TAudioLayer& ALayer) : FLayer(ALayer) {}
  bool DeviceName(int ADevice, std::string& AName) override {
    TAudioDeviceInfo Info;
    if (!FLayer.RecordGetDeviceInfo(ADevice, Info)) return false;
    AName = Info.Name;
    return true;
  }
  bool Init(int ADevice) override { return FLayer.RecordInit(ADevice); }
  int ProbeInput(int AInput) override { return FLayer.RecordGetInput(AInput, nullptr); }
  std::string InputName(int AInput) override { return FLayer.RecordGetInputName(AInput); }
  void Free() override { FLayer.RecordFree(); }

 private:
  TAudioLayer& FLayer;
};
}  // namespace

bool TMusicBass::InitRecord() {
  TMusicSpan Span("TMusicBass.InitRecord");
  Log.Info("TMusicBass.InitRecord");
  TLayerProbe Probe(*FLayer);
  FSoundCards = EnumerateSoundCards(Probe);
  // Succeeds when at least one card was found.
  return !FSoundCards.empty();
}

bool TMusicBass::StartRecord(int ADeviceNum, std::uint8_t APlayerLeft, std::uint8_t APlayerRight) {
  Log.DebugF("TMusicBass.StartRecord", "DeviceNum: %d, PlayerLeft: %d, PlayerRight: %d, update perdiod: %dms",
             ADeviceNum, APlayerLeft, APlayerRight, static_cast<int>(UpdatePeriodMs));
  if (FLayer->RecordInit(ADeviceNum)) {
    // The routing is written before RecordStart, so the very first callback already sees which
    // players the two channels belong to.
    std::uint32_t* Cell = CaptureRoutingCell(ADeviceNum);
    *Cell = RoutingCellValue(APlayerLeft, APlayerRight);
    // Starting a device takes SDL's device lock, which the device's callback holds while it
    // waits for the main lock: the main lock is let go meanwhile, as when capture stops.
    const TAudioHandle Handle = [&] {
      TMainLockRelease Release;
      return FLayer->RecordStart(AudioRate, 2, RecordFlags, FCaptureProcs.ProcessInput, Cell);
    }();
    // The handle is kept only for a listed card, for StopRecord to find later.
    if (ADeviceNum < static_cast<int>(FSoundCards.size()))
      FSoundCards[static_cast<std::size_t>(ADeviceNum)].BassRecordStream = Handle;
    return true;
  }
  const std::string Text = RecordInitErrorText(FLayer->ErrorGetCode());
  Log.Error("TMusicBass.StartRecord", "Error initializing record [" + std::to_string(ADeviceNum) + ", " +
                                          std::to_string(APlayerLeft) + ", " + std::to_string(APlayerRight) +
                                          "]: " + Text);
  Log.Debug("TMusicBass.StartRecord", "Capture Card -> Error initializing record: " + Text);
  return false;
}

bool TMusicBass::StopRecord(int ADeviceNum) {
  TMusicSpan Span("TMusicBass.StopRecord");
  Log.DebugF("TMusicBass.StopRecord", "DeviceNum: %d", ADeviceNum);
  // RecordSetDevice selects the device that the later RecordFree releases.
  if (!FLayer->RecordSetDevice(ADeviceNum)) return false;
  std::uint32_t Stream = 0;
  if (ADeviceNum < static_cast<int>(FSoundCards.size())) {
    Stream = FSoundCards[static_cast<std::size_t>(ADeviceNum)].BassRecordStream;
    // The stored handle is cleared before stopping, so a second StopRecord finds no stream.
    FSoundCards[static_cast<std::size_t>(ADeviceNum)].BassRecordStream = 0;
  }
  // A lambda returning the object by value works because the return is a prvalue, so no copy is
  // needed despite the deleted copy constructor. The span times only the Unlock.
  TMainLockRelease Release = [] {
    TMusicSpan Wait("TMusicBass.StopRecord.WaitForMutex");
    return TMainLockRelease();
  }();
  {
    TMusicSpan Delay("TMusicBass.StopRecord.Delay");
    // While the lock is released, the wait gives callbacks already inside the main lock time to
    // finish before the channel stops.
    SDL_Delay(20);
  }
  if (FLayer->ChannelStop(Stream)) {
    SDL_Delay(20);
    // The lock is taken back before the device is freed, on both paths.
    Release.Retake();
    return FLayer->RecordFree();
  }
  Release.Retake();
  // A capture that never started still leaves the device initialised; free it
  // so that the next song can start it again.
  FLayer->RecordFree();
  return false;
}

bool TMusicBass::StartEcho(int ADeviceNum) {
  Log.Debug("TMusicBass.StartEcho");
  if (ADeviceNum < 0 || ADeviceNum >= static_cast<int>(FSoundCards.size())) return false;
  // Output device numbers run one higher than the card index, so card 0 plays through device 1.
  if (!FLayer->SetDevice(ADeviceNum + 1)) return false;
  auto& Card = FSoundCards[static_cast<std::size_t>(ADeviceNum)];
  const std::string Source = "TMusicBass.StartEcho";
  const std::string Number = std::to_string(ADeviceNum);
  Log.Debug(Source, "Start Echo -> Creating playback stream");
  // A mono stream at AudioRate, filled by the EchoOutput callback.
  Card.BassPlayStream = FLayer->StreamCreate(AudioRate, 1, 0, FCaptureProcs.EchoOutput, nullptr);
  if (Card.BassPlayStream == 0) {
    const std::string Text = "BASS_StreamCreate: " + EchoCreateErrorText(FLayer->ErrorGetCode());
    Log.Error(Source, "Error creating playback stream for soundcard #" + Number + ": " + Text);
    Log.Debug(Source, "Start Echo -> Error creating playback stream for soundcard #" + Number + ": " + Text);
    return false;
  }
  Log.Debug(Source, "Start Echo -> Enabling playback stream");
  if (FLayer->ChannelPlay(Card.BassPlayStream, false)) return true;
  const std::string Text = "BASS_ChannelPlay: " + EchoPlayErrorText(FLayer->ErrorGetCode());
  Log.Error(Source, "Error playing playback stream for soundcard #" + Number + "]: " + Text);
  Log.Debug(Source, "Start Echo -> Error playing playback stream for soundcard #" + Number + "]: " + Text);
  return false;
}

bool TMusicBass::StopEcho(int ADeviceNum) {
  Log.DebugF("TMusicBass.StopEcho", "Soundcard: %d", ADeviceNum);
  if (ADeviceNum < 0 || ADeviceNum >= static_cast<int>(FSoundCards.size())) return false;
  auto& Card = FSoundCards[static_cast<std::size_t>(ADeviceNum)];
  // The main lock stays released through both the stop and the free, until the function returns.
  TMainLockRelease Release;
  const bool Stopped = FLayer->ChannelStop(Card.BassPlayStream);
  const bool Freed = FLayer->StreamFree(Card.BassPlayStream);
  // The handle is cleared even if stopping or freeing failed. The result is true only if both
  // succeeded.
  Card.BassPlayStream = 0;
  return Stopped && Freed;
}

/*
 * TMusic puts a TMusicBass engine behind a state of msNone, msInitializing or msInitialized, which
 * a mutex guards. InitSync creates the engine, loads the sounds, applies the buffer setting and
 * lists the recording devices. InitAsync runs the same InitSync on an SDL thread. Methods that go
 * through Engine() do nothing, or return a fallback, until that state is msInitialized. Those that
 * go through WaitForInit block, polling every millisecond, until initialisation ends. Capture
 * starts and stops by walking the context's card list and mapping each card's two channels to
 * players.
 */
#include "audio/Music.h"

#include <SDL2/SDL_thread.h>
#include <SDL2/SDL_timer.h>

#include <charconv>

#include "app/Log.h"
#include "app/Profiler.h"
#include "audio/MusicSpan.h"

// The single instance that the rest of the game calls.
std::unique_ptr<TMusic> Music;

// from_chars reads the leading digits and ignores whatever follows, so a name of "100" or "100ms"
// gives 100. A name that starts with a non-digit leaves the result at -1, which SetBufferSize
// treats as automatic.
int BufferSettingToMs(int AIndex, const std::string& AIniName) {
  if (AIndex == 0) return -1;
  int Value = -1;
  const auto Result = std::from_chars(AIniName.data(), AIniName.data() + AIniName.size(), Value);
  return Result.ec == std::errc() ? Value : -1;
}

TMusic::TMusic() : FContext(std::make_shared<TMusicContext>()) { Log.Info("TMusic.Create"); }

// The init thread is joined first because it writes FEngine. The engine is then destroyed before
// the audio hold is released.
TMusic::~TMusic() {
  // An initialisation still running must not outlive this object.
  if (FInitThread) SDL_WaitThread(FInitThread, nullptr);
  // CaptureStop goes through Engine(), so it only acts when initialisation had succeeded.
  if (FEngine && FContext->Singers() >= 1) CaptureStop();
  FEngine.reset();
  FAudioHold.reset();
}

void TMusic::SetContext(std::shared_ptr<TMusicContext> AContext) {
  // Replacing a null context with a default one keeps FContext non-null, since the recording and
  // buffer code dereference it without checking.
  FContext = AContext ? std::move(AContext) : std::make_shared<TMusicContext>();
}

void TMusic::SetCaptureProcs(const TMusicCaptureProcs& AProcs) {
  // The procs are kept so that InitPlayback can hand them to an engine created later. An engine
  // that is already initialised gets them at once.
  FCaptureProcs = AProcs;
  if (TMusicBass* Bass = Engine()) Bass->SetCaptureProcs(AProcs);
}

TMusicState TMusic::State() const {
  std::lock_guard<std::mutex> Guard(FCriticalSection);
  return FState;
}

void TMusic::SetState(TMusicState AState) {
  std::lock_guard<std::mutex> Guard(FCriticalSection);
  FState = AState;
}

// FEngine is created before InitBassAll can fail, so it may be set while the state is msNone. This
// check hides such a half-started engine.
TMusicBass* TMusic::Engine() { return State() == msInitialized ? FEngine.get() : nullptr; }

bool TMusic::WaitForInit() {
  // A start that fails ends in msNone.
  while (State() == msInitializing) SDL_Delay(1);
  // The state starts at msNone, so before any Init call this returns false at once instead of
  // waiting.
  return State() == msInitialized;
}

// Both flags are ignored: playback always starts, and recording devices are always listed once
// playback has succeeded.
bool TMusic::InitSync(bool, bool) {
  SetState(msInitializing);
  if (!InitPlayback()) {
    // Without a sound system every later call finds no engine and does nothing.
    Log.Error("TMusic: the sound system cannot start; going on without sound");
    SetState(msNone);
    return false;
  }
  // The result is not checked, so the state becomes msInitialized even when no recording device is
  // found.
  InitRecord();
  SetState(msInitialized);
  return true;
}

void TMusic::InitAsync(bool AInitPlayback, bool AInitRecord) {
  // A held thread handle makes later calls return without starting another initialisation.
  if (FInitThread) return;  // one initialisation per object
  SetState(msInitializing);
  FInitPlayback = AInitPlayback;
  FInitRecord = AInitRecord;
  // SDL must not start subsystems on two threads at once: the audio subsystem starts here, and
  // the main thread's SDL_Init only counts it.
  FAudioHold = std::make_unique<TSdlAudioHold>();
  // An SDL thread, so that what SDL keeps per thread is released when it ends.
  FInitThread = SDL_CreateThread(&TMusic::InitThread, "Music init thread", this);
  // If the thread cannot be created, initialisation runs on the calling thread instead.
  if (!FInitThread) InitSync(AInitPlayback, AInitRecord);
}

int SDLCALL TMusic::InitThread(void* AMusic) {
  auto* Self = static_cast<TMusic*>(AMusic);
  Profiler().Event3("TMusicInitThread.Create", pPlayback, ptPlayback, petBegin);
  // AMusic is the TMusic that InitAsync passed in. Begin and end profiler events bracket the whole
  // initialisation.
  Self->InitSync(Self->FInitPlayback, Self->FInitRecord);
  Profiler().Event3("TMusicInitThread.Create", pPlayback, ptPlayback, petEnd);
  return 0;
}

bool TMusic::InitPlayback() {
  TMusicSpan Span("TMusic.InitPlayback");
  Log.Info("TMusic.InitPlayback");
  // The engine is told whether the audio subsystem is already held. That is only possible on the
  // InitAsync path, because InitSync alone never creates FAudioHold.
  FEngine = std::make_unique<TMusicBass>(FAudioHold && FAudioHold->Held());
  FEngine->SetCaptureProcs(FCaptureProcs);
  if (!FEngine->InitBassAll()) return false;
  // The path is copied before LoadSounds reads it, so SetSoundsPath must come before
  // initialisation to take effect.
  FEngine->FSoundsPath = FSoundsPath;
  FEngine->LoadSounds();
  // InitBassAll has already set an automatic buffer; this step replaces it with the context's
  // chosen setting.
  SetSoundBuffer();
  return true;
}

void TMusic::SetSoundBuffer() {
  TMusicSpan Span("TMusic.SetSoundBuffer");
  FEngine->SetBufferSize(BufferSettingToMs(FContext->BufferSettingIndex(), FContext->BufferSettingIniName()));
}

void TMusic::InitRecord() {
  TMusicSpan Span("TMusic.InitRecord");
  Log.Info("TMusic.InitRecord");
  FEngine->InitRecord();
}

int TMusic::GetSoundCardCount() {
  // Unlike the description and input getters, which return empty at once, this count waits for
  // initialisation.
  if (!WaitForInit()) return 0;
  return static_cast<int>(FEngine->GetSoundCards().size());
}

std::string TMusic::GetSoundCardDescription(int ADeviceNum) {
  TMusicBass* Bass = Engine();
  if (!Bass || ADeviceNum < 0 || ADeviceNum >= static_cast<int>(Bass->GetSoundCards().size())) return std::string();
  return Bass->GetSoundCards()[static_cast<std::size_t>(ADeviceNum)].Description;
}

int TMusic::GetSoundCardInputCount(int ADeviceNum) {
  TMusicBass* Bass = Engine();
  if (!Bass || ADeviceNum < 0 || ADeviceNum >= static_cast<int>(Bass->GetSoundCards().size())) return 0;
  return static_cast<int>(Bass->GetSoundCards()[static_cast<std::size_t>(ADeviceNum)].Input.size());
}

std::string TMusic::GetSoundCardInputName(int ADeviceNum, int AInputNum) {
  TMusicBass* Bass = Engine();
  if (!Bass || ADeviceNum < 0 || ADeviceNum >= static_cast<int>(Bass->GetSoundCards().size())) return std::string();
  const auto& Inputs = Bass->GetSoundCards()[static_cast<std::size_t>(ADeviceNum)].Input;
  if (AInputNum < 0 || AInputNum >= static_cast<int>(Inputs.size())) return std::string();
  return Inputs[static_cast<std::size_t>(AInputNum)].Name;
}

void TMusic::SetBufferSize(int ABufferSize) {
  // A zero or negative size becomes -1, which means an automatic length.
  if (WaitForInit()) FEngine->SetBufferSize(ABufferSize > 0 ? ABufferSize : -1);
}

void TMusic::SetMusicVolume(double AVolume) {
  if (WaitForInit()) FEngine->SetMusicVolume(AVolume);
}

bool TMusic::OpenMusic(const std::string& AFileName, bool APrecise) {
  TMusicBass* Bass = Engine();
  return Bass && Bass->OpenMusic(AFileName, APrecise);
}

void TMusic::MoveTo(double ATime) {
  if (TMusicBass* Bass = Engine()) Bass->MusicSkipTo(ATime);
}

void TMusic::Play() {
  if (TMusicBass* Bass = Engine()) Bass->MusicPlay();
}

void TMusic::Stop() {
  if (TMusicBass* Bass = Engine()) Bass->Stop();
}

void TMusic::Close() {
  if (WaitForInit()) FEngine->Close();
}

bool TMusic::Finished() {
  TMusicBass* Bass = Engine();
  return !Bass || Bass->Finished();
}

double TMusic::GetMusicLength() {
  TMusicBass* Bass = Engine();
  // 20 seconds matches the engine's own fallback for a length it cannot read.
  return Bass ? Bass->GetMusicLength() : 20.0;
}

double TMusic::Position() {
  TMusicBass* Bass = Engine();
  return Bass ? Bass->GetMusicPosition() : -1.0;
}

std::string TMusic::FileName() {
  TMusicBass* Bass = Engine();
  return Bass ? Bass->GetMusicFileName() : std::string();
}

void TMusic::PlayClick() {
  if (TMusicBass* Bass = Engine()) Bass->PlayClick();
}
void TMusic::PlayStart() {
  if (TMusicBass* Bass = Engine()) Bass->PlayStart();
}
void TMusic::PlayBack() {
  if (TMusicBass* Bass = Engine()) Bass->PlayBack();
}
void TMusic::PlayChange() {
  if (TMusicBass* Bass = Engine()) Bass->PlayChange();
}

void TMusic::StartRecord() {
  TMusicBass* Bass = Engine();
  if (!Bass) return;
  // Buffers are cleared before any device starts, so the new song begins with empty capture data.
  FContext->ClearCaptureBuffers();
  const auto Cards = FContext->CardList();
  const int Singers = FContext->Singers();
  for (std::size_t i = 0; i < Cards.size(); ++i) {
    if (!Cards[i].Present) continue;
    // A device is opened only if at least one of its channels maps to a positive player number for
    // the current singer count.
    const int Left = PlayerForChannel(Cards[i].ChannelL, Singers);
    const int Right = PlayerForChannel(Cards[i].ChannelR, Singers);
    if (Left > 0 || Right > 0)
      Bass->StartRecord(static_cast<int>(i), static_cast<std::uint8_t>(Left), static_cast<std::uint8_t>(Right));
  }
  // Echo only ever plays through card 0.
  if (FContext->EchoOn()) Bass->StartEcho(0);
}

void TMusic::CaptureStop() {
  TMusicSpan Span("Music.CaptureStop");
  TMusicBass* Bass = Engine();
  if (!Bass) return;
  const auto Cards = FContext->CardList();
  const int Singers = FContext->Singers();
  for (std::size_t i = 0; i < Cards.size(); ++i) {
    // The same channel mapping decides which cards are stopped, so a card is stopped exactly when
    // StartRecord would have started it with the same singer count.
    if (PlayerForChannel(Cards[i].ChannelL, Singers) > 0 || PlayerForChannel(Cards[i].ChannelR, Singers) > 0)
      StopRecordSoundCard(static_cast<int>(i));
  }
  if (FContext->EchoOn()) Bass->StopEcho(0);
}

void TMusic::StopRecordSoundCard(int ADeviceNum) {
  TMusicSpan Span("Music.StopRecordSoundCard");
  // FEngine is used directly; the only caller, CaptureStop, has already checked Engine().
  FEngine->StopRecord(ADeviceNum);
}

int TMusic::TestForProperConfiguration(int& ASC1, int& ASC2, int& APlayer) {
  TMusicSpan Span("Music.TestForProperConfiguration");
  // GetSoundCardCount may block until initialisation ends. The three arguments are outputs, filled
  // by the free function.
  return ::TestForProperConfiguration(FContext->CardList(), GetSoundCardCount(), ASC1, ASC2, APlayer);
}

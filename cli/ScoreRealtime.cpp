#include "cli/ScoreRealtime.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <iostream>

#include "app/FileUtil.h"
#include "app/platform/MainLock.h"
#include "audio/Music.h"
#include "audio/MusicContext.h"
#include "audio/capture/Record.h"
#include "cli/ScoreLyricLine.h"
#include "sing/Players.h"

namespace {

std::atomic<bool> Interrupted{false};

void OnInterrupt(int) { Interrupted = true; }

// The engine sees one configured device, the chosen one, recording the singers.
class TRealtimeContext final : public TMusicContext {
 public:
  TRealtimeContext(int ADevice, int ASingers) : FDevice(ADevice), FSingers(ASingers) {}
  std::vector<TMusicCardRouting> CardList() const override {
    std::vector<TMusicCardRouting> Cards(static_cast<std::size_t>(FDevice) + 1);
    Cards[FDevice] = {1, FSingers >= 2 ? 2 : 0, true};
    return Cards;
  }
  int Singers() const override { return FSingers; }
  void ClearCaptureBuffers() override {
    if (Record) Record->Clear();
  }
  int FDevice;
  int FSingers;
};

// Shows the current line with the current syllable on standard error: redrawn in place on a
// terminal, one line per lyric line otherwise.
class TLyricView {
 public:
  explicit TLyricView(const TSongPart& APart) : FPart(APart), FTerminal(isatty(STDERR_FILENO) == 1) {}
  void NewLine() {
    FWord = -1;
    Show();
  }
  void SelectWord(int AWord) {
    FWord = AWord;
    if (FTerminal) Show();
  }
  void Finish() {
    if (FTerminal) std::cerr << "\n";
    std::cerr.flush();
  }

 private:
  void Show() {
    if (FPart.Akt < 0 || FPart.Akt >= FPart.GetSentencesCount()) return;
    const std::string Text = FormatLyricLine(FPart.Sentences[FPart.Akt], FWord, FTerminal);
    if (FTerminal)
      std::cerr << "\r\x1b[2K" << Text << std::flush;
    else if (FPart.Akt != FShownLine)
      std::cerr << Text << "\n";
    FShownLine = FPart.Akt;
  }
  const TSongPart& FPart;
  bool FTerminal;
  int FWord = -1;
  int FShownLine = -1;
};

struct TMainLockInstall {
  TMainLockInstall() : FOld(MainLock) { MainLock = &FLock; }
  ~TMainLockInstall() { MainLock = FOld; }
  TSDLMutex FLock;
  TSDLMutex* FOld;
};

int FindDevice(TMusic& AMusic, const std::string& AName, std::string& AError) {
  const int Count = AMusic.GetSoundCardCount();
  if (Count <= 0) {
    AError = "no recording device found";
    return -1;
  }
  if (AName.empty()) return 0;
  std::string Names;
  for (int I = 0; I < Count; ++I) {
    const std::string Description = AMusic.GetSoundCardDescription(I);
    if (Description == AName) return I;
    Names += (I ? ", \"" : "\"") + Description + "\"";
  }
  AError = "no recording device named \"" + AName + "\" (devices: " + Names + ")";
  return -1;
}

}  // namespace

bool SingRealtime(TSong& ASong, const TRealtimeSingOptions& AOptions, TSingResult& AResult, std::string& AError) {
  const auto MusicFile = ASong.Header.MP3.empty() ? std::nullopt : ResolveInFolder(ASong.Header2.Dir, ASong.Header.MP3);
  if (!MusicFile) {
    AError = "the song has no music file";
    return false;
  }
  TMainLockInstall LockInstall;
  const int Singers = std::clamp(AOptions.Singers, 1, 2);

  auto PreviousMusic = std::move(Music);
  Music = std::make_unique<TMusic>();
  Music->SetCaptureProcs(TMusicCaptureProcs{&MusicBassProcessInput, &MusicBassEchoOutput});
  bool Ok = false;
  if (!Music->InitSync(true, true)) {
    AError = "the audio engine cannot start";
  } else if (const int Device = FindDevice(*Music, AOptions.Device, AError); Device >= 0) {
    Music->SetContext(std::make_shared<TRealtimeContext>(Device, Singers));
    if (!Music->OpenMusic(MusicFile->string(), true)) {
      AError = "cannot play " + MusicFile->string();
    } else {
      TSingSession Session(ASong, Singers, AOptions.Difficulty, std::make_shared<TSingEngineMusic>());
      Session.Sing().SetMicDelay(AOptions.MicDelayMs);
      TLyricView View(*ASong.Part);
      Session.Sing().OnSelectWord = [&View](int AWord) { View.SelectWord(AWord); };
      Session.Sing().OnAfterSentenceNew = [&View] { View.NewLine(); };
      Music->MoveTo(ASong.Header.Start);
      Session.Start();
      Music->StartRecord();
      Music->Play();
      View.NewLine();
      Interrupted = false;
      const auto OldHandler = std::signal(SIGINT, OnInterrupt);
      const Uint32 Delay = static_cast<Uint32>(std::max(1.0, 1000 / AOptions.Fps));
      // The frame's beat work runs under the main lock, as in the game's loop, so the capture
      // callback never changes a window while a beat is scored.
      for (bool Going = true; Going && !Interrupted;) {
        MainLock->Lock();
        Going = Session.Frame();
        MainLock->Unlock();
        SDL_Delay(Delay);
      }
      std::signal(SIGINT, OldHandler);
      View.Finish();
      Music->CaptureStop();
      Music->Stop();
      Music->Close();
      AResult = Session.Result();
      Ok = true;
    }
  }
  Music = std::move(PreviousMusic);
  return Ok;
}

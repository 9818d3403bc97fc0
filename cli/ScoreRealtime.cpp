#include "cli/ScoreRealtime.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/FileUtil.h"
#include "app/platform/MainLock.h"
#include "audio/Music.h"
#include "audio/MusicBass.h"
#include "audio/MusicContext.h"
#include "audio/capture/Record.h"
#include "cli/ScoreLyricLine.h"
#include "sing/Players.h"
#include "sing/SingBeat.h"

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

// Shows the current line of each shown part with the syllable sung now on standard error:
// redrawn in place on a terminal, each new line once otherwise.
class TLyricView {
 public:
  TLyricView(const TSong& ASong, int ASingers)
      : FSong(ASong),
        FParts(ShownLyricParts(ASong, ASingers)),
        FTerminal(isatty(STDERR_FILENO) == 1),
        FShownLine(static_cast<std::size_t>(FParts), -1) {}
  void Update(int ABeat) {
    if (FTerminal) {
      const std::vector<std::string> Lines = FormatLyricLines(FSong, FParts, ABeat, true, true);
      if (Lines == FShown) return;
      // Back to the first of the lines drawn before, then each line over its old text.
      if (!FShown.empty() && Lines.size() > 1) std::cerr << "\x1b[" << Lines.size() - 1 << "A";
      for (std::size_t K = 0; K < Lines.size(); ++K) std::cerr << (K ? "\n" : "") << "\r\x1b[2K" << Lines[K];
      std::cerr << std::flush;
      FShown = Lines;
      return;
    }
    // The texts are made only on the frames where some part reached a new line.
    std::vector<std::string> Lines;
    for (int K = 0; K < FParts; ++K) {
      const int Akt = FSong.GetPart(K)->Akt;
      if (Akt == FShownLine[static_cast<std::size_t>(K)] || Akt < 0 || Akt >= FSong.GetPart(K)->GetSentencesCount())
        continue;
      if (Lines.empty()) Lines = FormatLyricLines(FSong, FParts, ABeat, false, false);
      FShownLine[static_cast<std::size_t>(K)] = Akt;
      std::cerr << Lines[static_cast<std::size_t>(K)] << "\n";
    }
  }
  void Finish() {
    if (FTerminal) std::cerr << "\n";
    std::cerr.flush();
  }

 private:
  const TSong& FSong;
  int FParts;
  bool FTerminal;
  std::vector<std::string> FShown;  // on a terminal: the lines drawn last
  std::vector<int> FShownLine;      // otherwise: the line printed last, per part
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
    if (AOptions.OnOutputStarted && Music->Engine()) AOptions.OnOutputStarted(Music->Engine()->Layer());
    Music->SetContext(std::make_shared<TRealtimeContext>(Device, Singers));
    if (!Music->OpenMusic(MusicFile->string(), true)) {
      AError = "cannot play " + MusicFile->string();
    } else {
      TSingSession Session(ASong, Singers, AOptions.Difficulty, std::make_shared<TSingEngineMusic>());
      Session.Sing().SetMicDelay(AOptions.MicDelayMs);
      if (AOptions.PitchDetector >= 0) Session.SetPitchDetector(AOptions.PitchDetector);
      TLyricView View(ASong, Singers);
      Music->MoveTo(ASong.Header.Start);
      Session.Start();
      Music->StartRecord();
      Music->Play();
      Interrupted = false;
      const auto OldHandler = std::signal(SIGINT, OnInterrupt);
      const Uint32 Delay = static_cast<Uint32>(std::max(1.0, 1000 / AOptions.Fps));
      // The frame's beat work runs under the main lock, as in the game's loop, so the capture
      // callback never changes a window while a beat is scored.
      for (bool Going = true; Going && !Interrupted;) {
        MainLock->Lock();
        Going = Session.Frame();
        View.Update(LyricsState.ActBeat);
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

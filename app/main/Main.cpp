#include "app/main/Main.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <ctime>
#include <pthread.h>

#include "app/CommandLine.h"
#include "app/Language.h"
#include "app/Log.h"
#include "app/MainLock.h"
#include "app/MessageBox.h"
#include "app/Options.h"
#include "app/Path.h"
#include "app/Profiler.h"
#include "app/Restart.h"
#include "app/Time.h"
#include "songs/library/CatSongs.h"
#include "songs/library/Songs.h"
#include "songs/library/Tags.h"

TMain* Main = nullptr;

namespace {
std::unique_ptr<TSDLMutex> MainLockOwner;
}

bool TEngine::InitBasic(const std::vector<std::string>& AParams) {
  CommandLine = std::make_unique<TCommandLine>(AParams);
  Path = std::make_unique<TPath>(TPath::ExecutableDir());
  if (CommandLine->Settings.Profile) Profiler().Recorder().Enable();
  return true;
}

bool TEngine::InitGraphics() { return true; }
bool TEngine::InitCg() { return true; }
bool TEngine::InitBasicTextures() { return true; }
void TEngine::StopWorkers() {}

TMain::TMain(std::vector<std::string> AParams) : FParams(std::move(AParams)) { Main = this; }

TMain::~TMain() {
  if (Main == this) Main = nullptr;
}

int TMain::Run() {
  // 1.
  Log.Info("TMain.Run");
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  pthread_setname_np(pthread_self(), "Main");

  // 2. The main lock.
  MainLockOwner = std::make_unique<TSDLMutex>();
  MainLock = MainLockOwner.get();
  if (MainLock->Lock() == -1) {
    ShowMessage("Multi-threading not working", "Cantovo Error");
    return 1;
  }
  MainLock->Unlock();

  // 3. Frame clock.
  TimeClock = std::make_unique<TCVTime>();

  // 4.-5. Switches and paths (the profiler may be switched on by "-profile").
  FEngine = std::make_unique<TEngine>();
  FEngine->InitBasic(FParams);
  Profiler().Event("TMain.PreRun", petBegin);

  // 6. Options (config.ini is read).
  Options = std::make_unique<TOptions>();
  Options->SetPath(Path->GamePath);
  Options->LoadAll();

  // 7. SetSongPath: an empty setting keeps the program's own Songs folder.
  if (!Options->Settings.Songs.empty()) Path->SongPath = IncludeTrailingPathDelimiter(Options->Settings.Songs);

  // 9. Player names; this opens config.ini for the loads that follow until CloseIni.
  Options->LoadNames();

  // 19. Language: the system's language unless config.ini names one.
  Profiler().Event("TMain.PreRun.Language", petBegin);
  Language = std::make_unique<TLanguage>();
  const int SystemLanguage = Options->GetSettingNumber("Game", "Language", TLanguage::GetSystemLanguage());
  if (SystemLanguage >= 0) Options->Settings.Language = SystemLanguage;
  Options->LoadLanguage();
  Profiler().Event("Main.SetLanguage", petBegin);
  Language->ChangeLanguage(Options->GetSettingIniName("Game", "Language", Options->Settings.Language));
  Profiler().Event("Main.SetLanguage", petEnd);
  Profiler().Event("TMain.PreRun.Language", petEnd);

  // 20.
  Options->TranslateAll();

  // 24. The song library (category covers and the covers cache join here before it). The songs
  // are read later by the loading screen.
  Tags = std::make_unique<TTags>();
  Songs = std::make_unique<TSongs>();
  CatSongs = std::make_unique<TCatSongs>();
  CatSongs->SetSortOrder(Options->Settings.Sorting);

  // 29. FillSoundCards (Options->FillSoundCards with the capture devices' names, once the audio
  // engine is here), then the stored device set-up, then config.ini is closed.
  Options->LoadSoundCards();
  Options->CloseIni();

  // The remaining services join between the numbered steps above as they are built.

  // 32.
  Profiler().Event("TMain.PreRun", petEnd);
  MainLoop();
  FreeObj();
  return 0;
}

void TMain::MainLoop() {
  Profiler().Enable();
  Log.Info("TMain.MainLoop");
  FFps = TFpsCounter{};
  FPSLimit = 60;
  MainLock->Lock();
  FFrameCount = 0;
  // Without a window there is nothing to show or to read input from yet.
  (void)0;
  MainLock->Unlock();
}

void TMain::LoopEntry() {
  Profiler().Event("Main.LoopEntry", petBegin);
  ++FFrameCount;
  Profiler().Event("Main.ProcessMessages", petBegin);
  Profiler().Event("Main.ProcessMessages", petEnd);
  const float FrameTime = TimeClock ? TimeClock->NextFrame() : 0.013333334f;
  UpdateFPS(FrameTime);
  if (MainLock) MainLock->Unlock();
  Profiler().Event("Main.Delay", petBegin);
  SDL_Delay(1);
  Profiler().Event("Main.Delay", petEnd);
  if (MainLock) MainLock->Lock();
  Profiler().Event("Main.LoopEntry", petEnd);
}

void TMain::UpdateFPS(float AFrameTime) { FFps.Update(AFrameTime, TimeClock ? TimeClock->GetTime() : 0); }

void TMain::Restart() {
  SpawnProgram(TPath::ExecutableFile(), RestartArguments(FParams));
  SetQuit();
}

void TMain::CheckReducedQualityPopup() {
  if (FEngine) FEngine->SetQualityReduced(false);
}

void TMain::FreeObj() {
  Log.Info("TMain.FreeObj");
  CatSongs.reset();
  Songs.reset();
  Tags.reset();
  Language.reset();
  Options.reset();
  Path.reset();
  TimeClock.reset();
  CommandLine.reset();
  FEngine.reset();
  MainLock = nullptr;
  MainLockOwner.reset();
}

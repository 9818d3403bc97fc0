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
#include "audio/Music.h"
#include "audio/MusicOptionsContext.h"
#include "audio/capture/Record.h"
#include "audio/capture/RecordSettings.h"
#include "sing/GameMode.h"
#include "sing/Players.h"
#include "sing/Scoring.h"
#include "sing/profiles/Profile.h"
#include "sing/profiles/Scores.h"
#include "songs/CategoryCovers.h"
#include "songs/Covers.h"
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

  // 8. Audio: at once, or on its own thread with "-musicasync". Capture goes to the players'
  // capture buffers, for as many singers as the game mode has.
  auto MusicContext = std::make_shared<TMusicOptionsContext>();
  MusicContext->SingerCount = [] { return GameMode ? GameMode->Singers() : 0; };
  MusicContext->ClearBuffers = [] {
    if (Record) Record->Clear();
  };
  Music = std::make_unique<TMusic>();
  Music->SetContext(MusicContext);
  Music->SetCaptureProcs({&MusicBassProcessInput, &MusicBassEchoOutput});
  Music->SetSoundsPath(Path->SoundPath);
  if (CommandLine->Settings.MusicAsync) {
    Music->InitAsync(true, true);
  } else {
    Music->InitSync(true, true);
  }

  // 9. Game mode and profiles, then the player names; LoadNames opens config.ini for the loads
  // that follow until CloseIni.
  GameMode = std::make_unique<TGameMode>();
  Profile = std::make_unique<TProfile>(Path->ProfilesPath);
  Profile->LoadProfiles();
  Options->LoadNames();

  // 10. ResolveProfiles: each player slot names the profile of the player's name (-1 for none);
  // deleting a profile keeps the slots pointing at the same profiles.
  Profile->ResolvePlayerSlots(Options->Settings.Name, Options->Settings.ProfileNum);
  Profile->SetPlayerSlots(Options->Settings.ProfileNum);

  // 11. Scoring.
  Scoring = std::make_unique<TScoring>();

  // 18. The players' scores and sung lines.
  Players = std::make_unique<TPlayers>();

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

  // 20. High scores, loaded into the profile entries.
  Scores = std::make_unique<TScores>(*Profile);
  Scores->LoadScoresAllProfiles();
  Options->TranslateAll();

  // 22. Version check: the run's one request starts now on its own thread, so the main menu
  // finds the answer ready and never waits for the network.
  NetCantovo = std::make_unique<TNetCantovo>(Options->Settings.VersionURL);
  NetCantovo->GetVersionAsync(Options->Settings.VersionCheck == 1);

  // 24. Category covers, then the covers cache (both read once here), then the song library
  // (the songs themselves are read later by the loading screen).
  CategoryCovers = std::make_unique<TCategoryCovers>();
  CategoryCovers->SetPath(Path->CoversPath);
  CategoryCovers->Load();
  Covers = std::make_unique<TCovers>();
  Covers->SetPath(Path->GamePath);
  Covers->LoadList();

  Tags = std::make_unique<TTags>();
  Songs = std::make_unique<TSongs>();
  CatSongs = std::make_unique<TCatSongs>();
  CatSongs->SetSortOrder(Options->Settings.Sorting);
  CatSongs->SetCategoryCoverLookup([](const std::string& AName) {
    return CategoryCovers ? CategoryCovers->GetCover(AName) : std::string();
  });

  // 28. The players' capture buffers; capture follows the options and the game mode's singers.
  Record = std::make_unique<TRecord>();
  SetCaptureSettingsSource([] { return OptionsCaptureSettings(GameMode ? GameMode->Singers() : 1); });

  // 29. Sound cards: the detected devices, then what config.ini says about them.
  FillSoundCards();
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

void TMain::FillSoundCards() {
  std::vector<std::string> Names;
  const int Count = Music->GetSoundCardCount();
  for (int i = 0; i < Count; ++i) Names.push_back(Music->GetSoundCardDescription(i));
  Options->FillSoundCards(Names);
}

void TMain::CheckReducedQualityPopup() {
  if (FEngine) FEngine->SetQualityReduced(false);
}

void TMain::FreeObj() {
  Log.Info("TMain.FreeObj");
  CatSongs.reset();
  Songs.reset();
  Tags.reset();
  Covers.reset();
  CategoryCovers.reset();
  NetCantovo.reset();
  Scores.reset();  // holds a reference to Profile
  Language.reset();
  Players.reset();
  Profile.reset();
  Music.reset();
  Record.reset();
  GameMode.reset();
  Options.reset();  // after Profile, which holds its player slots
  Path.reset();
  TimeClock.reset();
  CommandLine.reset();
  FEngine.reset();
  MainLock = nullptr;
  MainLockOwner.reset();
}

#pragma once
// The application object: builds every global service in a fixed order, runs
// the main loop and frees the services in a fixed order.
#include <memory>
#include <string>
#include <vector>

#include "app/FpsCounter.h"
#include "app/platform/NetCantovo.h"

class TScoring;
class TScriptRunner;
class TGameScriptHost;
class TManualClockSource;

// Path->SongFolders from the options' song folders (duplicates and nested folders dropped, logged).
void UpdateSongFolders();

class TEngine {
 public:
  // Creates CommandLine, Path and Events.
  bool InitBasic(const std::vector<std::string>& AParams);
  bool InitGraphics();
  bool InitCg();
  bool InitBasicTextures();
  void StopWorkers();
  bool QualityReduced() const { return FQualityReduced; }
  void SetQualityReduced(bool AValue) { FQualityReduced = AValue; }

 private:
  bool FQualityReduced = false;
};

class TMain {
 public:
  explicit TMain(std::vector<std::string> AParams);
  ~TMain();

  // The whole life of the program. Returns the process exit code.
  int Run();
  void SetQuit() { FQuit = true; }
  void QuitHandler() { FQuit = true; }
  bool Quitting() const { return FQuit; }
  void Restart();
  void CheckReducedQualityPopup();

  // One pass of the main loop (public so headless tests can step it).
  void LoopEntry();
  void UpdateFPS(float AFrameTime);
  // Reads the song folders' changes; the song selection, when current, takes them.
  void UpdateSongsWhileRunning();

  const TFpsCounter& Fps() const { return FFps; }
  int FrameCount() const { return FFrameCount; }
  int FPSLimit = 60;
  std::unique_ptr<TNetCantovo> NetCantovo;  // the version check
  // The scoring of sung beats; the sing screen hands it to its sing clock.
  std::unique_ptr<TScoring> Scoring;

 private:
  // The steps of Run, in their order.
  bool CreateMainLock();
  void LoadOptions();
  void StartAudio();
  void LoadProfiles();
  void CreateSkinAndScoring();
  void ListThemeAndSkinChoices();
  void InitSdl();
  void CreateMainWindow();
  void SetLanguage();
  void LoadScores();
  bool SetSkin();
  void CreateVideo();
  void StartVersionCheck();
  bool SetTheme();
  void CreateSongLibrary();
  void CreateSingDrawing();
  void InstallAvatarLoader();
  void PrepareCapture();
  void FillSoundCards();
  void CreateDisplay();
  void CreateScreens();
  // The script named by "-script": read at the first pass of the loop; false after an error.
  bool LoadScript();
  void RunScript();
  void EndWith(int AExitCode, const std::string& AMessage);
  void MainLoop();
  void FreeObj();

  std::vector<std::string> FParams;
  bool FQuit = false;
  std::unique_ptr<TEngine> FEngine;
  TFpsCounter FFps;
  int FFrameCount = 0;
  int FExitCode = 0;
  std::unique_ptr<TGameScriptHost> FScriptHost;
  std::unique_ptr<TScriptRunner> FScript;
  // The game clock of "-fixedstep", stepped once a pass.
  std::shared_ptr<TManualClockSource> FFixedClock;
};

extern TMain* Main;

#include "main/Main.h"

#include "Version.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <pthread.h>

#include "app/CommandLine.h"
#include "app/Language.h"
#include "app/Log.h"
#include "app/platform/MainLock.h"
#include "app/MessageBox.h"
#include "app/Options.h"
#include "app/Path.h"
#include "app/Profiler.h"
#include "main/SongUpdates.h"
#include "screens/options/SongSelectionRebuild.h"
#include "screens/songs/ScreenCustomSongs.h"
#include "app/SongFolders.h"
#include "app/platform/Restart.h"
#include "app/Time.h"
#include "app/platform/DisplayLoss.h"
#include "app/platform/Events.h"
#include "app/platform/GLDriverPin.h"
#include "app/platform/Resolution.h"
#include "app/platform/Window.h"
#include "audio/Music.h"
#include "audio/MusicOptionsContext.h"
#include "audio/capture/Record.h"
#include "audio/capture/RecordSettings.h"
#include "graphics/colors/Colors.h"
#include "graphics/colors/Skin.h"
#include "graphics/device/Graphics.h"
#include "graphics/draw/DrawObject.h"
#include "graphics/shaders/Cg.h"
#include "graphics/textures/TextureManager.h"
#include "graphics/effects/Effects.h"
#include "screens/sing/AvatarTexture.h"
#include "screens/sing/SingDraw.h"
#include "sing/NoteMods.h"
#include "sing/GameMode.h"
#include "sing/Players.h"
#include "sing/Scoring.h"
#include "app/profiles/Profile.h"
#include "sing/profiles/Scores.h"
#include "songs/CategoryCovers.h"
#include "songs/Covers.h"
#include "songs/library/CatSongs.h"
#include "screens/songs/SongsDisplay.h"
#include "songs/library/Songs.h"
#include "songs/library/Tags.h"
#include "main/ScreenHooks.h"
#include "screens/popup/ScreenPopup.h"
#include "main/ScriptHost.h"
#include "main/ScriptRunner.h"
#include "screens/MenuScreens.h"
#include "ui/display/Display.h"
#include "ui/display/Screens.h"
#include "ui/screen/Screen.h"
#include "ui/theme/ThemeStartup.h"
#include "ui/theme/Themes.h"
#include "ui/widgets/WidgetTypes.h"
#include "video/Video.h"

TMain* Main = nullptr;

namespace {
std::unique_ptr<TSDLMutex> MainLockOwner;

// The device's view of the display's geometry.
TScreenGeometry DeviceGeometry() {
  const TDisplayGeometry& G = Display->Geometry();
  return TScreenGeometry{
      G.ScreenW, G.ScreenWSingle, G.ScreenH, G.Screens, static_cast<float>(G.RenderW), static_cast<float>(G.RenderH)};
}

// Vertical sync is off, so the loop keeps to the frame-rate cap itself; it always sleeps at
// least 1 ms so the audio callbacks get the main lock.
Uint32 LoopDelayMs(float APassSeconds, int AFPSLimit) {
  if (AFPSLimit <= 0) return 1;
  const float Rest = 1.0f / static_cast<float>(AFPSLimit) - APassSeconds;
  return Rest > 0.001f ? static_cast<Uint32>(Rest * 1000.0f) : 1;
}

// The window's name in the title bar.
constexpr const char* AppTitle = CANTOVO_TITLE;
}  // namespace

bool TEngine::InitBasic(const std::vector<std::string>& AParams) {
  CommandLine = std::make_unique<TCommandLine>(AParams);
  Path = std::make_unique<TPath>(TPath::DetectLayout());
  if (Path->Layout.Kind == plInstalled) {
    // The player's folders come first so the log can go to its own; a folder that cannot be
    // made leaves the log in the current directory and is named there.
    const std::vector<std::string> Errors = CreateUserFolders(Path->Layout);
    if (std::filesystem::is_directory(Path->Layout.StatePath)) Log.SetFileName(Path->LogFile);
    for (const std::string& Error : Errors) Log.Error("TEngine.InitBasic: cannot use the folder " + Error);
  }
  if (CommandLine->Settings.Profile) Profiler().Recorder().Enable();
  // Input goes to the visible popup, else the visible help, else the current screen; without
  // any screen Escape and closing the window quit.
  TEventRoutes Routes;
  Routes.Quit = [] {
    if (Main) Main->SetQuit();
  };
  Routes.Popup = []() -> TEventReceiver* { return Screens ? Screens->ByType(TScreenId::Popup) : nullptr; };
  Routes.Help = []() -> TEventReceiver* { return Screens ? Screens->ByType(TScreenId::Help) : nullptr; };
  Routes.Current = []() -> TEventReceiver* { return Display ? Display->ActualScreen : nullptr; };
  Routes.PrintScreen = [] {
    if (Display) Display->PrintScreen();
  };
  Events = std::make_unique<TEventsCantovo>(std::move(Routes));
  return true;
}

bool TEngine::InitGraphics() {
  Graphics = std::make_unique<TGraphics>();
  Graphics->SetHandle(Window->Handle());
  std::string Error;
  if (Graphics->Initialize(Error, Window->SDL() ? Window->SDL()->Window() : nullptr, DeviceGeometry())) return true;
  Log.Error("TMain.Run: the graphics cannot start: " + Error);
  ShowMessage("The graphics cannot start: " + Error, "Cantovo Error");
  return false;
}

// The effects compile at the configured quality, or the highest level below it that compiles;
// the level reached is what the options keep.
bool TEngine::InitCg() {
  Profiler().Event("TEngine.InitCg", petBegin);
  Cg = std::make_unique<TCg>();
  Cg->SetScreenSize(Display->Geometry().ScreenWSingle, Display->Geometry().ScreenH);
  Cg->Initialize();
  const int Reached = Cg->SetQualityAutoLow(Options->Settings.Quality);
  FQualityReduced = Reached != Options->Settings.Quality;
  Options->Settings.Quality = Reached;
  Profiler().Event("TEngine.InitCg", petEnd);
  return true;
}

bool TEngine::InitBasicTextures() {
  Graphics->InitializeTextures();
  return true;
}
void TEngine::StopWorkers() {
  if (TextureManager) TextureManager->StopWorkers();
}

TMain::TMain(std::vector<std::string> AParams) : FParams(std::move(AParams)) { Main = this; }

TMain::~TMain() {
  if (Main == this) Main = nullptr;
}

int TMain::Run() {
  // Whatever way Run ends (a failed step, an exception), what was created is freed in order.
  struct TFreeOnExit {
    TMain& Owner;
    ~TFreeOnExit() { Owner.FreeObj(); }
  } FreeOnExit{*this};

  // The first log line waits for the paths: installed, the log lives in the player's state folder.
  const auto StartedAt = std::chrono::steady_clock::now();
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  pthread_setname_np(pthread_self(), "Main");
  if (!CreateMainLock()) return 1;
  TimeClock = std::make_unique<TCVTime>();

  // Switches and paths first: "-profile" decides whether the trace records.
  FEngine = std::make_unique<TEngine>();
  FEngine->InitBasic(FParams);
  Log.Info("TMain.Run");
  if (!CommandLine->Settings.SwitchError.empty()) {
    std::cerr << "Script error: " << CommandLine->Settings.SwitchError << std::endl;
    return 2;
  }
  if (CommandLine->Settings.FixedStep > 0) {
    // The game clock moves by the fixed step once a pass and never by itself.
    FFixedClock = std::make_shared<TManualClockSource>();
    FFixedClock->Set(TCVTime::GetTime());
    TCVTime::SetSource(FFixedClock);
    TimeClock->FirstFrame();
  }
  Profiler().Event("TMain.PreRun", petBegin);
  LoadOptions();
  StartAudio();
  LoadProfiles();
  CreateSkinAndScoring();
  ListThemeAndSkinChoices();
  InitSdl();
  CreateDisplay();
  CreateMainWindow();
  if (!FEngine->InitGraphics()) return 1;
  FEngine->InitCg();
  Players = std::make_unique<TPlayers>();
  SetLanguage();
  LoadScores();
  if (!SetSkin()) return 1;
  CreateVideo();
  StartVersionCheck();
  if (!SetTheme()) {
    Log.Error("TMain.Run: no theme could be loaded from " + Path->ThemePath);
    return 1;
  }
  CreateSongLibrary();
  CreateSingDrawing();
  FEngine->InitBasicTextures();
  InstallAvatarLoader();
  // The text printer exists now and takes the display's aspect.
  Display->SetWindowSize(Display->Geometry().ScreenWSingle, Display->Geometry().ScreenH);
  CreateScreens();
  // The start-up figure: from here on only the cross-fade into the menu remains.
  const std::chrono::duration<double> StartUp = std::chrono::steady_clock::now() - StartedAt;
  Log.Info("Start-up: the main menu after " + std::to_string(StartUp.count()) + " s");
  PrepareCapture();
  // The texture workers end before the loop begins.
  FEngine->StopWorkers();
  // The remaining services join between the steps above as they are built.
  Profiler().Event("TMain.PreRun", petEnd);
  MainLoop();
  return FExitCode;
}

void TMain::CreateDisplay() {
  // Before the window, whose size then fills the display's geometry.
  Display = std::make_unique<TDisplay>(Options->Settings.Screens);
  Display->ScreenshotsFolder = Path->ScreenshotsPath;
  Display->OnScreenChange = [](TScreen* AScreen) { Log.Info("Screen: " + AScreen->ThemeType); };
  // The debug overlay's figures; the singing ones join with the sing clock.
  DebugFiguresSource = [this] {
    TDebugFigures Figures;
    Figures.FpsAverage = FFps.FPSAvg;
    Figures.FpsMin = FFps.FPSMin;
    Figures.FpsMax = FFps.FPSMax;
    Figures.TextureFormat = Options ? Options->Settings.TextureFormat : 0;
    Figures.MemoryBytes = ProcessMemoryUsage();
    return Figures;
  };
}

void TMain::CreateScreens() {
  // Every screen that exists is created now; a loading screen, once there, takes over the steps
  // after its own and shows their progress.
  RegisterWidgetTypes();
  RegisterMenuScreens();
  InstallScreenHooks(*this);
  const TThemeElement* Top = Themes && Themes->ThemeNew ? Themes->ThemeNew->Top() : nullptr;
  Screens = std::make_unique<TScreens>(Top);
  Display->PopupScreen = [] { return Screens ? Screens->ByType(TScreenId::Popup) : nullptr; };
  Display->HelpScreen = [] { return Screens ? Screens->ByType(TScreenId::Help) : nullptr; };
  Display->Top5Screen = [] { return Screens ? Screens->ByType(TScreenId::Top5) : nullptr; };
  Screens->LoadNextScreen();
  if (TScreen* Loading = Screens->ByType(TScreenId::Loading)) {
    Display->ActualScreen = Loading;
    Loading->Show(false);
    Display->Model(0);
    Display->View(0, 0);
    Loading->ShowFinish();
    Log.Info("Screen: " + Loading->ThemeType);
    return;
  }
  while (Screens->LoadNextScreen()) {
  }
  if (TScreen* MainMenu = Screens->ByType(TScreenId::Main)) Display->FadeTo(MainMenu);
}

void TMain::EndWith(int AExitCode, const std::string& AMessage) {
  std::cerr << "Script error: " << AMessage << std::endl;
  Log.Error("Script: " + AMessage);
  FExitCode = AExitCode;
  SetQuit();
}

bool TMain::LoadScript() {
  const std::string& File = CommandLine->Settings.ScriptFile;
  std::ifstream In(File, std::ios::binary);
  if (!In) {
    EndWith(2, "line 0: cannot read the script file " + File);
    return false;
  }
  const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  TScriptParse Parsed = ParseScript(
      Text, [](const std::string& AName) { return static_cast<std::int32_t>(SDL_GetKeyFromName(AName.c_str())); });
  if (!Parsed.Error.empty()) {
    EndWith(2, Parsed.Error);
    return false;
  }
  FScriptHost = std::make_unique<TGameScriptHost>();
  FScript = std::make_unique<TScriptRunner>(std::move(Parsed.Commands), *FScriptHost);
  Display->BeforeSwap = [this] {
    std::string Error;
    if (FScriptHost && !FScriptHost->WriteCaptures(Error)) EndWith(2, Error);
  };
  return true;
}

void TMain::RunScript() {
  if (!FScript) return;
  FScript->Pass();
  if (FScript->ExitCode() == 3) {
    std::cerr << "Script timeout: " << FScript->Error() << std::endl;
    Log.Error("Script: " + FScript->Error());
    FExitCode = 3;
    SetQuit();
  } else if (FScript->ExitCode() >= 0) {
    EndWith(FScript->ExitCode(), FScript->Error());
  }
  if (FScript->ExitCode() >= 0) FScript.reset();
}

bool TMain::CreateMainLock() {
  MainLockOwner = std::make_unique<TSDLMutex>();
  MainLock = MainLockOwner.get();
  if (MainLock->Lock() == -1) {
    ShowMessage("Multi-threading not working", "Cantovo Error");
    return false;
  }
  MainLock->Unlock();
  return true;
}

void TMain::LoadOptions() {
  Options = std::make_unique<TOptions>();
  Options->SetPath(Path->ConfigPath);
  Options->LoadAll();
  UpdateSongFolders();
}

void UpdateSongFolders() {
  if (!Options || !Path) return;
  std::vector<std::string> Notes;
  Path->SongFolders = DistinctSongFolders(
      ListedSongFolders(Options->Settings.SongPaths, Options->Settings.Songs, Path->Layout), Notes);
  for (const std::string& Note : Notes) Log.Info("TMain.UpdateSongFolders: " + Note);
}

void TMain::StartAudio() {
  // Capture goes to the players' capture buffers, for as many singers as the game mode has.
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
}

// Profiles load their avatar pictures through the texture manager from here on.
void TMain::InstallAvatarLoader() {
  if (Profile && TextureManager) ::InstallAvatarLoader(*Profile, *TextureManager);
}

void TMain::LoadProfiles() {
  GameMode = std::make_unique<TGameMode>();
  Profile = std::make_unique<TProfile>(Path->ProfilesPath);
  Profile->LoadProfiles();
  // LoadNames opens config.ini for the loads that follow until CloseIni.
  Options->LoadNames();
  // Each player slot names the profile of the player's name (-1 for none); deleting a profile
  // keeps the slots pointing at the same profiles.
  Profile->ResolvePlayerSlots(Options->Settings.Name, Options->Settings.ProfileNum);
  Profile->SetPlayerSlots(Options->Settings.ProfileNum);
}

void TMain::CreateSkinAndScoring() {
  // The skins folder is listed now; the skin itself loads once the options are known.
  Skin = std::make_unique<TSkin>(Path->SkinsPath);
  Colors = std::make_unique<TColors>();
  Scoring = std::make_unique<TScoring>();
}

void TMain::ListThemeAndSkinChoices() {
  // The theme list gives the theme choices; the skins of the selected theme become the skin
  // choices; the theme colour is set.
  Themes = std::make_unique<TThemes>();
  Themes->LoadList(Path->ThemePath);
  for (const std::string& Name : ThemeNames(*Themes)) Options->AddSetting("Themes", "Theme", Name, Name);
  Options->LoadTheme();
  const std::string ThemeName = Options->GetSettingIniName("Themes", "Theme", Options->Settings.ThemeI);
  Options->ClearSettings("Themes", "Skin");
  for (const std::string& Name : Skin->OnThemeChange(ThemeName.empty() ? nullptr : &ThemeName))
    Options->AddSetting("Themes", "Skin", Name, Name);
  Options->TranslateAll();
  Options->LoadSkin();
  Colors->SetThemeColor(Options->Settings.Color);
}

void TMain::InitSdl() {
  // A machine without a sound device still gets its window.
  Profiler().Event("TMain.PreRun.SDLInit", petBegin);
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) != 0) {
    Log.Error("TMain.Run: SDL_Init: " + std::string(SDL_GetError()));
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO);
  }
  Profiler().Event("TMain.PreRun.SDLInit", petEnd);
}

void TMain::CreateMainWindow() {
  Profiler().Event("TMain.PreRun.Window", petBegin);
  Window = std::make_unique<TWindow>();
  // "-direct3d" selects nothing else on this platform: the SDL window is the only one.
  for (const TWindowResolution& R : Window->GetResolutions()) {
    const std::string Name = ResolutionName(R.Width, R.Height);
    Options->AddSetting("Graphics", "Resolution", Name, Name);
  }
  Options->LoadCustomResolution();
  Options->LoadResolution();
  std::vector<std::string> ResolutionNames;
  for (int I = 0; I < Options->GetSettingsCount("Graphics", "Resolution"); ++I)
    ResolutionNames.push_back(Options->GetSettingIniName("Graphics", "Resolution", I));
  const TWindowResolution Desktop = Window->DesktopSize();
  Options->Settings.Resolution = ChooseResolution(ResolutionNames, Options->Settings.Resolution, Desktop);
  // No size known at all (no display modes): the desktop's, else the virtual screen's.
  const std::string ChosenName =
      Options->Settings.Resolution >= 0
          ? ResolutionNames[static_cast<std::size_t>(Options->Settings.Resolution)]
          : ResolutionName(Desktop.Width > 0 ? Desktop.Width : 800, Desktop.Height > 0 ? Desktop.Height : 600);
  const TWindowResolution Size =
      ApplyResolution(ChosenName, CommandLine->FirstParamIs("-fsblack"), CommandLine->Settings);
  // Two monitors side by side share one window twice as wide.
  Display->SetWindowSize(Size.Width, Size.Height);
  Window->SetWidth(Display->Geometry().ScreenW);
  Window->SetHeight(Size.Height);
  Profiler().Event("Main.CreateWindow", petBegin, ptGraphics);
  Window->SetAppName(AppTitle);
  Window->SetFullScreen(Options->Settings.FullScreen == 1);
  if (!Window->CreateMainWindow()) Log.Error("TMain.Run: the window could not be created: " + std::string(SDL_GetError()));
  InstallDisplayLossHandler();
  PinGLDriverModules();
  // A pause for the eye while the window settles; a stepped run (scripts, tests) has no viewer.
  if (CommandLine->Settings.FixedStep <= 0) {
    Profiler().Event("Main.CreateWindow.Sleep", petBegin, ptGraphics);
    SDL_Delay(300);
    Profiler().Event("Main.CreateWindow.Sleep", petEnd, ptGraphics);
  }
  Profiler().Event("Main.CreateWindow", petEnd, ptGraphics);
  Profiler().Event("TMain.PreRun.Window", petEnd);
}

void TMain::SetLanguage() {
  // The system's language unless config.ini names one.
  Profiler().Event("TMain.PreRun.Language", petBegin);
  Language = std::make_unique<TLanguage>();
  const int SystemLanguage = Options->GetSettingNumber("Game", "Language", TLanguage::GetSystemLanguage());
  if (SystemLanguage >= 0) Options->Settings.Language = SystemLanguage;
  Options->LoadLanguage();
  Profiler().Event("Main.SetLanguage", petBegin);
  Language->ChangeLanguage(Options->GetSettingIniName("Game", "Language", Options->Settings.Language));
  Profiler().Event("Main.SetLanguage", petEnd);
  Profiler().Event("TMain.PreRun.Language", petEnd);
}

void TMain::LoadScores() {
  // High scores go into the profile entries.
  Scores = std::make_unique<TScores>(*Profile);
  Scores->LoadScoresAllProfiles();
  Options->TranslateAll();
}

bool TMain::SetSkin() {
  Profiler().Event("TMain.PreRun.LoadSkin", petBegin);
  if (Options->Settings.SkinNo < 0) {
    Log.Error("Can't load skin");
    ShowMessage("Can't load skin", "Cantovo Error");
    return false;
  }
  Profiler().Event("Main.SetSkin", petBegin);
  Skin->LoadSkin(Options->GetSettingIniName("Themes", "Skin", Options->Settings.SkinNo));
  Profiler().Event("Main.SetSkin", petEnd);
  Profiler().Event("TMain.PreRun.LoadSkin", petEnd);
  return true;
}

void TMain::CreateVideo() {
  // The video player's texture lives in the window's OpenGL context.
  if (!SDL_GL_GetCurrentContext()) {
    Log.Error("TMain.Run: no OpenGL context, no video player");
    return;
  }
  Video = std::make_unique<TVideo>();
}

void TMain::StartVersionCheck() {
  // The run's one request starts now on its own thread, so the main menu finds the answer
  // ready and never waits for the network.
  NetCantovo = std::make_unique<TNetCantovo>(Options->Settings.VersionURL);
  NetCantovo->GetVersionAsync(Options->Settings.VersionCheck == 1);
}

bool TMain::SetTheme() {
  // The configured theme ("Debug" with -themedebug), from the file it was listed from, else the
  // first listed theme.
  Profiler().Event("Main.SetTheme", petBegin);
  Themes->Translate = [](const std::string& AText) { return Language->Translate(AText); };
  const int ThemeI = CommandLine->Settings.ThemeDebug ? Themes->FindTheme("Debug") : Options->Settings.ThemeI;
  const bool Loaded = LoadStartupTheme(*Themes, ThemeI, Options->Settings.Color);
  Profiler().Event("Main.SetTheme", petEnd);
  return Loaded;
}

void TMain::CreateSongLibrary() {
  // Category covers, then the covers cache (both read once here), then the song library (the
  // songs themselves are read later by the loading screen).
  CategoryCovers = std::make_unique<TCategoryCovers>();
  CategoryCovers->SetPath(Path->CoversPath);
  CategoryCovers->Load();
  Covers = std::make_unique<TCovers>();
  Covers->SetPath(Path->CachePath);
  Covers->LoadList();
  Tags = std::make_unique<TTags>();
  Songs = std::make_unique<TSongs>();
  CatSongs = std::make_unique<TCatSongs>();
  CatSongs->SetSortOrder(Options->Settings.Sorting);
  CatSongs->SetCategoryCoverLookup(
      [](const std::string& AName) { return CategoryCovers ? CategoryCovers->GetCover(AName) : std::string(); });
  SongsDisplay = std::make_unique<TSongsDisplay>(*CatSongs, *Songs);
}

void TMain::CreateSingDrawing() {
  // Note modifiers, sparkles and the note lanes of the sing screen; the display moves the
  // sparkles once a frame.
  NoteMods = std::make_unique<TNoteMods>();
  Effects = std::make_unique<TEffects>();
  SingDraw = std::make_unique<TSingDraw>();
  Display->UpdateEffects = [] {
    if (!Effects) return;
    Effects->UpdateAnimation(GlobalTimeSkip);
    Effects->Optimize();
  };
}

void TMain::PrepareCapture() {
  // The players' capture buffers; capture follows the options and the game mode's singers.
  Record = std::make_unique<TRecord>();
  SetCaptureSettingsSource([] { return OptionsCaptureSettings(GameMode ? GameMode->Singers() : 1); });
  // Sound cards: the detected devices, then what config.ini says about them.
  FillSoundCards();
  Options->LoadSoundCards();
  Options->CloseIni();
}

void TMain::MainLoop() {
  Profiler().Enable();
  Log.Info("TMain.MainLoop");
  FFps = TFpsCounter{};
  FPSLimit = 60;
  // SDL repeats held keys itself at the desktop's rate.
  MainLock->Lock();
  FFrameCount = 0;
  if (!CommandLine->Settings.ScriptFile.empty()) LoadScript();
  while (!FQuit) LoopEntry();
  MainLock->Unlock();
}

void TMain::LoopEntry() {
  Profiler().Event("Main.LoopEntry", petBegin);
  ++FFrameCount;
  const long double PassStart = TCVTime::GetTime();
  Profiler().Event("Main.ProcessMessages", petBegin);
  SDL_PumpEvents();
  Profiler().Event("Main.ProcessMessages", petEnd);
  RunScript();
  // During a transition input waits in the queue.
  if (Events && !(Display && Display->InTransition())) Events->CheckEvents();
  if (FFixedClock) FFixedClock->Advance(CommandLine->Settings.FixedStep);
  const float FrameTime = TimeClock ? TimeClock->NextFrame() : 0.013333334f;
  UpdateFPS(FrameTime);
  UpdateSongsWhileRunning();
  if (Display) {
    Display->Model(FrameTime * CommandLine->Settings.AnimationSpeed);
    CheckReducedQualityPopup();
    Display->View(0, 0);
  }
  if (MainLock) MainLock->Unlock();
  Profiler().Event("Main.Delay", petBegin);
  // A fixed step never waits: the game runs as fast as it can draw.
  SDL_Delay(FFixedClock ? 0 : LoopDelayMs(static_cast<float>(TCVTime::GetTime() - PassStart), FPSLimit));
  Profiler().Event("Main.Delay", petEnd);
  if (MainLock) MainLock->Lock();
  Profiler().Event("Main.LoopEntry", petEnd);
}

void TMain::UpdateSongsWhileRunning() {
  const double Now = static_cast<double>(TCVTime::GetTime());
  TSongUpdates& Updates = SongUpdates();
  Updates.Poll(Now);
  // Only the song selection takes changes, and only once a copy has settled; every other
  // screen (the sing screen above all) gets them when the selection is shown next.
  if (!Display || Display->InTransition() || !Updates.Ready(Now)) return;
  auto* SongScreen = dynamic_cast<TScreenCustomSongs*>(Display->ActualScreen);
  if (!SongScreen) return;
  const std::string Notice = Updates.Apply(true);
  if (Notice.empty()) return;
  FlagSongSelectionRebuild();
  SongScreen->SongsChanged(Notice);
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
  // The effects run below the configured quality: the player hears of it once the menu shows.
  if (!FEngine || !FEngine->QualityReduced() || !Display || !Screens || Display->InTransition()) return;
  TScreenPopup* Popup = PopupScreen();
  if (!Popup || Display->ActualScreen != Screens->ByType(TScreenId::Main)) return;
  Log.Info("TMain: the effects run at quality " + std::to_string(Options->Settings.Quality));
  Popup->ShowQualityReduced(Options->Settings.Quality);
  FEngine->SetQualityReduced(false);
}

void TMain::FreeObj() {
  // Tolerates services that were never created: Run may have ended at any step.
  Log.Info("TMain.FreeObj");
  // Screens first; the display holds no screen of its own.
  FScript.reset();
  FScriptHost.reset();
  if (Display) {
    Display->ActualScreen = nullptr;
    Display->NextScreen = nullptr;
  }
  Screens.reset();
  DebugFiguresSource = nullptr;
  SongsDisplay.reset();  // refers to the song lists
  if (Display) Display->UpdateEffects = nullptr;
  SingDraw.reset();
  Effects.reset();
  NoteMods.reset();
  CatSongs.reset();
  Songs.reset();
  Tags.reset();
  Covers.reset();
  CategoryCovers.reset();
  NetCantovo.reset();
  Video.reset();  // its texture lives in the window's context, freed below
  Scores.reset();  // holds a reference to Profile
  Language.reset();
  Players.reset();
  Cg.reset();  // its programs live in the window's context
  Display.reset();
  Graphics.reset();
  Window.reset();
  Themes.reset();
  Colors.reset();
  Skin.reset();
  Profile.reset();
  Music.reset();
  Record.reset();
  GameMode.reset();
  Options.reset();  // after Profile, which holds its player slots
  Events.reset();
  Path.reset();
  TimeClock.reset();
  if (FFixedClock) TCVTime::SetSource(nullptr);
  FFixedClock.reset();
  CommandLine.reset();
  FEngine.reset();
  MainLock = nullptr;
  MainLockOwner.reset();
  // Last: the audio and the window were closed above.
  SDL_Quit();
}

/*
 * Fills the hook tables of the loading, main menu, help and sing screens with lambdas that reach
 * the global services (Screens, Music, Songs, Options, Skin, Display) and TMain.
 * InstallScreenHooks then runs every install step, including the ones defined in the options,
 * setup, score and top-five files. Each lambda checks its globals when called, so hooks can be
 * installed before those services exist and do nothing until they appear. Lambdas that capture
 * AMain keep a reference to it, so TMain must outlive the hook tables.
 */
#include "main/ScreenHooks.h"

#include <SDL2/SDL.h>

#include "app/CommandLine.h"
#include "app/Log.h"
#include "app/Options.h"
#include "app/Path.h"
#include "main/SongUpdates.h"
#include "app/Time.h"
#include "audio/Music.h"
#include "audio/MusicCantovo.h"
#include "graphics/colors/Skin.h"
#include "main/Main.h"
#include "main/SingVideoPlayer.h"
#include "main/SongsHooks.h"
#include "screens/loading/ScreenLoading.h"
#include "screens/main/ScreenMain.h"
#include "screens/options/OptionsHooks.h"
#include "screens/popup/ScreenHelp.h"
#include "screens/popup/ScreenPopup.h"
#include "screens/songs/ScreenCustomSongs.h"
#include "screens/songs/SongsDisplay.h"
#include "screens/Translate.h"
#include "screens/sing/ScreenSing.h"
#include "main/ScriptHost.h"
#include "sing/Scoring.h"
#include "songs/library/Songs.h"
#include "ui/display/Display.h"
#include "ui/display/Screens.h"
#include "video/Video.h"
#include "ui/theme/Themes.h"

// Null before the screens are loaded, or when the popup entry is not a TScreenPopup.
TScreenPopup* PopupScreen() {
  return Screens ? dynamic_cast<TScreenPopup*>(Screens->ByType(TScreenId::Popup)) : nullptr;
}

namespace {
TScreenHelp* Help() { return Screens ? dynamic_cast<TScreenHelp*>(Screens->ByType(TScreenId::Help)) : nullptr; }

void InstallLoadingHooks() {
  TLoadingHooks& H = LoadingHooks();
  H.LoadNextScreen = [] { return Screens && Screens->LoadNextScreen(); };
  // With no screen list, progress reads 1.0, so loading appears finished.
  H.ScreenLoadingProgress = [] { return Screens ? Screens->ScreenLoadingProgress() : 1.0f; };
  H.LoadSongs = [](const std::function<void(int, double)>& AProgress) {
    if (!Songs || !Path) return;
    // The progress callback is set only for this load and cleared afterwards, so the song list
    // keeps no reference to AProgress. SongUpdates then begins on the same folders.
    Songs->SetProgressCallback(AProgress);
    Songs->LoadSongsFromDirs(Path->SongFolders);
    Songs->SetProgressCallback(nullptr);
    SongUpdates().Begin(Path->SongFolders);
  };
  // The cover steps report through the display's progress callback for as long as they run.
  auto CoverStep = [](void (TSongsDisplay::*AStep)()) {
    return [AStep](const std::function<void(float)>& AProgress) {
      if (!SongsDisplay) return;
      SongsDisplay->OnCoverProgress = AProgress;
      (SongsDisplay.get()->*AStep)();
      SongsDisplay->OnCoverProgress = nullptr;
    };
  };
  H.RefreshCoversCache = CoverStep(&TSongsDisplay::UpdateCoversCache);
  H.LoadCovers = CoverStep(&TSongsDisplay::PreloadCovers);
  H.PlayMenuMusic = [] {
    const TThemeBasic* Basic = Themes ? Themes->Screen("Main") : nullptr;
    // When any service or the Main theme's music name is missing, no menu music is played.
    if (!Music || !Basic || Basic->Music.empty() || !Skin || !CommandLine || !Options) return;
    // The file is SkinPath and the theme's music name joined with no separator, so SkinPath must
    // already end in one.
    TMusicCantovo::PlayMenuMusic(*Music, Skin->SkinPath + Basic->Music, CommandLine->Settings.NoBGMusic,
                                 Options->Settings.PreviewVolume);
  };
  H.Redraw = [] {
    if (Display) Display->View(0, 0);
  };
  H.RestartFrameClock = [] {
    if (TimeClock) TimeClock->FirstFrame();
  };
  H.MainScreen = [] { return Screens ? Screens->ByType(TScreenId::Main) : nullptr; };
  // The loading screen's pauses let a person see its progress; a stepped run skips them.
  H.Delay = [](int AMilliseconds) {
    // A FixedStep above 0 marks a stepped run.
    if (CommandLine && CommandLine->Settings.FixedStep > 0) return;
    SDL_Delay(static_cast<Uint32>(AMilliseconds));
  };
}

void InstallMainMenuHooks(TMain& AMain) {
  TMainMenuHooks& H = MainMenuHooks();
  H.NewVersion = [&AMain] {
    // The VersionCheck setting is passed as true only when it equals 1. Without NetCantovo or
    // Options the result is an empty string.
    return AMain.NetCantovo && Options ? AMain.NetCantovo->GetVersionAsync(Options->Settings.VersionCheck == 1)
                                       : std::string();
  };
  H.RecordConfiguration = [](std::string& ADevice1, std::string& ADevice2, int& APlayer) {
    if (!Music || Music->State() != msInitialized) return 0;
    // -1 means no card. The device names are filled only when the check returns a nonzero code,
    // and a card below 0 gives an empty name.
    int Card1 = -1, Card2 = -1;
    const int Code = Music->TestForProperConfiguration(Card1, Card2, APlayer);
    if (Code != 0) {
      ADevice1 = Card1 >= 0 ? Music->GetSoundCardDescription(Card1) : "";
      ADevice2 = Card2 >= 0 ? Music->GetSoundCardDescription(Card2) : "";
    }
    return Code;
  };
  H.SongCount = [] { return Songs ? Songs->GetCount() : 0; };
  H.PlayStart = [] {
    if (Music) Music->PlayStart();
  };
  // Only a setting of exactly 1 asks for confirmation.
  H.QuitConfirmation = [] { return Options && Options->Settings.QuitConfirmation == 1; };
  H.ShowQuitPopup = [] {
    if (TScreenPopup* P = PopupScreen()) P->ShowQuitPopup();
  };
  H.ShowRestartPopup = [] {
    if (TScreenPopup* P = PopupScreen()) P->ShowRestartPopup();
  };
  H.ShowHelp = [](int APage) {
    if (TScreenHelp* P = Help()) P->ShowHelp(APage);
  };
  H.ScreenByType = [](TScreenId AId) { return Screens ? Screens->ByType(AId) : nullptr; };
  H.SetDebugLevel = [](int ALevel) {
    if (Options) Options->Settings.Debug = ALevel;
  };
  H.DebugLevel = [] { return Options ? Options->Settings.Debug : 0; };
}

void InstallPopupHooks() {
  TScreenHelp::IsTexture = [](const std::string& AName) { return Skin && Skin->IsTexture(AName); };
}
void InstallSingHooks(TMain& AMain) {
  TSingHooks& H = SingHooks();
  H.SetFPSLimit = [&AMain](int ALimit) { AMain.FPSLimit = ALimit; };
  H.FixedStep = [] { return CommandLine ? CommandLine->Settings.FixedStep : 0.0; };
  // Builds one sample list per player at index Player-1. For example, voices armed for players 3
  // and 1 give three lists, with the one at index 1 empty. A later voice for the same player
  // replaces an earlier one. The samples are moved out and the armed list cleared, so each voice
  // is handed over only once.
  H.TakeVoices = [] {
    std::vector<std::vector<std::int16_t>> Voices;
    for (TArmedVoice& V : ArmedVoices()) {
      const auto Index = static_cast<std::size_t>(V.Player - 1);
      if (Voices.size() <= Index) Voices.resize(Index + 1);
      Voices[Index] = std::move(V.Samples);
    }
    ArmedVoices().clear();
    return Voices;
  };
  H.ShowPauseMenu = [] {
    if (TScreenPopup* P = PopupScreen()) P->ShowSingMenu();
  };
  H.ScreenByType = [](TScreenId AId) { return Screens ? Screens->ByType(AId) : nullptr; };
  H.Scoring = [&AMain] { return AMain.Scoring.get(); };
  H.CreateVideo = []() -> std::unique_ptr<ISingVideo> {
    // Null when there is no video service, so the sing screen gets no video player.
    return Video ? std::make_unique<TSingVideoPlayer>(*Video) : nullptr;
  };
  // The sing screen goes back to a song list: the notice waits there for the player.
  H.Notice = [](const std::string& ANotice) {
    // The notice is logged, then shown on each of the Song and Jukebox screens that exists as a
    // TScreenCustomSongs.
    Log.Error("TScreenSing: " + Tr(ANotice));
    for (TScreenId Id : {TScreenId::Song, TScreenId::Jukebox})
      if (auto* List = Screens ? dynamic_cast<TScreenCustomSongs*>(Screens->ByType(Id)) : nullptr)
        List->ShowNotice(Tr(ANotice));
  };
}
}  // namespace

// InstallTop5Hooks must follow InstallScoreHooks, whose song it shares.
void InstallScreenHooks(TMain& AMain) {
  InstallSingHooks(AMain);
  InstallLoadingHooks();
  InstallMainMenuHooks(AMain);
  InstallPopupHooks();
  InstallPopupActions(AMain);
  InstallSongsHooks(AMain);
  InstallOptionsHooks();
  InstallSetupHooks();
  InstallScoreHooks(AMain);
  InstallTop5Hooks();
}

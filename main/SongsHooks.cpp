/*
 * Fills the song selection's hooks with lambdas that reach the global services (Music, GameMode,
 * Options, Profile, Effects, Screens) and TMain. Each lambda checks that its service exists and
 * falls back to doing nothing or to a default value. The audio adapter is one static object whose
 * address SongsDisplay keeps, and the hooks that capture AMain keep a reference to it, so it must
 * outlive the song selection.
 */
#include "main/SongsHooks.h"

#include "app/CommandLine.h"
#include "app/Log.h"
#include "app/Options.h"
#include "audio/Music.h"
#include "graphics/effects/Effects.h"
#include "main/Main.h"
#include "main/SongUpdates.h"
#include "screens/loading/ScreenLoading.h"
#include "screens/popup/ScreenHelp.h"
#include "screens/popup/ScreenPopup.h"
#include "screens/score/ScreenTop5.h"
#include "screens/sing/OpenSing.h"
#include "screens/songs/SongsDisplay.h"
#include "screens/songs/SongsHooks.h"
#include "sing/GameMode.h"
#include "sing/NoteMods.h"
#include "app/profiles/Profile.h"
#include "ui/display/Display.h"
#include "ui/display/Screens.h"

namespace {
// The song selection's music goes through the game's music engine.
class TMusicSongsAudio : public ISongsAudio {
 public:
  // Any music still open is closed first, so opening a preview always replaces what was playing.
  bool Open(const std::string& AFile) override {
    if (!Music) return false;
    Music->Close();
    return Music->OpenMusic(AFile, true);
  }
  void Close() override {
    if (Music) Music->Close();
  }
  void Play() override {
    if (Music) Music->Play();
  }
  void Stop() override {
    if (Music) Music->Stop();
  }
  // Without a music engine the length and position are 0.
  double Length() override { return Music ? Music->GetMusicLength() : 0; }
  void MoveTo(double ASeconds) override {
    if (Music) Music->MoveTo(ASeconds);
  }
  double Position() override { return Music ? Music->Position() : 0; }
  void SetVolume(double AVolume) override {
    if (Music) Music->SetMusicVolume(AVolume);
  }
  void PlayChange() override {
    if (Music) Music->PlayChange();
  }
  void PlayBack() override {
    if (Music) Music->PlayBack();
  }
  // Only logs, in the same way as the set-up screens' beep.
  void Beep() override { Log.Info("TSongsDisplay: the selected song cannot be shown"); }
};

// Null when the screen registry or that screen does not exist.
TScreen* ByType(TScreenId AId) { return Screens ? Screens->ByType(AId) : nullptr; }

// Nothing happens when the target screen cannot be found.
void FadeToScreen(TScreen& AFrom, TScreenId AId) {
  if (TScreen* Target = ByType(AId)) AFrom.FadeTo(Target);
}

// With no game mode the game counts as normal, so PartyMode returns false.
bool Normal() { return !GameMode || GameMode->Mode() == gmModeNormal; }
}  // namespace

void InstallSongsHooks(TMain& AMain) {
  // Static so the pointer that SongsDisplay keeps stays valid for the whole run.
  static TMusicSongsAudio Audio;
  if (SongsDisplay) SongsDisplay->Audio = &Audio;
  TSongsHooks& H = SongsHooks();
  H.ReadSettings = [] {
    if (!SongsDisplay || !Options) return;
    TSongsSettings& S = SongsDisplay->Settings;
    // Only the value 1 selects the chessboard; any other value gives the roulette.
    S.SongDisplay = Options->Settings.SongDisplay == 1 ? sdChessboard : sdRoulette;
    S.Tabs = Options->Settings.Tabs == 1;
    S.PreviewVolume = Options->Settings.PreviewVolume;
    S.Instrumental = Options->Settings.BackingTrack == 1;
    S.Tarlo = CommandLine && CommandLine->Settings.Tarlo;
  };
  // While the selection fades in, the screen before it may still show a song: no full scan yet.
  H.UpdateSongs = [] { return SongUpdates().Apply(false); };
  H.Sing = [](TScreen& AFrom, const TSingRequest& ARequest) {
    // A negative count keeps the current number of singers.
    if (ARequest.Singers >= 0 && GameMode) GameMode->SetSingers(ARequest.Singers);
    TSingPlay Play;
    Play.ModLyrics = ARequest.ModLyrics;
    Play.ModFreeplay = ARequest.ModFreeplay;
    Play.ModTranslate = ARequest.ModTranslate;
    Play.ModJukebox = ARequest.ModJukebox;
    Play.ScreenAfterQuit = ARequest.ScreenAfterQuit;
    OpenSingScreen(Play, &AFrom);
  };
  H.ShowTop5 = [](TScreen& AFrom) {
    // Opened from the song menu, the list returns to the song selection.
    if (auto* Top5 = dynamic_cast<TScreenTop5*>(ByType(TScreenId::Top5))) Top5->FromSongMenu = true;
    // FromSongMenu is set before the fade so the list already knows where it must return.
    FadeToScreen(AFrom, TScreenId::Top5);
  };
  H.BackToMain = [](TScreen& AFrom) {
    FadeToScreen(AFrom, TScreenId::Main);
    // The preview has stopped: the menu's own music plays again.
    if (LoadingHooks().PlayMenuMusic) LoadingHooks().PlayMenuMusic();
  };
  H.ShowHelp = [](int APage) {
    if (auto* Help = dynamic_cast<TScreenHelp*>(ByType(TScreenId::Help))) Help->ShowHelp(APage);
  };
  H.ShowExitPartyPopup = [] {
    if (auto* Popup = dynamic_cast<TScreenPopup*>(ByType(TScreenId::Popup))) Popup->ShowExitPartyMode();
  };
  // Captures AMain by reference, so TMain must outlive these hooks.
  H.QuitGame = [&AMain] { AMain.SetQuit(); };
  H.QuitConfirmation = [] { return Options && Options->Settings.QuitConfirmation == 1; };
  H.ShowQuitPopup = [] {
    if (auto* Popup = dynamic_cast<TScreenPopup*>(ByType(TScreenId::Popup))) Popup->ShowQuitPopup();
  };
  H.AddEffect = [](bool ANext, float AX, float AY, float AX2, float AY2) {
    if (Effects)
      Effects->AddEffect(ANext ? etSongNext : etSongPrev, 0, -1, AX, 0, AX2, AY, 0, AY2, 0.7f, -0.2f, TRGB{1, 1, 1});
  };
  H.ClearEffects = [] {
    if (Effects) Effects->Clear();
  };
  H.PartyMode = [] { return !Normal(); };
  // Never below 1: a game mode that reports 0 microphones still gives 1.
  H.Microphones = [] { return GameMode ? std::max(1, GameMode->Microphones()) : 1; };
  H.SetSingers = [](int ASingers) {
    if (GameMode) GameMode->SetSingers(ASingers);
  };
  H.SetFPSLimit = [&AMain](int ALimit) { AMain.FPSLimit = ALimit; };
  // Checking ActualScreen first keeps a missing Top5 screen from matching an empty current screen,
  // since both would be null.
  H.Top5IsCurrent = [] { return Display && Display->ActualScreen && Display->ActualScreen == ByType(TScreenId::Top5); };
  // Counts 0, 1, 2, 3 and wraps from 3 back to 0, as CycleTextureFormat does below.
  H.CycleDebug = [] {
    if (Options) Options->Settings.Debug = (Options->Settings.Debug + 1) % 4;
  };
  H.CycleTextureFormat = [] {
    if (Options) Options->Settings.TextureFormat = (Options->Settings.TextureFormat + 1) % 4;
  };
  H.NextNoteModifier = [] {
    if (NoteMods) NoteMods->ModeNext();
  };
  H.ProfileCount = [] { return Profile ? Profile->GetProfilesCount() : 0; };
  H.ProfileName = [](int AProfile) {
    return Profile && Profile->ValidNumber(AProfile) ? Profile->Profile[static_cast<std::size_t>(AProfile)].Name
                                                     : std::string();
  };
  H.PlayerProfile = [](int APlayer) {
    // Only players 0 to 5 have a profile slot; any other player gives -1.
    return Options && APlayer >= 0 && APlayer < 6 ? Options->Settings.ProfileNum[static_cast<std::size_t>(APlayer)]
                                                  : -1;
  };
  // The number is stored even when it names no profile, but the now-playing data changes only for
  // a valid one.
  H.SetPlayerProfile = [](int APlayer, int AProfile) {
    if (!Options || APlayer < 0 || APlayer >= 6) return;
    Options->Settings.ProfileNum[static_cast<std::size_t>(APlayer)] = AProfile;
    if (GameMode && Profile && Profile->ValidNumber(AProfile))
      GameMode->SetPlayerNowPlayingData(APlayer, AProfile, Profile->Profile[static_cast<std::size_t>(AProfile)].Name);
  };
  H.NowPlayingName = [](int APlayer) { return GameMode ? GameMode->GetPlayerNowPlayingName(APlayer) : std::string(); };
}

#pragma once
// The screen a song is performed on: loads the song chosen in the song list, starts capture and
// music, drives the sing clock every frame, shows lanes, lyrics and the HUD, handles pause,
// restart and quit, and leaves for the score screen, the song selection or the jukebox.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/sing/Lyrics.h"
#include "screens/sing/LyricsTiming.h"
#include "screens/sing/SingVideo.h"
#include "sing/Medley.h"
#include "sing/NotesFrame.h"
#include "ui/display/ScreenId.h"
#include "ui/screen/Screen.h"

class TScoring;
class TSing;
class TSingMusicSource;
class TSteppedMusic;
class TVoiceFeed;
class TMenuSingNotes;
class TMenuSingData;
struct TTextureEntry;

// What the sing screen reaches outside the screens; the game installs these (unset ones do
// nothing).
struct TSingHooks {
  // The main loop's frame-rate limit.
  std::function<void(int)> SetFPSLimit;
  // The game clock's fixed step in seconds, 0 when the game runs on the wall clock. With a fixed
  // step the sing clock follows the frames instead of the audio device, so runs repeat exactly.
  std::function<double()> FixedStep;
  // Voices to feed into the singers' capture buffers in place of the microphones, taken once
  // when the music starts (index = player, an empty voice feeds nothing).
  std::function<std::vector<std::vector<std::int16_t>>()> TakeVoices;
  std::function<void()> ShowPauseMenu;
  std::function<TScreen*(TScreenId AId)> ScreenByType;
  // Told when a song cannot be loaded (the notice to show).
  std::function<void(const std::string& ANotice)> Notice;
  // The scoring the sing clock hands the beats to.
  std::function<TScoring*()> Scoring;
  // The song's video, or nullptr while the game has no video player.
  std::function<std::unique_ptr<ISingVideo>()> CreateVideo;
};
TSingHooks& SingHooks();

class TScreenSing : public TScreen {
 public:
  explicit TScreenSing(const TThemeElement* AThemeElement);
  ~TScreenSing() override;

  // Mode flags, set by the caller before fading here (see TSingPlay).
  bool ModLyrics = true;
  bool ModFreeplay = false;
  bool ModTranslate = true;
  bool ModJukebox = false;
  int ScreenAfterQuit = 0;

  bool Model(float ATimeSkip) override;
  void View(float AX, float AY) override;
  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override;
  bool ParseMouseRightClick() override;
  void DumpState(nlohmann::json& AState) const override;

  void HandlePause();
  void HandleUnpause();
  void HandleRestart();
  void HandleQuit();

  TSing* Sing() const { return FSing.get(); }
  bool Paused() const;
  bool Loaded() const { return FLoaded; }
  // The time text as shown ("-03:07").
  std::string TimeText() const;

  int TextTime = -1, StaticLyrics = -1, StaticLyricsTranslate = -1, StaticInfo = -1;
  int TextTitle = -1, TextArtist = -1, TextAlbum = -1, StaticTime = -1;
  bool FadeOut = false;
  float FadeLines = 1;
  TMenuLyrics LyricsMain, LyricsSub, LyricsTranslate;
  TMenuHelpBar FMenuHelpBar;

 protected:
  void ShowSelf(bool AFast) override;
  void ShowSelfFinish() override;
  void HideSelf(bool AFast) override;

 private:
  bool LoadSong();
  void SetupLyrics();
  void UpdateTimeDisplay();
  void UpdateLyricsVisibility();
  void OnSentenceEnd(int ASentenceNum, int APartNum);
  void OnSentenceChange();
  // A duet sung by two or more singers shows both parts' lines, the second below the first.
  bool DuetLyrics() const;
  void FollowDuetLine(TMenuLyrics& ALyrics, const TSongPart& APart);
  void OnAfterSing();
  void OnSongFinish();
  void FinishFade();
  void JukeboxStep(bool ANext);
  void AddPerfectLineSparkles(const TNotesFrame& AFrame, int AScreen);
  void LeaveAfterFailedLoad();
  TMenuSingNotes* SingNotes() const;
  TMenuSingData* SingData() const;
  int Singers() const;

  std::unique_ptr<TSing> FSing;
  std::shared_ptr<TSteppedMusic> FSteppedMusic;  // the sing clock's music under a fixed step
  std::unique_ptr<TVoiceFeed> FVoices;
  std::unique_ptr<ISingVideo> FVideo;
  const TTextureEntry* Tex_Background = nullptr;
  bool FLoaded = false;
  bool FCaptureStarted = false;
  bool FMusicStarted = false;
  // Theme alphas of the info static and the three song texts, for the info fade.
  float FInfoAlpha = 1, FTitleAlpha = 1, FArtistAlpha = 1, FAlbumAlpha = 1;
  // Theme places of the info static and texts (moved down without lyrics).
  float FInfoY = 0, FTitleY = 0, FArtistY = 0, FAlbumY = 0;
  float FStaticLyricsAlpha = 1;
  float FStaticTimeW = 0;
  int FDuetAkt[2] = {-1, -1};  // the lines the duet lyrics show, by part
  std::optional<TMedleySection> FMedleyWindow;  // the music played of a medley's song
};

#pragma once
// What the song selection reaches outside the screens; the game installs these (unset ones do
// nothing), tests install stand-ins.
#include <functional>
#include <string>

class TScreen;

// How the sing screen is to play the chosen song.
struct TSingRequest {
  bool ModLyrics = true, ModFreeplay = false, ModTranslate = true, ModJukebox = false;
  int Singers = -1;         // -1 leaves the number of singers as it is
  int ScreenAfterQuit = 0;  // 0 the song screen, 1 the jukebox
};

struct TSongsHooks {
  // Fades from AFrom to the sing screen with the selection in CatSongs.Selected.
  std::function<void(TScreen& AFrom, const TSingRequest& ARequest)> Sing;
  std::function<void(TScreen& AFrom)> ShowTop5;
  std::function<void(TScreen& AFrom)> BackToMain;
  std::function<void(int APage)> ShowHelp;
  std::function<void()> ShowExitPartyPopup;
  std::function<void()> QuitGame;
  // The QuitConfirmation setting, and the quit question it asks for.
  std::function<bool()> QuitConfirmation;
  std::function<void()> ShowQuitPopup;
  // A song-change spark from (AX, AY) to (AX2, AY2); ANext picks the next-song kind.
  std::function<void(bool ANext, float AX, float AY, float AX2, float AY2)> AddEffect;
  std::function<void()> ClearEffects;
  std::function<bool()> PartyMode;
  std::function<int()> Microphones;
  std::function<void(int)> SetSingers;
  std::function<void(int)> SetFPSLimit;
  // Whether the top-five screen is current (showing the selection again keeps its music).
  std::function<bool()> Top5IsCurrent;
  std::function<void()> CycleDebug, CycleTextureFormat, NextNoteModifier;
  // Profiles of the profile mode.
  std::function<int()> ProfileCount;
  std::function<std::string(int AProfile)> ProfileName;
  std::function<int(int APlayer)> PlayerProfile;
  std::function<void(int APlayer, int AProfile)> SetPlayerProfile;
  std::function<std::string(int APlayer)> NowPlayingName;
  // Copies the display's settings from the options.
  std::function<void()> ReadSettings;
  // Brings the song list up to date with the watched song folders; the notice to show ("N songs
  // added"), empty when nothing changed.
  std::function<std::string()> UpdateSongs;
};
TSongsHooks& SongsHooks();
// Whether a party is being played (false while no game is wired up).
inline bool PartyModeOn() { return SongsHooks().PartyMode && SongsHooks().PartyMode(); }

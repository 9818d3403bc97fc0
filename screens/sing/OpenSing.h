#pragma once
// How the other screens start a song on the sing screen. The caller selects the song in the song
// list (CatSongs->Selected) and opens its music first; the sing screen loads the rest when shown.
#include <string>

class TScreen;

// The three ways of playing a song.
struct TSingPlay {
  bool ModLyrics = true;
  bool ModFreeplay = false;
  bool ModTranslate = true;
  bool ModJukebox = false;
  int ScreenAfterQuit = 0;  // where a song without singers ends: 0 song selection, 1 jukebox

  static TSingPlay Normal() { return {}; }
  static TSingPlay Freestyle() { return {true, true, true, false, 0}; }
  static TSingPlay Jukebox() { return {false, false, false, true, 1}; }
};

// Sets the sing screen's mode flags and fades AFrom (or the display) to it. False when there is
// no sing screen.
bool OpenSingScreen(const TSingPlay& APlay, TScreen* AFrom = nullptr);

class TSong;
// Opens ASong's music file in the audio engine, as the song selection does before the sing
// screen; false when the song has none or it cannot be opened.
bool OpenSongMusic(const TSong& ASong);

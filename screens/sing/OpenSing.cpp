/*
 * Starts a song on the sing screen in two separate calls. OpenSongMusic finds the song's audio
 * file in its folder and opens it in the music engine. OpenSingScreen copies the play mode into
 * the sing screen and fades to it. Each call logs and returns false on failure, leaving the caller
 * where it was.
 */
#include "screens/sing/OpenSing.h"

#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Options.h"
#include "audio/Music.h"
#include "screens/sing/ScreenSing.h"
#include "songs/model/Song.h"
#include "songs/model/SongFiles.h"
#include "ui/display/Display.h"

bool OpenSingScreen(const TSingPlay& APlay, TScreen* AFrom) {
  auto* Sing = SingHooks().ScreenByType ? dynamic_cast<TScreenSing*>(SingHooks().ScreenByType(TScreenId::Sing)) : nullptr;
  if (!Sing) {
    Log.Error("OpenSingScreen", "there is no sing screen");
    return false;
  }
  Sing->ModLyrics = APlay.ModLyrics;
  Sing->ModFreeplay = APlay.ModFreeplay;
  Sing->ModTranslate = APlay.ModTranslate;
  Sing->ModJukebox = APlay.ModJukebox;
  Sing->ScreenAfterQuit = APlay.ScreenAfterQuit;
  if (AFrom)
    AFrom->FadeTo(Sing);
  else if (Display)
    Display->FadeTo(Sing);
  return true;
}

bool OpenSongMusic(const TSong& ASong) {
  // The second argument is true only when the BackingTrack setting equals 1, and false when there
  // are no options.
  const std::string& Name = SongMusicFile(ASong, Options && Options->Settings.BackingTrack == 1);
  if (!Music || Name.empty()) return false;
  const auto File = ResolveInFolder(ASong.Header2.Dir, Name);
  if (!File || !Music->OpenMusic(File->string(), true)) {
    Log.Error("OpenSongMusic", "cannot open the music of " + ASong.Header2.Dir + "/" + ASong.Header2.FileName);
    return false;
  }
  return true;
}

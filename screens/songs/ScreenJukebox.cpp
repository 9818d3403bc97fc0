/*
 * The jukebox screen builds its theme widgets through Build in the constructor, logging and
 * rethrowing any exception so that a failed build still fails construction. Keys then pass through
 * fixed stages: a visible song menu takes them first, then the keys both screens share, then
 * Escape, the chessboard Up and Down, and finally filter typing. Sing starts the selected entry as
 * a jukebox play with no singers and no free play, translation or lyrics flags.
 */
#include "screens/songs/ScreenJukebox.h"

#include "app/Log.h"
#include "app/Profiler.h"
#include "app/platform/KeyCodes.h"
#include "screens/songs/ScreenSongMenu.h"
#include "screens/songs/SongsHooks.h"

TScreenJukebox::TScreenJukebox(const TThemeElement* AThemeElement)
    : TScreenCustomSongs(AThemeElement, 1, "TScreenJukebox", "Jukebox") {
  Profiler().Event3("TScreenJukebox.Create", prScreen, ptScreen, petBegin);
  Log.Info("TScreenJukebox.Create");
  try {
    Build();
  } catch (const std::exception& E) {
    Log.Error("TScreenJukebox.Create", E.what());
    throw;
  }
  Profiler().Event3("TScreenJukebox.Create", prScreen, ptScreen, petEnd);
}

bool TScreenJukebox::ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) {
  // Key releases do nothing but are still reported as handled.
  if (!APressedDown) return true;
  if (TScreenSongMenu* Menu = SongMenu(); Menu && Menu->Visible())
    return Menu->ParseKeyboard(AKey, ACharCode, APressedDown, AModifiers);
  bool Result = true;
  if (CommonKey(AKey, ACharCode, AModifiers, Result)) return Result;
  // A non-empty filter is cleared first; only a second Escape on an empty filter stops the music,
  // plays the back sound and leaves for the main screen.
  if (AKey == Keys::Escape) {
    if (SongsDisplay && !SongsDisplay->Filter().Empty()) {
      SongsDisplay->ClearFilter(FScreenNum);
    } else {
      if (SongsDisplay) {
        SongsDisplay->StopMusic();
        if (SongsDisplay->Audio) SongsDisplay->Audio->PlayBack();
      }
      if (SongsHooks().BackToMain) SongsHooks().BackToMain(*this);
    }
    return true;
  }
  // Outside the chessboard, Up and Down skip this branch and reach the filter check below.
  if (SongsDisplay && SongsDisplay->Chessboard() && (AKey == Keys::Up || AKey == Keys::Down)) {
    if (AKey == Keys::Up)
      SongsDisplay->SelectChessUp(FScreenNum);
    else
      SongsDisplay->SelectChessDown(FScreenNum);
    return true;
  }
  // The jukebox types into the filter whatever the modifiers.
  if (IsFilterKey(AKey, ACharCode)) AddFilterKey(AKey, ACharCode);
  return true;
}

void TScreenJukebox::Sing() {
  TSingRequest R;
  R.ModFreeplay = R.ModTranslate = R.ModLyrics = false;
  R.ModJukebox = true;
  R.Singers = 0;
  // 1 is the screen number this screen passed to the base constructor, so a finished play returns
  // to the jukebox.
  R.ScreenAfterQuit = 1;
  StartSing(R);
}

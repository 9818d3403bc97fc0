#pragma once
// The game's screens by name. Navigation names a screen with this type, never with a string, so
// a screen that has no entry here cannot be asked for.
#include <cstddef>
#include <optional>
#include <string_view>

enum class TScreenId {
  Loading,
  Main,
  Mode,
  MicrophoneCount,
  PlayerCount,
  Name,
  Level,
  NowPlaying,
  Song,
  SongMenu,
  Jukebox,
  Sing,
  Score,
  Top5,
  Options,
  OptionsGame,
  OptionsGraphics,
  OptionsSound,
  OptionsLyrics,
  OptionsThemes,
  OptionsRecord,
  OptionsNetwork,
  Popup,
  Help
};
inline constexpr std::size_t ScreenIdCount = 24;

// The theme type of the screen's node ("screenmain"), also its name in the script's dumps.
const char* ScreenThemeType(TScreenId AId);
// The screen of a theme type; none for a type that is no screen.
std::optional<TScreenId> ScreenIdOfType(std::string_view AType);

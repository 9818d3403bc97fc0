#pragma once
// The program's directories. Every directory ends with '/'. Nothing is created here.
#include <memory>
#include <string>
#include <vector>

#include "app/PathLayout.h"

class TPath {
 public:
  // AGamePath: the directory of the running executable (see ExecutableDir).
  // The portable layout: everything in AGamePath.
  explicit TPath(const std::string& AGamePath);
  explicit TPath(const TPathLayout& ALayout);
  // The layout of the running executable (see ResolvePathLayout).
  static TPathLayout DetectLayout();

  TPathLayout Layout;

  std::string GamePath;
  std::string SoundPath;
  std::string SongPath;
  std::string LogPath;
  std::string ThemePath;
  std::string SkinsPath;
  std::string ScreenshotsPath;
  std::string CoversPath;
  std::string LanguagesPath;
  std::string ProfilesPath;
  std::string TempPath;
  std::string TempOnlinePath;
  std::string ResourcesPath;  // fonts, icons
  std::string ConfigPath;     // folder of config.ini
  std::string CachePath;      // folder of covers.cache
  std::string LogFile;        // the log, relative to the current directory in the portable layout
  // The song folders the scan walks (set from the options at start-up; see ListedSongFolders).
  std::vector<std::string> SongFolders;

  // The folder of the running executable, from /proc/self/exe, with a trailing '/'.
  static std::string ExecutableDir();
  static std::string ExecutableFile();
};

// Appends '/' unless the text already ends with one.
std::string IncludeTrailingPathDelimiter(const std::string& ADir);

extern std::unique_ptr<TPath> Path;

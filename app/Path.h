#pragma once
// The program's directories. Every directory ends with '/'. Nothing is created here.
#include <memory>
#include <string>

class TPath {
 public:
  // AGamePath: the directory of the running executable (see ExecutableDir).
  explicit TPath(const std::string& AGamePath);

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

  // The folder of the running executable, from /proc/self/exe, with a trailing '/'.
  static std::string ExecutableDir();
  static std::string ExecutableFile();
};

// Appends '/' unless the text already ends with one.
std::string IncludeTrailingPathDelimiter(const std::string& ADir);

extern std::unique_ptr<TPath> Path;

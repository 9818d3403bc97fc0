#include "app/Path.h"

#include <clocale>
#include <filesystem>
#include <system_error>

std::unique_ptr<TPath> Path;

std::string IncludeTrailingPathDelimiter(const std::string& ADir) {
  if (!ADir.empty() && ADir.back() == '/') return ADir;
  return ADir + "/";
}

TPath::TPath(const std::string& AGamePath) {
  GamePath = IncludeTrailingPathDelimiter(AGamePath);
  SoundPath = GamePath + "Sounds/";
  SongPath = GamePath + "Songs/";
  LogPath = GamePath;
  ThemePath = GamePath + "Themes/";
  SkinsPath = GamePath + "Skins/";
  ScreenshotsPath = GamePath + "Screenshots/";
  CoversPath = GamePath + "Covers/";
  LanguagesPath = GamePath + "Languages/";
  ProfilesPath = GamePath + "Profiles/";
  TempPath = GamePath + "Temp/";
  TempOnlinePath = TempPath + "Online/";
  // Numbers are formatted and parsed with a period whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
}

std::string TPath::ExecutableFile() {
  std::error_code Error;
  const auto Exe = std::filesystem::read_symlink("/proc/self/exe", Error);
  return Error ? std::string() : Exe.string();
}

std::string TPath::ExecutableDir() {
  const std::string Exe = ExecutableFile();
  if (Exe.empty()) return IncludeTrailingPathDelimiter(std::filesystem::current_path().string());
  return IncludeTrailingPathDelimiter(std::filesystem::path(Exe).parent_path().string());
}

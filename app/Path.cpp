/*
 * Derives every program directory from one TPathLayout: data folders under DataPath, the player's
 * folders under UserDataPath, and the config, cache and log folders from the layout itself. The
 * string constructor takes the portable layout of a folder, DetectLayout resolves the layout of
 * the running executable, and construction also sets numeric formatting to the C locale for the
 * whole process.
 */
#include "app/Path.h"

#include <clocale>
#include <filesystem>
#include <system_error>

std::unique_ptr<TPath> Path;

// An empty text gives "/", and "a" gives "a/".
std::string IncludeTrailingPathDelimiter(const std::string& ADir) {
  if (!ADir.empty() && ADir.back() == '/') return ADir;
  return ADir + "/";
}

TPath::TPath(const std::string& AGamePath) : TPath(PortableLayout(AGamePath)) {}

TPath::TPath(const TPathLayout& ALayout) : Layout(ALayout) {
  GamePath = Layout.GamePath;
  const std::string& Data = Layout.DataPath;
  const std::string& User = Layout.UserDataPath;
  SoundPath = Data + "Sounds/";
  ThemePath = Data + "Themes/";
  SkinsPath = Data + "Skins/";
  LanguagesPath = Data + "Languages/";
  ResourcesPath = Data + "Resources/";
  // The demo songs; the configured song folders are added by the options.
  SongPath = Data + "Songs/";
  SongFolders = {SongPath};
  ScreenshotsPath = User + "Screenshots/";
  CoversPath = User + "Covers/";
  ProfilesPath = User + "Profiles/";
  ConfigPath = Layout.ConfigPath;
  CachePath = Layout.CachePath;
  TempPath = Layout.CachePath + "Temp/";
  TempOnlinePath = TempPath + "Online/";
  // LogFile always sits under StatePath, which a portable layout leaves empty, so there the log is
  // a bare file name while LogPath is the game folder.
  LogPath = Layout.Kind == plPortable ? GamePath : Layout.StatePath;
  LogFile = Layout.StatePath + "Cantovo.log";
  // Numbers are formatted and parsed with a period whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
}

std::string TPath::ExecutableFile() {
  std::error_code Error;
  // On failure, the empty result makes ExecutableDir fall back to the current directory.
  const auto Exe = std::filesystem::read_symlink("/proc/self/exe", Error);
  return Error ? std::string() : Exe.string();
}

std::string TPath::ExecutableDir() {
  const std::string Exe = ExecutableFile();
  if (Exe.empty()) return IncludeTrailingPathDelimiter(std::filesystem::current_path().string());
  return IncludeTrailingPathDelimiter(std::filesystem::path(Exe).parent_path().string());
}

TPathLayout TPath::DetectLayout() { return ResolvePathLayout(ExecutableDir(), ProcessEnvironment()); }

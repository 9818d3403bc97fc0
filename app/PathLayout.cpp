/*
 * Decides between the portable and installed layouts from the executable's folder and an
 * environment lookup passed in as a function, so callers can supply fixed variables. The installed
 * layout takes its data folder from the prefix above bin and the player's folders from the XDG
 * variables, each with an app subfolder. CreateUserFolders then makes those folders and gathers
 * failures as text instead of stopping.
 */
#include "app/PathLayout.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/Path.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* AppFolder = "cantovo/";

// A missing file, a directory or a read-only file gives false; access checks the process's own
// rights.
bool WritableFile(const fs::path& AFile) {
  std::error_code Error;
  return fs::is_regular_file(AFile, Error) && ::access(AFile.c_str(), W_OK) == 0;
}

// An existing folder counts as created, but success also needs a writable directory; each failure
// adds a line such as "/x: not writable".
bool CreateFolder(const std::string& AFolder, std::vector<std::string>& AErrors) {
  std::error_code Error;
  fs::create_directories(AFolder, Error);
  if (!Error && fs::is_directory(AFolder, Error) && ::access(AFolder.c_str(), W_OK) == 0) return true;
  AErrors.push_back(AFolder + (Error ? ": " + Error.message() : std::string(": not writable")));
  return false;
}

}  // namespace

TEnvLookup ProcessEnvironment() {
  return [](const std::string& AName) -> std::optional<std::string> {
    const char* Value = std::getenv(AName.c_str());
    if (!Value) return std::nullopt;
    return std::string(Value);
  };
}

bool IsPortableFolder(const std::string& AExeDir) {
  const fs::path Dir(AExeDir);
  std::error_code Error;
  // A config.ini that exists but is read-only does not make the folder portable, while the marker
  // only has to exist.
  return WritableFile(Dir / "config.ini") || fs::exists(Dir / PortableMarkerName, Error);
}

// With XDG_CONFIG_HOME unset, empty or relative and HOME=/h, the result is /h/.config/; without
// HOME the base is /, giving /.config/.
std::string XdgBaseDir(const TEnvLookup& AEnv, const std::string& AVariable, const std::string& AHomeFallback) {
  if (const auto Value = AEnv(AVariable); Value && !Value->empty() && fs::path(*Value).is_absolute())
    return IncludeTrailingPathDelimiter(*Value);
  const auto Home = AEnv("HOME");
  const std::string HomeDir = Home && !Home->empty() ? *Home : "/";
  return IncludeTrailingPathDelimiter((fs::path(HomeDir) / AHomeFallback).string());
}

TPathLayout PortableLayout(const std::string& AExeDir) {
  TPathLayout Layout;
  Layout.Kind = plPortable;
  Layout.GamePath = IncludeTrailingPathDelimiter(AExeDir);
  // StatePath stays empty here, so LogFile is relative to the current directory.
  Layout.DataPath = Layout.ConfigPath = Layout.UserDataPath = Layout.CachePath = Layout.GamePath;
  return Layout;
}

TPathLayout InstalledLayout(const std::string& AExeDir, const TEnvLookup& AEnv) {
  TPathLayout Layout;
  Layout.Kind = plInstalled;
  Layout.GamePath = IncludeTrailingPathDelimiter(AExeDir);
  // <prefix>/bin/cantovo finds <prefix>/share/cantovo, wherever the prefix is.
  const fs::path Prefix = fs::path(Layout.GamePath).parent_path().parent_path();
  Layout.DataPath = IncludeTrailingPathDelimiter((Prefix / "share" / "cantovo").lexically_normal().string());
  Layout.ConfigPath = XdgBaseDir(AEnv, "XDG_CONFIG_HOME", ".config") + AppFolder;
  Layout.UserDataPath = XdgBaseDir(AEnv, "XDG_DATA_HOME", ".local/share") + AppFolder;
  Layout.CachePath = XdgBaseDir(AEnv, "XDG_CACHE_HOME", ".cache") + AppFolder;
  Layout.StatePath = XdgBaseDir(AEnv, "XDG_STATE_HOME", ".local/state") + AppFolder;
  return Layout;
}

TPathLayout ResolvePathLayout(const std::string& AExeDir, const TEnvLookup& AEnv) {
  return IsPortableFolder(AExeDir) ? PortableLayout(AExeDir) : InstalledLayout(AExeDir, AEnv);
}

std::vector<std::string> CreateUserFolders(const TPathLayout& ALayout) {
  std::vector<std::string> Errors;
  if (ALayout.Kind == plPortable) return Errors;
  for (const std::string& Folder : {ALayout.ConfigPath, ALayout.CachePath, ALayout.StatePath}) CreateFolder(Folder, Errors);
  // The player's own songs folder is one of the song folders from the first start on.
  if (CreateFolder(ALayout.UserDataPath, Errors))
    for (const char* Sub : {"Profiles", "Songs"}) CreateFolder(ALayout.UserDataPath + Sub, Errors);
  return Errors;
}

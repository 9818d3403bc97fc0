#pragma once
// Where the game's files live. Two layouts follow from one rule:
//  - portable: the executable's folder holds a writable config.ini or a file portable.txt;
//    everything stays beside the executable (the build tree is such a folder);
//  - installed: read-only data in <prefix>/share/cantovo beside <prefix>/bin, and the player's
//    files in the XDG base folders (configuration, data, cache, state).
// The rule is a pure function of the executable's folder and the environment, so tests and the
// tools program decide exactly as the game does.
#include <functional>
#include <optional>
#include <vector>
#include <string>

enum TPathLayoutKind { plPortable, plInstalled };

struct TPathLayout {
  TPathLayoutKind Kind = plPortable;
  std::string GamePath;      // the executable's folder
  std::string DataPath;      // Themes, Skins, Languages, Sounds, Resources, the demo Songs
  std::string ConfigPath;    // folder of config.ini
  std::string UserDataPath;  // Profiles, Songs, Screenshots, Covers
  std::string CachePath;     // folder of covers.cache (and Temp)
  std::string StatePath;     // folder of the log; empty: the process's current directory
};

// Reads one environment variable; std::nullopt when it is not set.
using TEnvLookup = std::function<std::optional<std::string>(const std::string& AName)>;
TEnvLookup ProcessEnvironment();

// The marker file that asks for the portable layout even without a config.ini.
inline constexpr const char* PortableMarkerName = "portable.txt";

// True when AExeDir holds a writable config.ini or the marker file.
bool IsPortableFolder(const std::string& AExeDir);

// An XDG base folder: the variable's value when it is an absolute path (an empty or relative
// value is ignored, as the base-directory rules ask), else $HOME/AHomeFallback. Ends with '/'.
std::string XdgBaseDir(const TEnvLookup& AEnv, const std::string& AVariable, const std::string& AHomeFallback);

// The layout for a game whose executable sits in AExeDir.
TPathLayout ResolvePathLayout(const std::string& AExeDir, const TEnvLookup& AEnv);
// The same for a layout already known to be portable or installed.
TPathLayout PortableLayout(const std::string& AExeDir);
TPathLayout InstalledLayout(const std::string& AExeDir, const TEnvLookup& AEnv);

// Creates the player's folders of an installed layout (nothing for a portable one). Returns one
// line per folder that could not be created, for the log and the player.
std::vector<std::string> CreateUserFolders(const TPathLayout& ALayout);

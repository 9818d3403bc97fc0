// cantovo-cli paths: where the game, run from this installation by this user, finds and writes
// each of its files, as one JSON object.
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/Ini.h"
#include "app/Path.h"
#include "app/SongFolders.h"
#include "cli/Command.h"

namespace {

int RunPaths(const std::vector<std::string>& AArgs) {
  if (!AArgs.empty()) return CliUsageError("paths: takes no arguments");
  const TPath P(TPath::DetectLayout());
  const TPathLayout& L = P.Layout;
  // The portable layout's log lands in the current directory, as the game's would.
  const std::string LogFile = L.StatePath.empty()
                                  ? (std::filesystem::current_path() / P.LogFile).string()
                                  : P.LogFile;
  // The song folders as the game would scan them with this config.ini.
  TIni Ini;
  Ini.SetPath(P.ConfigPath);
  std::string Legacy;
  std::vector<std::string> Configured;
  if (Ini.OpenIniFileRead()) {
    Ini.ReadString("Path", "Songs", Legacy);
    Configured = SongFoldersFromSection(Ini.SectionValues(SongPathsSection));
    Ini.CloseIniFile();
  }
  std::vector<std::string> Notes;
  const std::vector<std::string> Folders = DistinctSongFolders(ListedSongFolders(Configured, Legacy, L), Notes);
  const nlohmann::ordered_json Out = {
      {"layout", L.Kind == plPortable ? "portable" : "installed"},
      {"executable", L.GamePath},
      {"data", L.DataPath},
      {"themes", P.ThemePath},
      {"skins", P.SkinsPath},
      {"languages", P.LanguagesPath},
      {"sounds", P.SoundPath},
      {"resources", P.ResourcesPath},
      {"demoSongs", P.SongPath},
      {"config", P.ConfigPath + "config.ini"},
      {"userData", L.UserDataPath},
      {"profiles", P.ProfilesPath},
      {"songs", L.UserDataPath + "Songs/"},
      {"songFolders", Folders},
      {"screenshots", P.ScreenshotsPath},
      {"covers", P.CoversPath},
      {"coversCache", P.CachePath + "covers.cache"},
      {"temp", P.TempPath},
      {"log", LogFile},
  };
  std::cout << Out.dump(2) << "\n";
  return ceOk;
}

const TCliRegistration PathsRegistration({"paths", "paths",
                                          "Prints where the game finds its data and keeps the player's files (portable or "
                                     "installed layout) as JSON",
                                          RunPaths});

}  // namespace

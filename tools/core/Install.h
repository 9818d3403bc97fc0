#pragma once
// Where the game is installed. The record lives in install.ini in the user's configuration
// folder; a game executable beside the tools program wins over it.
#include <filesystem>
#include <optional>
#include <string>

inline constexpr const char* GameExecutableName = "cantovo";

struct TInstallRecord {
  std::string InstallDir;  // the game's folder
  std::string InstallVer;  // version text
};

// $XDG_CONFIG_HOME/cantovo/install.ini, or ~/.config/cantovo/install.ini when that is not set
// (an empty or relative XDG_CONFIG_HOME is ignored, as the base-directory rules ask).
std::filesystem::path InstallRecordFile();

// std::nullopt when the file is missing or cannot be read; missing keys read as empty.
std::optional<TInstallRecord> ReadInstallRecord(const std::filesystem::path& AFile);
// Writes InstallDir, keeping every other line of the file; creates the folder. False on failure.
bool WriteInstallDir(const std::filesystem::path& AFile, const std::string& AInstallDir);

// What the main window shows and whether the tools can work on a game.
struct TInstallState {
  std::string InstallDir;
  std::string InstallVer;
  bool Usable = false;
  std::string Error;  // shown once at start-up when not usable
};

inline constexpr const char* NonDefaultVersion = "Non default installation. Cannot read version.";
inline constexpr const char* WrongDirectory = "Wrong or none directory in registry. Please reinstall Cantovo!";

// The tools' own folder wins when it holds the game (unless it is the recorded folder, compared as
// real paths); otherwise the recorded folder must hold the game.
TInstallState ResolveInstall(const std::filesystem::path& AOwnDir, const std::optional<TInstallRecord>& ARecord);

// True when both name the same folder once links and "." / ".." are resolved.
bool SameFolder(const std::filesystem::path& A, const std::filesystem::path& B);
// The game executable in AInstallDir.
std::filesystem::path GameExecutable(const std::string& AInstallDir);
bool HoldsGame(const std::filesystem::path& AFolder);

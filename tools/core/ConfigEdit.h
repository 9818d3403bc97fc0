#pragma once
// The few entries of the game's config.ini the tools edit. The file is changed through the game's
// own INI code: only these keys are touched, every other line stays as it was, and the file is
// replaced in one step.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* DefaultSongsDir = "Default";

struct TToolsConfig {
  std::optional<int> Screens;      // 1 or 2; empty: neither radio button checked
  std::optional<bool> FullScreen;  // empty: neither radio button checked
  std::string ResW, ResH;          // the resolution edits
  std::string SongsDir = DefaultSongsDir;
  std::optional<int> UpdateChannel;  // 0 stable, 1 experimental, 2 developer
  // [SongPaths]: the song folders the file lists; empty when it lists none (the game's defaults).
  std::vector<std::string> SongFolders;
  bool operator==(const TToolsConfig&) const = default;
};

// The form's values from AFile; the resolution starts as the desktop size. A missing file gives
// the defaults; std::nullopt when the file exists but cannot be read.
std::optional<TToolsConfig> LoadToolsConfig(const std::filesystem::path& AFile, int ADesktopW, int ADesktopH);

// Writes the resolution, the songs folder (deleting the key for "Default"), and FullScreen, Screens
// and UpdateChannel when set; the song folders when they differ from AListedBefore (the list as
// the form showed it first, so an untouched list of defaults stays unwritten). False (file
// untouched) when it cannot be read or written.
bool SaveToolsConfig(const std::filesystem::path& AFile, const TToolsConfig& AConfig,
                     const std::vector<std::string>& AListedBefore = {});

// A resolution edit's text: empty when it is a positive whole number, else the message to show.
std::string CheckResolutionText(const std::string& AText);

// Deletes the file; false when it exists and cannot be deleted.
bool DeleteConfig(const std::filesystem::path& AFile);

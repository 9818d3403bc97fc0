#pragma once
// The list of song folders in config.ini: section [SongPaths], keys Folder1, Folder2, ... in
// order. The game's options and the tools program both read and write it here.
#include <string>
#include <utility>
#include <vector>

class TIni;

inline constexpr const char* SongPathsSection = "SongPaths";

// The folders of the section's key=value pairs (keys "Folder" + number, in the file's order;
// empty values and other keys are ignored).
std::vector<std::string> SongFoldersFromSection(const std::vector<std::pair<std::string, std::string>>& AValues);
// Replaces the section's folder keys with AFolders (the ini must be open for writing).
void WriteSongFolders(TIni& AIni, const std::vector<std::string>& AFolders);

// The folders a scan walks: each made absolute and normal with a trailing '/', and a folder
// dropped when it is listed already or lies inside another listed folder (compared by real paths
// where they exist, so links and "x/../x" count as the same). ANotes receives one line per
// dropped folder. The order of the rest is kept.
std::vector<std::string> DistinctSongFolders(const std::vector<std::string>& AFolders, std::vector<std::string>& ANotes);

struct TPathLayout;
// The song folders as the player sees the list: the configured ones, or when none are
// configured the demo songs and the player's own Songs folder; then the Songs= folder of an
// older config file when it is not among them.
std::vector<std::string> ListedSongFolders(const std::vector<std::string>& AConfigured, const std::string& ALegacySongs,
                                           const TPathLayout& ALayout);

// "~" and "~/..." with the user's home folder; an empty text stays empty.
std::string ExpandHome(const std::string& AFolder);

#pragma once
// Clearing the game's temporary folder and its covers cache, and removing folder trees without
// ever following a symbolic link out of them.
#include <filesystem>
#include <string>

// Removes APath: a symbolic link or file is removed itself, a real folder with everything in it
// (links inside are removed, never followed). An entry that refuses removal gets owner write
// permission on its folder and is tried again. False when something stays.
bool RemoveTree(const std::filesystem::path& APath);

// ACacheDir: the game's cache folder (its own folder when portable).
// Empties ACacheDir/Temp (a real folder, not a link) and returns the message to show.
std::string ClearTempFolder(const std::filesystem::path& ACacheDir);
// Deletes ACacheDir/covers.cache and returns the message to show.
std::string ClearCoversCache(const std::filesystem::path& ACacheDir);

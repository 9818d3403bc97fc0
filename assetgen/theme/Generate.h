#pragma once
// Writes the default theme into a game data folder: Themes/Modern.ini, Skins/Modern/Modern.ini and
// the skin's pictures. The same description gives the same bytes every time.
#include <filesystem>
#include <string>

// Returns an empty text, or what went wrong.
std::string WriteModernTheme(const std::filesystem::path& ADataFolder);

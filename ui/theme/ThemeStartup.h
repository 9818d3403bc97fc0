#pragma once
// The theme steps of the game's start-up.
#include <string>
#include <vector>

#include "ui/theme/Themes.h"

// The names of the listed themes, in list order (the choices of the theme option).
std::vector<std::string> ThemeNames(const TThemes& AThemes);

// Loads the listed theme AThemeI, else the first listed one. True when one loaded; false when no
// theme is listed or the listed ones fail, after their message boxes: the game then ends cleanly.
bool LoadStartupTheme(TThemes& AThemes, int AThemeI, int AColor);

#pragma once
// Rough pictures of the screens as the theme lays them out, for looking at the theme before the
// screens exist: backgrounds, statics, buttons and collections with their pictures and colours,
// texts as bars of their size and colour. Not shipped, and no substitute for the game's drawing.
#include <string>
#include <vector>

#include "assetgen/theme/ThemeModel.h"
#include "image/Image.h"

// The screen prefixes the mock knows ("Main", "OptionsGame", ...).
const std::vector<std::string>& MockScreens();
// APrefix drawn at AScale times 800 x 600.
TImage DrawScreenMock(const TThemeModel& AModel, const std::string& APrefix, int AScale);

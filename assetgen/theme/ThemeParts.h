#pragma once
// The parts the default theme is assembled from, each in its own file.
#include <string>

#include "assetgen/theme/Style.h"
#include "assetgen/theme/ThemeModel.h"

// Registers every picture of the skin and the textures it names without drawing them.
void AddSkinPictures(TThemeModel& AModel);
// [Theme], [Colors] and the particle effects.
void AddThemeHeader(TThemeModel& AModel);
// The origin templates of the record sections.
void AddSelectTemplate(TThemeModel& AModel);
// The element tree: "Top", its origins and one node per screen with the named parts screens use.
void AddElementTree(TThemeModel& AModel);
void AddMenuScreens(TThemeModel& AModel);
void AddSongScreens(TThemeModel& AModel);
void AddSingScreens(TThemeModel& AModel);

// "P" + player + shade, e.g. "P2Light".
inline std::string PlayerColor(int APlayer, const char* AShade) { return "P" + std::to_string(APlayer) + AShade; }

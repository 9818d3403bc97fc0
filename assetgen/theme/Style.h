#pragma once
// The visual language of the default theme: colour roles, one type scale and an 8-unit grid on
// the 800 x 600 virtual screen, and writers for the record sections that use them.
#include <string>

#include "assetgen/theme/ThemeModel.h"

namespace Style {
// Spacing: every position and size is a multiple of the grid where it can be.
constexpr float Grid = 8;
constexpr float Margin = 40;  // left and right edge of content
constexpr float HeaderY = 24;
constexpr float LegendY = 560;

// Type scale (text Size): each step is about 1.3 times the one below.
constexpr float Caption = 7;
constexpr float Body = 9;
constexpr float Label = 11;
constexpr float Heading = 14;
constexpr float Title = 18;

// Colour roles, defined in [Colors] (and the colour option's "Color..." shades for accents).
inline const char* const Ink = "Ink";            // behind everything
inline const char* const Panel = "Panel";        // plates behind content
inline const char* const TextMain = "TextMain";  // body text
inline const char* const TextDim = "TextDim";    // secondary text
inline const char* const Highlight = "Gold";     // a focused or best value
inline const char* const Accent = "ColorLight";  // follows the colour option
inline const char* const AccentDark = "ColorDark";
inline const char* const AccentDeep = "ColorDarkest";

// Fonts of the text sections.
constexpr int FontNormal = 0;
constexpr int FontBold = 1;
}  // namespace Style

// Alignment of texts: 0 left, 1 centred, 2 right.
TIniOutSection& AddText(TThemeModel& AModel, const std::string& ASection, float AX, float AY, float ASize,
                        const std::string& AColor, const std::string& AText = {}, int AAlign = 0,
                        int AFont = Style::FontNormal);
TIniOutSection& AddStatic(TThemeModel& AModel, const std::string& ASection, const std::string& ATex, float AX, float AY,
                          float AW, float AH, const std::string& AColor = "White", float AAlpha = 1);
// A button drawn from ATex, brighter in the accent colour when selected; ALabel is a translation
// key shown on it (none when empty).
TIniOutSection& AddButton(TThemeModel& AModel, const std::string& ASection, const std::string& ATex, float AX, float AY,
                          float AW, float AH, const std::string& ALabel = {});
// An icon on a button: a static in the button's own list.
void AddButtonIcon(TThemeModel& AModel, const std::string& AButton, int AIndex, const std::string& ATex, float AX,
                   float AY, float ASize);
// A screen's background section and its title text (Static1 is the header bar, Text1 the title).
void AddScreenFrame(TThemeModel& AModel, const std::string& APrefix, const std::string& ABackground,
                    const std::string& ATitle);
// The legend at the bottom of a screen: the keys that work there.
void AddLegend(TThemeModel& AModel, const std::string& APrefix, bool ANavigate = true);

#pragma once
// Checks a theme and its skin with the game's own loaders: what every screen needs is there, every
// texture and colour it names exists, numbers are sound, the element tree is whole, and every text
// has an English translation. Findings name the file, section and key to fix.
#include <string>
#include <vector>

struct TThemeFinding {
  std::string File, Section, Key, Message;
};

struct TThemeCheckResult {
  std::vector<TThemeFinding> Errors, Warnings;
};

// AGameDir holds Themes/, Skins/ and Languages/; AThemeName empty checks "Modern" when listed,
// else the first listed theme. Uses (and resets) the global colours and skin.
TThemeCheckResult CheckTheme(const std::string& AGameDir, const std::string& AThemeName);

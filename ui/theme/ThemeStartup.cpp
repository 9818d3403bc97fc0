#include "ui/theme/ThemeStartup.h"

#include "app/Log.h"

std::vector<std::string> ThemeNames(const TThemes& AThemes) {
  std::vector<std::string> Names;
  for (const TThemeEntry& Entry : AThemes.Theme) Names.push_back(Entry.Name);
  return Names;
}

bool LoadStartupTheme(TThemes& AThemes, int AThemeI, int AColor) {
  // Without a theme there is nothing to draw: the list already said so, and the game ends.
  if (AThemes.Theme.empty()) return false;
  const int Chosen = AThemeI >= 0 && static_cast<std::size_t>(AThemeI) < AThemes.Theme.size() ? AThemeI : 0;
  if (AThemes.LoadTheme(Chosen, AColor)) return true;
  if (Chosen == 0) return false;
  Log.Error("TMain.Run: theme " + AThemes.Theme[static_cast<std::size_t>(Chosen)].Name + " failed to load, using " +
            AThemes.Theme.front().Name);
  return AThemes.LoadTheme(0, AColor);
}

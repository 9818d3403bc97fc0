#pragma once
// The installed themes and the one loaded theme: its colours, effects, origin templates, the
// record view of every screen and the element tree view.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/IniIndex.h"
#include "graphics/colors/ColorTypes.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeScreens.h"

// The only [Theme] Version the game lists.
inline constexpr const char* ThemeFileVersion = "1.1.2";

struct TThemeEntry {
  std::string Theme;
  std::string Name;
  std::string FileName;  // the file the theme was found in; this is the file that loads
};

class TThemes {
 public:
  TThemes();
  ~TThemes();

  // Lists the "*.ini" files of AThemePath (sorted by file name) whose [Theme] Version is ThemeFileVersion.
  void LoadList(const std::string& AThemePath);
  void LoadHeader(const std::string& AFileName);
  // The entry whose Name is AName, or -1.
  int FindTheme(const std::string& AName) const;

  // Loads the listed theme AIndex; false (after a message box naming the theme, and the section
  // and key where there is one) when it cannot be loaded. Loading again replaces everything.
  bool LoadTheme(int AIndex, int AColor);
  bool LoadThemeFile(const std::string& AFileName, int AColor);
  // The same from a theme already read; AFileName names it in messages and finds its folder.
  bool LoadThemeIndex(TIniIndex AIni, const std::string& AFileName, int AColor);

  // Texts are passed through this when set (the game sets its translation).
  std::function<std::string(const std::string&)> Translate;

  const std::string& FileName() const { return FFileName; }
  const TThemeBasic* Screen(const std::string& APrefix) const;
  // Problems found while loading (bad values), each naming file, section and key.
  std::vector<std::string> Problems() const;

  std::vector<TThemeEntry> Theme;
  std::unique_ptr<TTheme> ThemeNew;
  THSL ColorHSL;
  std::vector<TThemeEffect> Effect;
  std::vector<std::string> EffectSections;
  // The colours the theme defines, in file order.
  std::vector<std::pair<std::string, TRGB>> ThemeColors;
  TThemeOrigins Origins;
  std::vector<TThemeBasic> Screens;

 private:
  bool CheckTexture(const std::string& ASection, const std::string& AKey, const std::string& AValue) const;

  std::string FFileName;
  std::unique_ptr<TIniIndex> FThemeIni;
  std::unique_ptr<TThemeReader> FReader;
};

extern std::unique_ptr<TThemes> Themes;

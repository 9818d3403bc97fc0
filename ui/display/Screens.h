#pragma once
// Creates the screens, one step per call, so the loading screen can show its progress while the
// others are built. Each screen class registers a creator for its step; a step whose screen does
// not exist creates nothing, so the game runs while screens arrive.
#include <array>
#include <functional>
#include <memory>
#include <string>

class TScreen;
class TThemeElement;

inline constexpr int ScreenSteps = 43;

struct TScreenStep {
  int Step;
  const char* Field;  // "ScreenMain"
  const char* Type;   // the theme type, "screenmain"
};
// The steps that create a screen, in the order the screens are freed.
const std::array<TScreenStep, 24>& ScreenStepTable();

class TScreens {
 public:
  using TCreator = std::function<std::unique_ptr<TScreen>(const TThemeElement* ANode)>;
  // Registers the creator of the screen of theme type AType (the screen classes do this once).
  static void RegisterScreen(const std::string& AType, TCreator ACreator);
  static void UnregisterAll();

  // ATop is the theme tree's "Top" node (nullptr: every screen gets no theme node).
  explicit TScreens(const TThemeElement* ATop);
  ~TScreens();

  // Performs the next step; false after the last one.
  bool LoadNextScreen();
  float ScreenLoadingProgress() const { return static_cast<float>(FLoadedScreens) / ScreenSteps; }
  int LoadedScreens() const { return FLoadedScreens; }
  // The screen of theme type AType ("screenmain"), or nullptr while it does not exist.
  TScreen* ByType(const std::string& AType) const;

 private:
  const TThemeElement* FTop;
  int FLoadedScreens = 0;
  std::array<std::unique_ptr<TScreen>, 24> FScreens;
};

extern std::unique_ptr<TScreens> Screens;

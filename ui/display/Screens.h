#pragma once
// Creates the screens, one step per call, so the loading screen can show its progress while the
// others are built. Each screen class registers a creator for its step; a step whose screen does
// not exist creates nothing, so the game runs while screens arrive.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ui/display/ScreenId.h"

class TScreen;
class TThemeElement;

inline constexpr int ScreenSteps = 43;

struct TScreenStep {
  int Step;
  const char* Field;  // "ScreenMain"
  TScreenId Id;
};
// The steps that create a screen, in the order the screens are freed.
const std::array<TScreenStep, ScreenIdCount>& ScreenStepTable();

class TScreens {
 public:
  using TCreator = std::function<std::unique_ptr<TScreen>(const TThemeElement* ANode)>;
  // Registers the creator of screen AId (the screen classes do this once).
  static void RegisterScreen(TScreenId AId, TCreator ACreator);
  static void UnregisterAll();

  // ATop is the theme tree's "Top" node (nullptr: every screen gets no theme node).
  explicit TScreens(const TThemeElement* ATop);
  ~TScreens();

  // Performs the next step; false after the last one.
  bool LoadNextScreen();
  float ScreenLoadingProgress() const { return static_cast<float>(FLoadedScreens) / ScreenSteps; }
  int LoadedScreens() const { return FLoadedScreens; }
  // Screen AId, or nullptr while it does not exist.
  TScreen* ByType(TScreenId AId) const;

 private:
  const TThemeElement* FTop;
  int FLoadedScreens = 0;
  std::array<std::unique_ptr<TScreen>, ScreenIdCount> FScreens;
};

extern std::unique_ptr<TScreens> Screens;

#pragma once
// The first screen: while it shows, the other screens are built and the songs are read, each step
// moving its progress bar and redrawing the display itself (the main loop does not run yet); then
// it fades to the main menu.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/screen/Screen.h"

// What loading reaches outside the screens; the game installs these (unset steps are skipped).
struct TLoadingHooks {
  // Creates the next screen; false after the last.
  std::function<bool()> LoadNextScreen;
  std::function<float()> ScreenLoadingProgress;
  // Reads the songs folder, reporting (loaded songs, progress 0..1) as it goes.
  std::function<void(const std::function<void(int, double)>& AProgress)> LoadSongs;
  // The cover steps: the covers cache is brought up to date, then the thumbnails are loaded;
  // each reports its progress 0..1.
  std::function<void(const std::function<void(float)>& AProgress)> RefreshCoversCache, LoadCovers;
  std::function<void()> PlayMenuMusic;
  std::function<void()> Redraw;
  std::function<void()> RestartFrameClock;
  std::function<TScreen*()> MainScreen;
  // The pause between two screen steps, in milliseconds.
  std::function<void(int AMilliseconds)> Delay;
};
TLoadingHooks& LoadingHooks();

class TScreenLoading : public TScreen {
 public:
  explicit TScreenLoading(const TThemeElement* AThemeElement);

  bool ParseKeyboard(int, std::uint32_t, bool, std::uint16_t) override { return true; }
  bool ParseMouse(int, int, int) override { return true; }
  void ShowFinish() override;

  void SetLoadingSongsProgress(float AProgress);
  void SetRefreshCoversCacheProgress(float AProgress);
  void SetLoadingCoverProgress(float AProgress);
  void SetLoadedSongsText(int ALoadedSongs);
  void SetLoadingCoversText();
  // The bar's value 0..1.
  float Progress() const { return FProgress; }
  std::string ProgressText() const;
  void Load();

  int FStaticProgress = -1, FTextProgress = -1;

 protected:
  void ShowSelf(bool AFast) override;
  void ShowSelfFinish() override;

 private:
  void SetProgress(float AValue);
  void SetProgressText(const std::string& AText);
  void LoadScreens();
  void LoadSongs();
  void FadeToMainScreen();

  float FProgress = 0;
  float FFullWidth = 0;
  bool FLoaded = false;
};

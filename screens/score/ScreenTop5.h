#pragma once
// The top five of the song at the level sung, over all profiles; from here the game goes on to
// the song selection, the jukebox, the next party round or the main menu.
#include <functional>
#include <string>
#include <vector>

#include "screens/score/MenuTop5.h"
#include "screens/score/ScoreRecord.h"
#include "sing/GameMode.h"
#include "ui/display/ScreenId.h"
#include "ui/screen/Screen.h"

class TScores;

struct TTop5Hooks {
  std::function<TSongIdentity()> Song;
  // The Difficulty setting (0..3).
  std::function<int()> Difficulty;
  std::function<TScores*()> Store;
  std::function<std::string(int AProfile)> ProfileName;
  // The profile's avatar, null when it has none.
  std::function<std::shared_ptr<const TTextureEntry>(int AProfile)> ProfileAvatar;
  std::function<TScreen*(TScreenId AId)> ScreenByType;
  std::function<TGameModeType()> Mode;
  // The sing screen's ScreenAfterQuit: 0 song selection, 1 jukebox.
  std::function<int()> ScreenAfterQuit;
  std::function<bool()> NextRound;
};
TTop5Hooks& Top5Hooks();

class TScreenTop5 : public TScreen {
 public:
  explicit TScreenTop5(const TThemeElement* AThemeElement);

  void Show(bool AFast) override;
  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override;
  void ActionContinue();
  void DumpState(nlohmann::json& AState) const override;
  // Set by the song menu before it opens the list: continuing then returns to the song selection.
  bool FromSongMenu = false;

 protected:
  void ShowSelf(bool AFast) override;
  void HideSelf(bool AFast) override;

 private:
  std::vector<TTop5Place> FPlaces;
};

#pragma once
// The score screen after a song: records every singer's result, shows one card per singer with
// the parts of the score, a rating and a growing bar, and plays the song's preview behind them.
// After a medley it shows each song's result and the totals instead, and records nothing.
#include <functional>
#include <string>
#include <vector>

#include "screens/score/MedleyTable.h"
#include "screens/score/MenuScores.h"
#include "screens/score/ScoreRecord.h"
#include "ui/display/ScreenId.h"
#include "ui/screen/Screen.h"

class TScores;

// What the screen reaches outside the screens; the game installs these, tests stand-ins.
struct TScoreHooks {
  // The cards' input for this showing (singers, seats' names, scores, screens, full bar).
  std::function<TScoresInput()> Input;
  // The profile seated for each singer in the round just sung.
  std::function<std::vector<int>()> SeatProfiles;
  std::function<TSongIdentity()> Song;
  // The game mode's difficulty (0..3): the level results are recorded at.
  std::function<int()> Difficulty;
  std::function<TScores*()> Store;
  std::function<TScreen*(TScreenId AId)> ScreenByType;
  // The music moves to the selected song's preview and plays; the frame limit becomes 60.
  std::function<void()> StartPreview;
  std::function<void()> CycleDebug;
  // Sparks over the band a singer's bar grew by, on display screen AScreen.
  std::function<void(int AScreen, int ASinger, const TRecS& ABand)> BarBurst;
};
TScoreHooks& ScoreHooks();

class TScreenScore : public TScreen {
 public:
  explicit TScreenScore(const TThemeElement* AThemeElement);
  ~TScreenScore() override;

  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override;
  void ActionContinue();
  bool ActionQuit(std::uint16_t AModifiers);
  void DumpState(nlohmann::json& AState) const override;
  TMenuScores* Cards() const;

  int FTextArtist = -1, FTextTitle = -1, FTextArtistTitle = -1, FTextDifficultyLevel = -1;

 protected:
  void ShowSelf(bool AFast) override;
  void ShowSelfFinish() override;
  void HideSelfFinish() override;
  bool ModelSelf(float ATimeSkip) override;

 private:
  void ShowMedley();

  TScoresInput FInput;
  TMedleyTable FMedleyTable;
};

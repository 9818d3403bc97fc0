#pragma once
// The singers' data boxes on the sing screen (score, avatar, label, oscilloscope) and their
// line-rating popups. Each box is built from one collection of the theme's SingData section:
// statics 0 score background and 1 avatar, texts 0 score and 1 label.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/textures/TextureEntry.h"
#include "screens/sing/LineBonus.h"
#include "ui/theme/ThemeRecords.h"

struct TSingDataText {
  std::string Text;
  float X = 0, Y = 0, Size = 10;
  int Font = 0;
  float Align = 0;
  TRGBA Color{1, 1, 1, 1};
  bool Visible = true;
};

struct TSingDataBox {
  float X = 0, Y = 0;
  bool Visible = false;
  TDrawObject ScoreBg, Avatar;
  bool AvatarVisible = true;
  const TTextureEntry* AvatarTex = nullptr;  // a profile's picture in place of the theme's
  TSingDataText Score, Label;
};

class TMenuSingData {
 public:
  explicit TMenuSingData(const TThemeCollections& ATheme);

  void Initialize(int ATotalScreens, int ASingers, int ADifficulty);
  // Advances the popups (on screen 0 only, while the first one shows).
  void Model(float ATimeSkip, int AScreen);
  // Shows and places the boxes of the lanes of AScreen (0 or 1).
  void Arrange(int AScreen);
  void SetScoreAllPlayers();
  void View(int AScreen);
  void DrawAllOscilloscopes();
  void PlaceLineBonus();
  // Rates line ASentenceNum for every singer: the popups' texts and colours, then the players'
  // score bases for the next line.
  void StartLineBonus(int ASentenceNum);

  const std::vector<TSingDataBox>& Boxes() const { return FCollections; }
  TMenuLineBonus* LineBonus(int APlayerNum);

  // Translation of a key (the game's language by default).
  std::function<std::string(const std::string&)> Translate;

 private:
  int LaneScreen(int AScreen) const { return FTotalScreens < 2 ? -1 : AScreen; }
  void LoadAvatar(int APlayerNum);

  std::vector<TSingDataBox> FCollections;
  std::vector<TSingDataBox> FDefaults;  // as the theme made them, to restore
  std::vector<std::unique_ptr<TMenuLineBonus>> FLineBonus;
  int FTotalScreens = 1, FSingers = 0, FDifficulty = 0;
};

#pragma once
// The singers' data boxes on the sing screen (score, avatar, label, oscilloscope) and their
// line-rating popups. Each box is one collection of the theme's SingData section: statics
// 0 score background and 1 avatar, texts 0 score and 1 label.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/textures/TextureEntry.h"
#include "screens/sing/LineBonus.h"
#include "ui/element/Element.h"
#include "ui/theme/ThemeRecords.h"
#include "ui/widgets/MenuCollection.h"

class TMenuSingData : public TElement {
 public:
  explicit TMenuSingData(const TThemeCollections& ATheme);

  void Initialize(int ATotalScreens, int ASingers, int ADifficulty);
  // Advances the popups (on monitor 0 only, while the first one shows).
  bool Model(float ATimeSkip) override;
  // Arranges, scores and draws the boxes and popups of the display's current monitor.
  void View(float AX, float AY) override;
  // Shows and places the boxes of the lanes of monitor AScreen (0 or 1).
  void Arrange(int AScreen);
  void SetScoreAllPlayers();
  void DrawAllOscilloscopes();
  void PlaceLineBonus();
  // Rates line ASentenceNum for every singer: the popups' texts and colours, then the players'
  // score bases for the next line.
  void StartLineBonus(int ASentenceNum, int APartNum = 0);

  // The box of player APlayerNum (0-based), or nullptr.
  const TMenuCollection* Collection(int APlayerNum) const;
  std::size_t CollectionCount() const { return FCollections.size(); }
  // The profile picture shown in place of the theme's avatar, or nullptr.
  const TTextureEntry* AvatarTexture(int APlayerNum) const;
  TMenuLineBonus* LineBonus(int APlayerNum);

  // Translation of a key (the game's language by default).
  std::function<std::string(const std::string&)> Translate;

  TThemeCollections FThemeSingData;

 private:
  int LaneScreen(int AScreen) const { return FTotalScreens < 2 ? -1 : AScreen; }
  void LoadAvatar(int APlayerNum);
  void DrawAvatar(std::size_t AIndex);

  std::vector<std::unique_ptr<TMenuCollection>> FCollections;
  // Each collection's avatar picture as the theme made it, to restore.
  std::vector<TDrawObject> FTextureAvatarStatic;
  std::vector<bool> FAvatarShown;  // the theme's avatar picture shows (visible and resolved)
  std::vector<const TTextureEntry*> FAvatarTex;
  std::vector<std::unique_ptr<TMenuLineBonus>> FLineBonus;
  int FTotalScreens = 1, FSingers = 0, FDifficulty = 0;
};

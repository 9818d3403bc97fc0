#pragma once
// The score cards of every singer: built from the theme's card templates at each showing, their
// texts, hues and bar targets, the bars' growth and the drawing per display screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/score/MenuScore.h"
#include "screens/score/ScoreCards.h"
#include "ui/element/Element.h"
#include "ui/theme/ThemeRecords.h"
#include "ui/widgets/MenuCollection.h"

// What a showing of the cards needs from the game.
struct TScoresInput {
  int TotalScreens = 1;
  int Singers = 0;
  std::vector<int> PlayersCount;    // cards per display screen
  std::vector<TCardScores> Scores;  // per singer, the seated player's name and scores
  // Per singer, the seated profile's avatar; null (or missing) shows the card's own picture and
  // its "P"+n label.
  std::vector<std::shared_ptr<const TTextureEntry>> Avatars;
  bool Dynamic = false;
  int MaxScore = 10000;  // the full bar
  std::function<std::string(const std::string&)> Translate;
  // The hue (H of HSL) of a named colour ("P1Dark").
  std::function<float(const std::string&)> Hue;
};

class TMenuScores : public TElement {
 public:
  static constexpr int MaxPlayers = 6;

  explicit TMenuScores(const TThemeCollections& AThemeMenuScore);

  void Initialize(const TScoresInput& AInput);
  // Grows the bars of the first screen's cards when it holds at most two (the others keep their
  // theme geometry); AOnBurst gets the display screen, the singer and the band the bar grew by
  // (a lone singer on two screens bursts on both).
  using TBurst = std::function<void(int AScreen, int ASinger, const TRecS& ABand)>;
  void ModelBars(float ATimeSkip, int AScreenCur, const TBurst& AOnBurst);
  // Makes the cards of display screen AScreen visible and draws them.
  void ViewScreen(int AScreen);

  // The avatar a card shows in place of its own picture (null when it shows its own).
  const TTextureEntry* CardAvatar(int ACard) const;

  TMenuScore& MenuScore(int AIndex) { return *FMenuScore[static_cast<std::size_t>(AIndex)]; }
  const std::vector<std::unique_ptr<TMenuCollection>>& Collections() const { return FCollections; }
  // The card of each singer (-1 when it was left out).
  const std::vector<int>& CardOfSinger() const { return FCardOfSinger; }

 protected:
  // The screen's depth-sorted pass draws the cards of the monitor being drawn.
  void ViewSelf(float AX, float AY) override;

 private:
  void SetAvatar(TMenuCollection& ACard, std::shared_ptr<const TTextureEntry> AAvatar);

  TThemeCollections FThemeMenuScore;
  std::vector<std::unique_ptr<TMenuScore>> FMenuScore;
  std::vector<std::unique_ptr<TMenuCollection>> FCollections;
  std::vector<TCardPlan> FPlan;
  std::vector<int> FCardOfSinger;
  std::vector<int> FPlayersCount;
  int FTotalScreens = 1;
  int FSingers = 0;
};

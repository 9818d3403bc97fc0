/*
 * Turns a singer's scores into the card's texts and lays the cards out over the display screens:
 * PlanCards asks CardTemplates for each screen's template indices and CardPosition for each place,
 * numbering the cards in one run across the screens, screen 0 first.
 */
#include "screens/score/ScoreCards.h"

#include "screens/score/ScoreMath.h"

TCardTexts MakeCardTexts(const TCardScores& AScores, int APlayer, bool ADynamic,
                         const std::function<std::string(const std::string&)>& ATranslate) {
  TCardTexts T;
  T.Name = AScores.Name;
  T.Notes = FormatScore(AScores.ScoreI, 4, ADynamic);
  T.Line = FormatScore(AScores.ScoreLineI, 4, ADynamic);
  T.Golden = FormatScore(AScores.ScoreGoldenI, 4, ADynamic);
  // The total is padded to five digits and the part scores to four; in Dynamic all of them get
  // dots instead.
  T.Total = FormatScore(AScores.ScoreTotalI, 5, ADynamic);
  const std::string Key = RatingKey(AScores.ScoreTotalI, ADynamic);
  // Without a translator the card shows the rating key itself.
  T.Rating = ATranslate ? ATranslate(Key) : Key;
  T.Label = "P" + std::to_string(APlayer + 1);
  return T;
}

std::vector<TCardPlan> PlanCards(const std::vector<int>& APlayersCount, int ATotalScreens, int ASingers, int ATemplates,
                                 std::vector<int>* AMissing) {
  std::vector<TCardPlan> Plan;
  int Card = -1;  // counts the cards left out too, so a missing one is named by its own index
  auto Add = [&](int ATemplate, int AScreen, int ACards, int AIndex) {
    ++Card;
    if (ATemplate >= ATemplates) {
      if (AMissing) AMissing->push_back(Card);
      return;
    }
    const TCardPoint P = CardPosition(ACards, AIndex);
    Plan.push_back({ATemplate, AScreen, P.X, P.Y});
  };
  // One singer on two screens: one card, shown on both.
  if (ATotalScreens == 2 && ASingers == 1) {
    Add(0, 0, 1, 0);
    return Plan;
  }
  // A screen whose card count is outside 1..6 gets no templates and so no cards.
  for (int S = 0; S < static_cast<int>(APlayersCount.size()); ++S) {
    const std::vector<int> Templates = CardTemplates(APlayersCount[static_cast<std::size_t>(S)]);
    for (int J = 0; J < static_cast<int>(Templates.size()); ++J)
      Add(Templates[static_cast<std::size_t>(J)], S, static_cast<int>(Templates.size()), J);
  }
  return Plan;
}

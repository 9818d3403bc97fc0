#pragma once
// What the score cards show and where, without drawing: the texts of a singer's card and the
// plan of cards over the display screens.
#include <functional>
#include <string>
#include <vector>

struct TCardScores {
  std::string Name;
  int ScoreI = 0, ScoreLineI = 0, ScoreGoldenI = 0, ScoreTotalI = 0;
};

// The card's texts by their index on the card.
struct TCardTexts {
  std::string Name;    // 0
  std::string Rating;  // 1
  std::string Notes;   // 2
  std::string Line;    // 3
  std::string Golden;  // 4
  std::string Total;   // 5
  std::string Label;   // 10: "P" + player number, shown with the default avatar
};
TCardTexts MakeCardTexts(const TCardScores& AScores, int APlayer, bool ADynamic,
                         const std::function<std::string(const std::string&)>& ATranslate);

// One card: the theme template it is made from, the display screen it is on and its place.
struct TCardPlan {
  int Template = 0;
  int Screen = 0;
  float X = 0, Y = 0;
};
// The cards for APlayersCount cards per display screen (ASingers singers over ATotalScreens). A
// card whose template index the theme does not have (ATemplates of them) is left out and its
// index put into AMissing, so the caller can say so.
std::vector<TCardPlan> PlanCards(const std::vector<int>& APlayersCount, int ATotalScreens, int ASingers, int ATemplates,
                                 std::vector<int>* AMissing = nullptr);

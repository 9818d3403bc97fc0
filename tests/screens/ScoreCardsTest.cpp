#include <gtest/gtest.h>

#include "screens/score/ScoreCards.h"

namespace {

std::string Upper(const std::string& AKey) { return "<" + AKey + ">"; }

TEST(ScoreCards, TextsOfACard) {
  const TCardTexts T = MakeCardTexts({"Anna", 6000, 1000, 500, 7500}, 1, false, Upper);
  EXPECT_EQ(T.Name, "Anna");
  EXPECT_EQ(T.Notes, "6000");
  EXPECT_EQ(T.Line, "1000");
  EXPECT_EQ(T.Golden, "0500");
  EXPECT_EQ(T.Total, "07500");
  EXPECT_EQ(T.Rating, "<SING_RATING_LEAD_SINGER>");
  EXPECT_EQ(T.Label, "P2");
  const TCardTexts D = MakeCardTexts({"Ben", 8000000, 1000000, 815000, 9815000}, 0, true, Upper);
  EXPECT_EQ(D.Total, "9.815.000");
  EXPECT_EQ(D.Golden, "815.000");
  EXPECT_EQ(D.Rating, "<SING_RATING_CANTOVO>");
  // Between the ranges no rating: the translation of the empty key.
  EXPECT_EQ(MakeCardTexts({"Cleo", 0, 0, 0, 2004499}, 2, true, Upper).Rating, "<>");
}

TEST(ScoreCards, PlanOverScreens) {
  // Two singers on one screen: the left and right templates.
  std::vector<TCardPlan> P = PlanCards({2}, 1, 2, 5);
  ASSERT_EQ(P.size(), 2u);
  EXPECT_EQ(P[0].Template, 1);
  EXPECT_EQ(P[1].Template, 2);
  EXPECT_FLOAT_EQ(P[0].X, 18);
  EXPECT_FLOAT_EQ(P[1].X, 387);
  EXPECT_FLOAT_EQ(P[1].Y, 130);
  // Four singers: template 4 at the four places of that row.
  P = PlanCards({4}, 1, 4, 5);
  ASSERT_EQ(P.size(), 4u);
  EXPECT_EQ(P[3].Template, 4);
  EXPECT_FLOAT_EQ(P[3].X, 450);
  EXPECT_FLOAT_EQ(P[3].Y, 340);
  // Two screens of three: each screen's cards start again at the row's first place.
  P = PlanCards({3, 3}, 2, 6, 5);
  ASSERT_EQ(P.size(), 6u);
  EXPECT_EQ(P[3].Screen, 1);
  EXPECT_FLOAT_EQ(P[3].X, 20);
  // One singer on two screens: a single card.
  P = PlanCards({1, 0}, 2, 1, 5);
  ASSERT_EQ(P.size(), 1u);
  EXPECT_EQ(P[0].Template, 0);
}

TEST(ScoreCards, MissingTemplatesAreLeftOutAndNamed) {
  std::vector<int> Missing;
  const std::vector<TCardPlan> P = PlanCards({4}, 1, 4, 3, &Missing);
  EXPECT_TRUE(P.empty());
  EXPECT_EQ(Missing, (std::vector<int>{0, 1, 2, 3}));
  Missing.clear();
  EXPECT_EQ(PlanCards({2}, 1, 2, 2, &Missing).size(), 1u);
  EXPECT_EQ(Missing, (std::vector<int>{1}));
}

}  // namespace

#include <gtest/gtest.h>

#include "sing/Players.h"
#include "sing/SingBeat.h"
#include "sing/SingSession.h"
#include "tests/sing/SingTestSong.h"

using namespace singtest;

namespace {

// The session's inputs with only the first ASingers singers rated.
TSingInputs RatedBy(TSingInputs AInputs, int ASingers) {
  AInputs.Singers = ASingers;
  return AInputs;
}

TEST(PlayerScore, ComponentsRoundToTensHalfToEvenAndTheTotalSumsThem) {
  struct TCase {
    double Score, Golden, Line;
    int ScoreI, GoldenI, LineI;
  } Cases[] = {{15, 0, 0, 20, 0, 0},     {25, 0, 0, 20, 0, 0},   {14.9, 35, 1999.9, 10, 40, 2000},
               {15, 15, 0, 20, 20, 0},  {-15, 0, 0, -20, 0, 0}, {9999.4, 0.4, 0, 10000, 0, 0}};
  for (const TCase& C : Cases) {
    TPlayerScore S;
    S.Score = C.Score;
    S.ScoreGolden = C.Golden;
    S.ScoreLine = C.Line;
    EXPECT_EQ(S.ScoreI(), C.ScoreI) << C.Score;
    EXPECT_EQ(S.ScoreGoldenI(), C.GoldenI) << C.Golden;
    EXPECT_EQ(S.ScoreLineI(), C.LineI) << C.Line;
    EXPECT_EQ(S.ScoreTotalI(), C.ScoreI + C.GoldenI + C.LineI);
    EXPECT_DOUBLE_EQ(S.ScoreTotal(), C.Score + C.Golden + C.Line);
  }
  // 15 + 15 makes 30 as a double, but 40 in whole tens.
  TPlayerScore S;
  S.Score = 15;
  S.ScoreGolden = 15;
  EXPECT_EQ(S.ScoreTotalI(), 40);
  S.Clear();
  EXPECT_EQ(S.ScoreTotal(), 0);
}

TEST(PlayersList, StartsWithSixPlayersAndGrowsOrShrinks) {
  TPlayers List;
  EXPECT_EQ(List.Count(), 6);
  TPlayer* First = List.Player[0].get();
  List.SetCount(2);
  EXPECT_EQ(List.Count(), 2);
  EXPECT_EQ(List.Player[0].get(), First);
  List.SetCount(4);
  EXPECT_EQ(List.Count(), 4);
  EXPECT_EQ(List.Player[3]->Sentence.size(), 1u);
  EXPECT_EQ(List.Player[3]->ScoreLast, 0);
  List.AddSentenceAllPlayers();
  for (const auto& P : List.Player) EXPECT_EQ(P->Sentence.size(), 2u);
  List.RemoveAll();
  EXPECT_EQ(List.Count(), 0);
}

struct TBonusCase {
  const char* Name;
  double Gain;   // points gained on the line (its maximum is 8000 of 10000 on a one-line song)
  int Stage;
  float Bonus;
};

class LineBonus : public ::testing::TestWithParam<TBonusCase> {
 protected:
  void SetUp() override {
    Song = MakeSong({{{':', 0, 4, 0}}, {{':', 6, 4, 0}}});  // two lines of 4000 each
    Session = std::make_unique<TSingSession>(*Song, 2, 0, std::make_shared<TSteppedMusic>(60));
    Session->Start();
    Session->Players().AddSentenceAllPlayers();
  }
  std::unique_ptr<TSong> Song;
  std::unique_ptr<TSingSession> Session;
};

TEST_P(LineBonus, RatesTheGainInEighths) {
  const TBonusCase& C = GetParam();
  TPlayer& P = *Session->Players().Player[1];
  P.Score->Score = C.Gain;
  P.AddLinePoints(0, C.Gain);
  Session->Players().CalculateLineBonusAllPlayers(Session->Sing().Inputs(), 0);
  EXPECT_EQ(P.Sentence[0].LineBonusStage, C.Stage);
  EXPECT_FLOAT_EQ(P.Sentence[0].LineBonusScore, C.Bonus);
  EXPECT_DOUBLE_EQ(P.Score->ScoreLine, C.Bonus);
}

// Each line's bonus is worth 2000 / 2 singable lines = 1000 at rating 8.
INSTANTIATE_TEST_SUITE_P(Ratings, LineBonus,
                         ::testing::Values(TBonusCase{"Full", 4000, 8, 1000},
                                           TBonusCase{"Nothing", 0, 0, 0},
                                           // 6.5 eighths: rating 6 (half to even), stage 6.
                                           TBonusCase{"SixAndAHalf", 3250, 6, 750},
                                           // 7.5 eighths: rating 8 (half to even), stage 7.
                                           TBonusCase{"SevenAndAHalf", 3750, 7, 1000},
                                           // A hair under a whole eighth still reaches it.
                                           TBonusCase{"JustUnderSix", 2999.9, 6, 750},
                                           TBonusCase{"Half", 2000, 4, 500},
                                           // Never more than the line is worth, never below nothing.
                                           TBonusCase{"MoreThanTheLineHolds", 4500, 8, 1000},
                                           TBonusCase{"BelowNothing", -600, 0, 0}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// The gain of a line is what its own notes earned, whatever else was scored since the last rating.
TEST_F(LineBonus, TheGainCountsOnlyTheLinesOwnNotes) {
  TPlayer& P = *Session->Players().Player[0];
  P.Score->Score = 6000;
  P.AddLinePoints(1, 2000);  // half of the second line, sung first
  P.AddLinePoints(0, 4000);
  Session->Players().CalculateLineBonusAllPlayers(Session->Sing().Inputs(), 0);
  EXPECT_EQ(P.Sentence[0].LineBonusStage, 8);
  EXPECT_FLOAT_EQ(P.Sentence[0].LineBonusScore, 1000);
  Session->Players().CalculateLineBonusAllPlayers(Session->Sing().Inputs(), 1);  // no rating started in between
  EXPECT_EQ(P.Sentence[1].LineBonusStage, 4);
  EXPECT_FLOAT_EQ(P.Sentence[1].LineBonusScore, 500);
  EXPECT_DOUBLE_EQ(P.Score->ScoreLine, 1500);
}

TEST_F(LineBonus, ARatingOnlyMovesSingersWithAnEntryForTheLine) {
  Session->Players().Player[0]->Score->Score = 100;
  Session->Players().Player[1]->Score->Score = 200;
  Session->Players().StartLineRating(RatedBy(Session->Sing().Inputs(), 1), 1);  // only the first singer is rated
  EXPECT_DOUBLE_EQ(Session->Players().Player[0]->ScoreLast, 100);
  EXPECT_DOUBLE_EQ(Session->Players().Player[1]->ScoreLast, 0);
  Session->Players().StartLineRating(RatedBy(Session->Sing().Inputs(), 2), 5);  // no such line
  EXPECT_DOUBLE_EQ(Session->Players().Player[1]->ScoreLast, 0);
}

TEST(LineBonusWithoutValue, GivesNothing) {
  auto Song = MakeSong({{{':', 0, 4, 0}}, {{'F', 6, 4, 0}}});
  TSingSession Session(*Song, 1, 0, std::make_shared<TSteppedMusic>(60));
  Session.Start();
  Session.Players().AddSentenceAllPlayers();
  Session.Players().Player[0]->Score->Score = 1000;
  Session.Players().CalculateLineBonusAllPlayers(Session.Sing().Inputs(), 1);
  EXPECT_TRUE(Session.Players().Player[0]->Sentence[1].Sang);
  EXPECT_EQ(Session.Players().Player[0]->Sentence[1].LineBonusStage, 0);
  EXPECT_EQ(Session.Players().Player[0]->Score->ScoreLine, 0);
  // A rating for a line without value moves nothing either.
  Session.Players().StartLineRating(RatedBy(Session.Sing().Inputs(), 1), 1);
  EXPECT_EQ(Session.Players().Player[0]->ScoreLast, 0);
}

TEST(LineBonusWithoutEntry, SkipsPlayersThatNeverReachedTheLine) {
  auto Song = MakeSong({{{':', 0, 4, 0}}, {{':', 6, 4, 0}}});
  TSingSession Session(*Song, 1, 0, std::make_shared<TSteppedMusic>(60));
  Session.Start();
  Session.Players().Player[0]->Score->Score = 4000;
  Session.Players().CalculateLineBonusAllPlayers(Session.Sing().Inputs(), 1);
  EXPECT_EQ(Session.Players().Player[0]->Sentence.size(), 1u);
  EXPECT_EQ(Session.Players().Player[0]->Score->ScoreLine, 0);
}

// A line that ends while the display still shows an earlier one is rated for the singers who
// earned points on it; the others are skipped as before.
TEST(LineBonusWithoutEntry, RatesSingersWhoseNotesOnTheLineEarnedPoints) {
  auto Song = MakeSong({{{':', 0, 4, 0}}, {{':', 6, 4, 0}}, {{':', 12, 4, 0}}});
  TSingSession Session(*Song, 2, 0, std::make_shared<TSteppedMusic>(60));
  Session.Start();
  Session.Players().Player[0]->AddLinePoints(2, 8000.0 / 3);
  Session.Players().CalculateLineBonusAllPlayers(Session.Sing().Inputs(), 2);
  ASSERT_EQ(Session.Players().Player[0]->Sentence.size(), 3u);
  EXPECT_EQ(Session.Players().Player[0]->Sentence[2].LineBonusStage, 8);
  EXPECT_EQ(Session.Players().Player[1]->Sentence.size(), 1u);
}

}  // namespace

/*
 * Checks the game mode's player bookkeeping: counts clamp to 0 to 6, party games walk fixed
 * rotation tables that seat every combination of singers once, seats refill after free play, and
 * bad indices are logged and ignored. TLogErrors captures error lines through the global Log
 * listener, PartyGame builds a ready party game, and Seats reads the current round back as a digit
 * string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Log.h"
#include "sing/GameMode.h"
#include "sing/GameModeRounds.h"

namespace {

// Collects the error lines written while it lives.
class TLogErrors {
 public:
  TLogErrors() {
    // Only llError lines are kept; the other levels are dropped.
    Log.SetListener([this](TLogLevel ALevel, const std::string& AText) {
      if (ALevel == llError) Lines.push_back(AText);
    });
  }
  // The lambda captures this, so the listener must be removed before the object is destroyed.
  ~TLogErrors() { Log.SetListener(nullptr); }
  std::vector<std::string> Lines;
};

// A party game of ASingers among APlayers; player i has profile 10 + i and name "P<i+1>".
TGameMode PartyGame(int ASingers, int APlayers) {
  TGameMode Mode;
  // The mode must be set before the counts, because switching to party sets all three counts to
  // -1.
  Mode.SetMode(gmModeParty);
  Mode.SetMicrophones(ASingers);
  Mode.SetSingers(ASingers);
  Mode.SetPlayers(APlayers);
  for (int I = 0; I < APlayers; ++I) EXPECT_TRUE(Mode.SetPlayerData(I, 10 + I, "P" + std::to_string(I + 1)));
  // Called after the player data is set; the tests then read rounds and seats from the result.
  Mode.ModeReady();
  return Mode;
}

// The 1-based player numbers seated in the current round, in seat order.
std::string Seats(const TGameMode& AMode) {
  std::string Out;
  for (int Seat = 0; Seat < AMode.Singers(); ++Seat) {
    const int ID = AMode.GetPlayerNowPlayingID(Seat);
    // Profile IDs start at 10, so ID 12 becomes '3'.
    Out += static_cast<char>('1' + ID - 10);
    EXPECT_EQ(AMode.GetPlayerNowPlayingName(Seat), "P" + std::to_string(ID - 10 + 1));
  }
  return Out;
}

struct TPair {
  int Singers, Players;
};

std::vector<TPair> AllPairs() {
  std::vector<TPair> Pairs;
  // Every pair with 1 ≤ singers ≤ players ≤ 6: 21 pairs.
  for (int P = 1; P <= 6; ++P)
    for (int S = 1; S <= P; ++S) Pairs.push_back({S, P});
  return Pairs;
}

class GameModeRounds : public ::testing::TestWithParam<TPair> {};

// Every round seats distinct players, every combination of singers comes exactly once, and the
// game ends after the last round.
TEST_P(GameModeRounds, EachCombinationOnceThenEnd) {
  const auto [S, P] = GetParam();
  TGameMode Mode = PartyGame(S, P);
  int Expected = 1;
  // Binomial P choose S built step by step, each division exact: for 3 of 6, 6 / 1 = 6, 6 * 5 / 2
  // = 15, 15 * 4 / 3 = 20.
  for (int I = 0; I < S; ++I) Expected = Expected * (P - I) / (I + 1);
  ASSERT_EQ(Mode.Rounds(), Expected);
  std::set<std::string> Seen;
  for (int Round = 0; Round < Mode.Rounds(); ++Round) {
    ASSERT_EQ(Mode.Round(), Round);
    std::string Row = Seats(Mode);
    ASSERT_EQ(static_cast<int>(Row.size()), S);
    for (char C : Row) ASSERT_TRUE(C >= '1' && C < '1' + P) << Row;
    // Sorting makes the same players in another seat order count as a repeat.
    std::sort(Row.begin(), Row.end());
    ASSERT_EQ(std::adjacent_find(Row.begin(), Row.end()), Row.end()) << "a player sits twice: " << Row;
    EXPECT_TRUE(Seen.insert(Row).second) << "combination repeated: " << Row;
    // NextRound is true until the last round, and the final call leaves the round on the last one.
    EXPECT_EQ(Mode.NextRound(), Round < Mode.Rounds() - 1);
  }
  EXPECT_EQ(static_cast<int>(Seen.size()), Expected);
  EXPECT_EQ(Mode.Round(), Mode.Rounds() - 1);
}

INSTANTIATE_TEST_SUITE_P(AllPairs, GameModeRounds, ::testing::ValuesIn(AllPairs()),
                         [](const auto& AInfo) {
                           return std::to_string(AInfo.param.Singers) + "of" + std::to_string(AInfo.param.Players);
                         });

// The tables seat the players in exactly the published order.
TEST(GameMode, RotationTablesInOrder) {
  struct TCase {
    int S, P;
    std::string Rows;
  };
  // Pairs without a table (1 of 4, 3 of 3) still play, one round per player or a single round.
  const TCase Cases[] = {
      {2, 3, "12 13 23"},
      {2, 4, "12 34 13 24 14 23"},
      {2, 5, "12 34 15 23 45 13 24 35 14 25"},
      {2, 6, "12 34 56 13 24 35 16 25 46 23 15 26 14 36 45"},
      {3, 4, "123 124 134 234"},
      {3, 5, "123 145 234 135 124 345 125 134 235 245"},
      {3, 6, "123 456 124 356 156 234 135 246 136 245 126 345 125 346 145 236 134 256 146 235"},
      {4, 5, "1234 1235 1245 1345 2345"},
      {4, 6, "1234 1235 1236 1245 1246 1256 1345 1346 1356 1456 2345 2346 2356 2456 3456"},
      {5, 6, "12345 12346 12356 12456 13456 23456"},
      {1, 4, "1 2 3 4"},
      {3, 3, "123"},
  };
  for (const TCase& Case : Cases) {
    TGameMode Mode = PartyGame(Case.S, Case.P);
    std::string Rows;
    do {
      Rows += (Rows.empty() ? "" : " ") + Seats(Mode);
    } while (Mode.NextRound());
    EXPECT_EQ(Rows, Case.Rows) << Case.S << " of " << Case.P;
  }
}

TEST(GameMode, TwoOfFourSecondRoundAndEnd) {
  TGameMode Mode = PartyGame(2, 4);
  EXPECT_EQ(Mode.Rounds(), 6);
  ASSERT_TRUE(Mode.NextRound());
  EXPECT_EQ(Mode.Round(), 1);
  EXPECT_EQ(Seats(Mode), "34");
  // Round 5 is the last of 6, so NextRound fails and the round stays.
  Mode.SetRound(5);
  EXPECT_FALSE(Mode.NextRound());
  EXPECT_EQ(Mode.Round(), 5);
}

TEST(GameMode, OneSingerRotatesThroughPlayers) {
  TGameMode Mode = PartyGame(1, 3);
  EXPECT_EQ(Mode.Rounds(), 3);
  for (int Round = 0; Round < 3; ++Round) {
    Mode.SetRound(Round);
    EXPECT_EQ(Mode.GetPlayerNowPlayingID(0), 10 + Round);
  }
}

TEST(GameMode, CreateDefaults) {
  TGameMode Mode;
  EXPECT_EQ(Mode.Mode(), gmModeNormal);
  EXPECT_EQ(Mode.Microphones(), 0);
  EXPECT_EQ(Mode.Singers(), 0);
  EXPECT_EQ(Mode.Players(), 0);
  EXPECT_EQ(Mode.Difficulty, gmDifficultyEasy);
  EXPECT_EQ(Mode.Round(), 0);
  EXPECT_EQ(Mode.Rounds(), 0);
  EXPECT_FALSE(Mode.NextRound());
}

TEST(GameMode, CountsAreClamped) {
  struct TCase {
    int Value, Expected;
  };
  // Each count clamps to 0 to 6, and both player lists take the clamped size.
  for (const TCase Case : {TCase{9, 6}, TCase{-2, 0}, TCase{6, 6}, TCase{0, 0}, TCase{3, 3}}) {
    TGameMode Mode;
    Mode.SetMicrophones(Case.Value);
    Mode.SetSingers(Case.Value);
    Mode.SetPlayers(Case.Value);
    EXPECT_EQ(Mode.Microphones(), Case.Expected);
    EXPECT_EQ(Mode.Singers(), Case.Expected);
    EXPECT_EQ(Mode.Players(), Case.Expected);
    EXPECT_EQ(static_cast<int>(Mode.PlayersAll().size()), Case.Expected);
    EXPECT_EQ(static_cast<int>(Mode.PlayersNowPlaying().size()), Case.Expected);
  }
}

TEST(GameMode, SetPlayersEmptiesTheList) {
  TGameMode Mode;
  // SetPlayers rebuilds the list with blank entries (empty name, ID -1); a negative count empties
  // it.
  Mode.SetPlayers(2);
  Mode.SetPlayerData(0, 4, "Anna");
  Mode.SetPlayers(3);
  ASSERT_EQ(Mode.PlayersAll().size(), 3u);
  EXPECT_EQ(Mode.PlayersAll()[0].Name, "");
  EXPECT_EQ(Mode.PlayersAll()[0].ID, -1);
  Mode.SetPlayers(-2);
  EXPECT_TRUE(Mode.PlayersAll().empty());
}

TEST(GameMode, SetSingersKeepsExistingSeats) {
  TGameMode Mode;
  Mode.SetSingers(2);
  Mode.SetPlayerNowPlayingData(1, 7, "Bob");
  // Raising the singer count keeps the seats already filled; the new seat has ID -1.
  Mode.SetSingers(3);
  EXPECT_EQ(Mode.GetPlayerNowPlayingName(1), "Bob");
  EXPECT_EQ(Mode.GetPlayerNowPlayingID(1), 7);
  EXPECT_EQ(Mode.GetPlayerNowPlayingID(2), -1);
}

TEST(GameMode, PartyModeLeavesCountsUnset) {
  TGameMode Mode;
  Mode.SetMicrophones(2);
  Mode.SetSingers(2);
  Mode.SetPlayers(4);
  // Party mode sets the counts to -1 but leaves both lists, and with no rounds NextRound fails.
  Mode.SetMode(gmModeParty);
  EXPECT_EQ(Mode.Mode(), gmModeParty);
  EXPECT_EQ(Mode.Microphones(), -1);
  EXPECT_EQ(Mode.Singers(), -1);
  EXPECT_EQ(Mode.Players(), -1);
  // The lists are left as they were.
  EXPECT_EQ(Mode.PlayersAll().size(), 4u);
  EXPECT_EQ(Mode.PlayersNowPlaying().size(), 2u);
  EXPECT_FALSE(Mode.NextRound());
}

TEST(GameMode, BadIndicesAreLoggedAndIgnored) {
  TLogErrors Errors;
  TGameMode Mode;
  Mode.SetSingers(6);
  Mode.SetPlayers(2);
  EXPECT_EQ(Mode.GetPlayerNowPlayingName(7), "");
  EXPECT_EQ(Mode.GetPlayerNowPlayingID(7), -1);
  EXPECT_EQ(Mode.GetPlayerNowPlayingID(-1), -1);
  EXPECT_FALSE(Mode.SetPlayerData(2, 1, "X"));
  EXPECT_FALSE(Mode.SetPlayerData(-1, 1, "X"));
  EXPECT_FALSE(Mode.SetPlayerNowPlayingData(6, 1, "X"));
  EXPECT_TRUE(Mode.SetPlayerData(1, 1, "X"));
  // The high value is the count minus 1; only one of the three out-of-range reads is expected to
  // log.
  const std::vector<std::string> Expected = {
      "Wrong player number #7, when high=5",
      "SetPlayerData -> Wrong number #2 when high=1",
      "SetPlayerData -> Wrong number #-1 when high=1",
      "SetPlayerNowPlayingData -> Wrong number #6 when high=5",
  };
  EXPECT_EQ(Errors.Lines, Expected);
}

TEST(GameMode, UnknownRoundLogsAndKeepsSeats) {
  TGameMode Mode = PartyGame(2, 4);
  TLogErrors Errors;
  // Round 6 does not exist among rounds 0 to 5: an error is logged and the seats from round 0
  // stay.
  Mode.SetRound(6);
  EXPECT_EQ(Errors.Lines, std::vector<std::string>{"Error setting team player number"});
  EXPECT_EQ(Seats(Mode), "12");
}

// A normal game (two singers) plays one song in free play, which sets the singer count to 0,
// and then another song: the seats must hold the game's players again.
TEST(GameMode, SeatsRefilledAfterFreePlay) {
  TGameMode Mode;
  Mode.SetMicrophones(2);
  Mode.SetSingers(2);
  Mode.SetPlayers(2);
  Mode.SetPlayerData(0, 3, "Anna");
  Mode.SetPlayerData(1, 5, "Bob");
  Mode.ModeReady();
  EXPECT_EQ(Mode.GetPlayerNowPlayingID(1), 5);
  // Free play empties the seats; restoring the singer count from the microphones refills them from
  // the player list.
  Mode.SetSingers(0);
  EXPECT_TRUE(Mode.PlayersNowPlaying().empty());
  Mode.SetSingers(Mode.Microphones());
  EXPECT_EQ(Mode.GetPlayerNowPlayingID(0), 3);
  EXPECT_EQ(Mode.GetPlayerNowPlayingName(0), "Anna");
  EXPECT_EQ(Mode.GetPlayerNowPlayingID(1), 5);
  EXPECT_EQ(Mode.GetPlayerNowPlayingName(1), "Bob");
}

TEST(GameMode, PartySeatsRefilledForCurrentRound) {
  TGameMode Mode = PartyGame(2, 4);
  Mode.NextRound();
  // The refill uses the current round, round 1, so players 3 and 4 sit again.
  Mode.SetSingers(0);
  Mode.SetSingers(2);
  EXPECT_EQ(Seats(Mode), "34");
}

// More singers than players gives 0 rounds, while zero or negative counts give one round; a round
// or seat out of range, or a pair without a table, gives no player.
TEST(GameModeRoundsTable, PairsWithoutTable) {
  EXPECT_TRUE(RotationTable(1, 3).empty());
  EXPECT_TRUE(RotationTable(3, 3).empty());
  EXPECT_TRUE(RotationTable(4, 3).empty());
  EXPECT_EQ(RoundCount(4, 3), 0);
  EXPECT_EQ(RoundCount(0, 0), 1);
  EXPECT_EQ(RoundCount(-1, -1), 1);
  EXPECT_FALSE(RoundSeatPlayer(2, 4, 6, 0));
  EXPECT_FALSE(RoundSeatPlayer(2, 4, 0, 2));
  EXPECT_FALSE(RoundSeatPlayer(1, 3, 3, 0));
  EXPECT_EQ(RoundSeatPlayer(3, 5, 3, 2), 4);  // row 135: seat 2 holds player 5
}

}  // namespace

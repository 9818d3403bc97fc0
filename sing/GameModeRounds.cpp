/*
 * Works out which players sing in which round when fewer singers than players take turns.
 * RoundCount gives the number of rounds, RotationTable returns the constant seating table of a
 * pair, and RoundSeatPlayer reads one seat of one round from it. Equal counts and a lone singer
 * have no table, so RoundSeatPlayer answers them by rule instead. The tables are constant data, so
 * the functions keep no state and can be called in any order.
 */
#include "sing/GameModeRounds.h"

#include <array>

namespace {

using TRows = std::span<const std::string_view>;

// Each table lists every combination of its singers among its players exactly once. The order
// spreads the players so nobody waits long for a turn.
constexpr std::array<std::string_view, 3> Table2Of3 = {"12", "13", "23"};
constexpr std::array<std::string_view, 6> Table2Of4 = {"12", "34", "13", "24", "14", "23"};
constexpr std::array<std::string_view, 10> Table2Of5 = {"12", "34", "15", "23", "45",
                                                        "13", "24", "35", "14", "25"};
constexpr std::array<std::string_view, 15> Table2Of6 = {"12", "34", "56", "13", "24", "35", "16", "25",
                                                        "46", "23", "15", "26", "14", "36", "45"};
constexpr std::array<std::string_view, 4> Table3Of4 = {"123", "124", "134", "234"};
constexpr std::array<std::string_view, 10> Table3Of5 = {"123", "145", "234", "135", "124",
                                                        "345", "125", "134", "235", "245"};
constexpr std::array<std::string_view, 20> Table3Of6 = {"123", "456", "124", "356", "156", "234", "135",
                                                        "246", "136", "245", "126", "345", "125", "346",
                                                        "145", "236", "134", "256", "146", "235"};
constexpr std::array<std::string_view, 5> Table4Of5 = {"1234", "1235", "1245", "1345", "2345"};
constexpr std::array<std::string_view, 15> Table4Of6 = {"1234", "1235", "1236", "1245", "1246",
                                                        "1256", "1345", "1346", "1356", "1456",
                                                        "2345", "2346", "2356", "2456", "3456"};
// Five of six: in ascending order like the four-singer tables, so player 6 sits out first,
// then player 5, and so on down to player 1 in the last round.
constexpr std::array<std::string_view, 6> Table5Of6 = {"12345", "12346", "12356", "12456", "13456", "23456"};

// Builds the coefficient step by step, and each partial result is itself a binomial coefficient,
// so the division is exact. Binomial(5, 2): 1*4/1 = 4, then 4*5/2 = 10.
int Binomial(int AN, int AK) {
  int Result = 1;
  for (int I = 1; I <= AK; ++I) Result = Result * (AN - AK + I) / I;
  return Result;
}

}  // namespace

int RoundCount(int ASingers, int APlayers) {
  // Checked first, so any equal pair is one round, whether or not it has a table.
  if (ASingers == APlayers) return 1;
  // One singer among N players gives N rounds, which matches RoundSeatPlayer's one-singer case; 2
  // of 4 gives 6, the length of Table2Of4.
  if (ASingers >= 1 && ASingers < APlayers && APlayers <= 6) return Binomial(APlayers, ASingers);
  return 0;
}

std::span<const std::string_view> RotationTable(int ASingers, int APlayers) {
  // For counts from 1 to 6 the key is the two digits side by side: 3 singers of 5 players gives
  // 35.
  switch (ASingers * 10 + APlayers) {
    case 23: return TRows(Table2Of3);
    case 24: return TRows(Table2Of4);
    case 25: return TRows(Table2Of5);
    case 26: return TRows(Table2Of6);
    case 34: return TRows(Table3Of4);
    case 35: return TRows(Table3Of5);
    case 36: return TRows(Table3Of6);
    case 45: return TRows(Table4Of5);
    case 46: return TRows(Table4Of6);
    case 56: return TRows(Table5Of6);
    default: return {};
  }
}

std::optional<int> RoundSeatPlayer(int ASingers, int APlayers, int ARound, int ASeat) {
  // Seat and round are checked before the equal case, so an equal pair answers for any round of 0
  // or more.
  if (ASeat < 0 || ASeat >= ASingers || ARound < 0) return std::nullopt;
  if (ASingers == APlayers) return ASeat;
  if (ASingers > APlayers || APlayers > 6) return std::nullopt;
  if (ASingers == 1) {
    if (ARound >= APlayers) return std::nullopt;
    return ARound;
  }
  const auto Rows = RotationTable(ASingers, APlayers);
  if (static_cast<size_t>(ARound) >= Rows.size()) return std::nullopt;
  // Table digits are 1-based characters. For 2 of 4, round 2 is "13", so seat 1 gives '3' - '1' =
  // 2, the third player.
  return Rows[static_cast<size_t>(ARound)][static_cast<size_t>(ASeat)] - '1';
}

#pragma once
// Party rotation: which players sing together in which round. Pure functions, no state.
#include <optional>
#include <span>
#include <string_view>

// Number of rounds for ASingers singing at once among APlayers: 1 when both are equal, the
// number of ways to choose ASingers of APlayers when 1 <= ASingers < APlayers <= 6, else 0.
int RoundCount(int ASingers, int APlayers);

// The rotation table of (ASingers, APlayers) for 2 <= ASingers < APlayers <= 6: one text per
// round, one digit per seat, each digit a 1-based player number. Empty for any other pair.
std::span<const std::string_view> RotationTable(int ASingers, int APlayers);

// The 0-based player who sits in ASeat during ARound, or std::nullopt when the pair, the round
// or the seat has no answer. Covers every pair: equal counts seat everybody in order, one singer
// rotates through all players, and the tables above serve the rest.
std::optional<int> RoundSeatPlayer(int ASingers, int APlayers, int ARound, int ASeat);

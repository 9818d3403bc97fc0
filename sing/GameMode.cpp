/*
 * Keeps the mode, the microphone, singer and player counts, the players and the seats of the
 * players singing the current round. SetPlayers makes empty player entries and SetPlayerData names
 * them. ModeReady sizes the seats from the singer count, gets the round count from RoundCount and
 * seats round 0; NextRound then moves on one round at a time. Seats are filled from
 * RoundSeatPlayer, except when singers equal players. Indices out of range are logged and nothing
 * is written.
 */
#include "sing/GameMode.h"

#include <algorithm>

#include "app/Log.h"
#include "sing/GameModeRounds.h"

std::unique_ptr<TGameMode> GameMode;

namespace {

// Counts stay in 0 .. MaxCount: 9 becomes 6 and -2 becomes 0.
int ClampCount(int AValue) { return std::clamp(AValue, 0, TGameMode::MaxCount); }

bool ValidIndex(int AIndex, const std::vector<TGameModePlayer>& AList) {
  return AIndex >= 0 && static_cast<size_t>(AIndex) < AList.size();
}

// The highest index, as text for the log; the size is made signed first, so an empty list gives
// "-1" instead of wrapping.
std::string High(const std::vector<TGameModePlayer>& AList) {
  return std::to_string(static_cast<long long>(AList.size()) - 1);
}

}  // namespace

void TGameMode::SetMode(TGameModeType AValue) {
  // Party counts are unknown until the set-up screens have asked for them.
  if (AValue == gmModeParty) {
    FMicrophones = -1;
    FSingers = -1;
    FPlayers = -1;
  }
  FMode = AValue;
}

void TGameMode::SetMicrophones(int AValue) { FMicrophones = ClampCount(AValue); }

// Seats that already exist keep their players; only the added ones are filled. Going from 2
// singers to 0 and back to 2 makes both seats new, so both are seated again for the current round.
void TGameMode::SetSingers(int AValue) {
  FSingers = ClampCount(AValue);
  const size_t OldSize = FPlayersNowPlaying.size();
  FPlayersNowPlaying.resize(static_cast<size_t>(FSingers));
  // Free play empties the seats (singer count 0); when the count comes back the seats of the
  // current round are filled again, or the next song's scores would go to no or the wrong profile.
  for (size_t Seat = OldSize; Seat < FPlayersNowPlaying.size(); ++Seat) {
    const auto Player = RoundSeatPlayer(FSingers, FPlayers, FRound, static_cast<int>(Seat));
    if (Player && ValidIndex(*Player, FPlayersAll)) FPlayersNowPlaying[Seat] = FPlayersAll[static_cast<size_t>(*Player)];
  }
}

void TGameMode::SetPlayers(int AValue) {
  FPlayers = ClampCount(AValue);
  FPlayersAll.clear();
  // Clearing before resizing resets every entry to ID -1 with no name, so all players must be set
  // again after each call.
  FPlayersAll.resize(static_cast<size_t>(FPlayers));
}

bool TGameMode::SetPlayerData(int APlayerNum, int APlayerID, const std::string& APlayerName) {
  if (!ValidIndex(APlayerNum, FPlayersAll)) {
    Log.Error("SetPlayerData -> Wrong number #" + std::to_string(APlayerNum) + " when high=" + High(FPlayersAll));
    return false;
  }
  FPlayersAll[static_cast<size_t>(APlayerNum)] = TGameModePlayer{APlayerID, APlayerName};
  return true;
}

bool TGameMode::SetPlayerNowPlayingData(int APlayerNum, int APlayerID, const std::string& APlayerName) {
  if (!ValidIndex(APlayerNum, FPlayersNowPlaying)) {
    Log.Error("SetPlayerNowPlayingData -> Wrong number #" + std::to_string(APlayerNum) + " when high=" +
              High(FPlayersNowPlaying));
    return false;
  }
  FPlayersNowPlaying[static_cast<size_t>(APlayerNum)] = TGameModePlayer{APlayerID, APlayerName};
  return true;
}

std::string TGameMode::GetPlayerNowPlayingName(int ANumber) const {
  if (!ValidIndex(ANumber, FPlayersNowPlaying)) {
    Log.Error("Wrong player number #" + std::to_string(ANumber) + ", when high=" + High(FPlayersNowPlaying));
    return {};
  }
  return FPlayersNowPlaying[static_cast<size_t>(ANumber)].Name;
}

int TGameMode::GetPlayerNowPlayingID(int ANumber) const {
  if (!ValidIndex(ANumber, FPlayersNowPlaying)) return -1;
  return FPlayersNowPlaying[static_cast<size_t>(ANumber)].ID;
}

void TGameMode::ModeReady() {
  // Every seat is first reset to ID -1 with no name; an unset party singer count (-1) gives no
  // seats.
  FPlayersNowPlaying.assign(static_cast<size_t>(std::max(FSingers, 0)), TGameModePlayer{});
  FRounds = RoundCount(FSingers, FPlayers);
  SetRound(0);
}

void TGameMode::SetRound(int AValue) {
  FRound = AValue;
  // With as many singers as players there is no rotation: seat i takes player i, as far as both
  // lists reach.
  if (FSingers == FPlayers) {
    for (size_t Seat = 0; Seat < FPlayersNowPlaying.size() && Seat < FPlayersAll.size(); ++Seat)
      FPlayersNowPlaying[Seat] = FPlayersAll[Seat];
    return;
  }
  // An unknown pair or round leaves the seats as they were.
  for (size_t Seat = 0; Seat < FPlayersNowPlaying.size(); ++Seat) {
    const auto Player = RoundSeatPlayer(FSingers, FPlayers, FRound, static_cast<int>(Seat));
    if (!Player || !ValidIndex(*Player, FPlayersAll)) {
      Log.Error("Error setting team player number");
      // Returning here stops at the first seat with no player: seats before it already hold this
      // round's players, and later seats keep their old ones.
      return;
    }
    FPlayersNowPlaying[Seat] = FPlayersAll[static_cast<size_t>(*Player)];
  }
}

bool TGameMode::NextRound() {
  // There is no next round while any count is unset or zero, or once the last round (FRounds - 1)
  // is reached. With 3 rounds, rounds 0, 1 and 2 are played, then this returns false.
  if (FMicrophones <= 0 || FSingers <= 0 || FPlayers <= 0 || FRound >= FRounds - 1) return false;
  SetRound(FRound + 1);
  return true;
}

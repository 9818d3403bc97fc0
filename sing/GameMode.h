#pragma once
// How the next songs are played: mode, microphone/singer/player counts, difficulty, the players
// with their profiles, and the party rotation that decides who sings in which round.
#include <memory>
#include <string>
#include <vector>

enum TGameModeType { gmModeNormal = 0, gmModeParty = 1, gmModeTournament = 2 };

// Same numbering as the Difficulty setting and the score levels.
enum TGameModeDifficulty {
  gmDifficultyEasy = 0,
  gmDifficultyMedium = 1,
  gmDifficultyHard = 2,
  gmDifficultyDynamic = 3
};

struct TGameModePlayer {
  int ID = -1;  // profile number; -1 for a seat that names no profile
  std::string Name;
};

class TGameMode {
 public:
  static constexpr int MaxCount = 6;

  TGameMode() = default;

  TGameModeType Mode() const { return FMode; }
  void SetMode(TGameModeType AValue);
  int Microphones() const { return FMicrophones; }
  void SetMicrophones(int AValue);
  int Singers() const { return FSingers; }
  void SetSingers(int AValue);
  int Players() const { return FPlayers; }
  void SetPlayers(int AValue);
  TGameModeDifficulty Difficulty = gmDifficultyEasy;
  int Round() const { return FRound; }
  void SetRound(int AValue);
  int Rounds() const { return FRounds; }

  bool SetPlayerData(int APlayerNum, int APlayerID, const std::string& APlayerName);
  bool SetPlayerNowPlayingData(int APlayerNum, int APlayerID, const std::string& APlayerName);
  std::string GetPlayerNowPlayingName(int ANumber) const;
  int GetPlayerNowPlayingID(int ANumber) const;

  // Prepares the rounds of the game and seats the singers of the first one.
  void ModeReady();
  // Advances to the next round; false when the game has no further round.
  bool NextRound();

  const std::vector<TGameModePlayer>& PlayersAll() const { return FPlayersAll; }
  const std::vector<TGameModePlayer>& PlayersNowPlaying() const { return FPlayersNowPlaying; }

 private:
  TGameModeType FMode = gmModeNormal;
  int FMicrophones = 0;
  int FSingers = 0;
  int FPlayers = 0;
  int FRound = 0;
  int FRounds = 0;
  std::vector<TGameModePlayer> FPlayersAll;         // index = player number - 1
  std::vector<TGameModePlayer> FPlayersNowPlaying;  // index = singer number - 1
};

extern std::unique_ptr<TGameMode> GameMode;

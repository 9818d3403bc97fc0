#pragma once
// What one performance is sung with: the song, the singers' results and capture buffers, how many
// sing and at which difficulty. The sing clock, the scoring and the line ratings read these and
// never the game's settings or game mode, so the game and an offline run hand in their own.
class TSong;
class TPlayers;
class TRecord;

struct TSingInputs {
  TSong* Song = nullptr;
  TPlayers* Players = nullptr;
  TRecord* Capture = nullptr;  // the capture buffers, one a singer
  int Singers = 0;
  int Difficulty = 0;  // 0 Easy, 1 Medium, 2 Hard, 3 Dynamic: the one place it is kept
};

// The part singer APlayer sings in AInputs' song (0 without a song).
int InputsPartNum(const TSingInputs& AInputs, int APlayer);

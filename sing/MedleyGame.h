#pragma once
// A medley being played: the chosen songs with their sections, which one is playing, and each
// song's result. The song selection starts it, the sing screen plays the sections one after the
// other and the score screen shows the results; nothing of it goes into the high scores.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sing/Medley.h"

class TSong;

// The medley lengths the song menu offers.
inline constexpr int MedleySizes[] = {3, 5, 10};

// One singer's result of one medley song.
struct TMedleyScore {
  int ScoreI = 0, ScoreLineI = 0, ScoreGoldenI = 0, ScoreTotalI = 0;
};

struct TMedleySongResult {
  std::string Artist, Title;
  std::vector<TMedleyScore> Singers;
};

// The part of the music a section plays: the section widened by the fade on both sides (the
// singers hear the music come in before the first note), within 0..AMusicLength (a length of 0
// or less sets no upper bound).
TMedleySection MedleyPlayWindow(const TMedleySection& ASection, double AMusicLength);

// Cuts a loaded song to a play window of its section: only the lines that start inside the section
// stay in each part, and Header.Start and Header.Finish bound the music to the window.
void CutSongToMedley(TSong& ASong, const TMedleySection& ASection, const TMedleySection& AWindow);

// Sums of the singers' results over the songs (ASingers entries).
std::vector<TMedleyScore> MedleyTotals(const std::vector<TMedleySongResult>& AResults, int ASingers);

// The songs of a list that can be in a medley, each with its section. A song's notes are read
// from its file once (a copy: the library's song is not touched) and remembered by file name;
// songs without audio, without notes or without a section are left out. A file's problem
// (a medley section outside the song) is logged once.
class TMedleyCandidates {
 public:
  std::vector<TMedleyEntry> Eligible(const std::vector<TSong*>& ASongs);
  void Clear() { FSections.clear(); }

 private:
  std::map<std::string, std::optional<TMedleySection>> FSections;
};

class TMedleyGame {
 public:
  // Starts a medley of APlan (at least one song); the first song is current.
  void Start(std::vector<TMedleyEntry> APlan);
  // Ends the medley and forgets its results (once the score screen has shown them).
  void Stop();
  bool Active() const { return FActive; }
  int Index() const { return FIndex; }
  int Count() const { return static_cast<int>(FPlan.size()); }
  const TMedleyEntry* Current() const;
  // The song that played its section and how the singers did; the next song becomes current.
  // False when the medley has no more songs (it stays active until Stop, for the score screen).
  bool Finish(TMedleySongResult AResult);
  const std::vector<TMedleySongResult>& Results() const { return FResults; }

 private:
  bool FActive = false;
  int FIndex = 0;
  std::vector<TMedleyEntry> FPlan;
  std::vector<TMedleySongResult> FResults;
};

// The game's medley (one per process).
TMedleyGame& MedleyGame();

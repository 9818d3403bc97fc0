#pragma once
// Writing the sung results into the singers' profiles, before the score screen shows them.
#include <string>
#include <vector>

class TScores;

struct TSingerResult {
  int ProfileNum = -1;  // the profile seated for this singer in the round
  int Total = 0;        // the total score
};

struct TSongIdentity {
  std::string Artist, Title, Creator;
};

// For each singer with at least one point and a profile: reload that profile's scores from disk,
// add the result at ALevel and save. Returns how many results were written.
int RecordResults(TScores& AScores, const std::vector<TSingerResult>& AResults, const TSongIdentity& ASong, int ALevel);

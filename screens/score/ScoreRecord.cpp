#include "screens/score/ScoreRecord.h"

#include "app/Log.h"
#include "sing/profiles/Scores.h"

int RecordResults(TScores& AScores, const std::vector<TSingerResult>& AResults, const TSongIdentity& ASong,
                  int ALevel) {
  int Written = 0;
  for (const TSingerResult& R : AResults) {
    // A singer with no points leaves no entry, and a seat without a profile has nowhere to go.
    if (R.Total < 1 || R.ProfileNum < 0) continue;
    AScores.ClearScoresForProfile(R.ProfileNum);
    AScores.LoadScoresForProfile(R.ProfileNum);
    AScores.AddScore(R.ProfileNum, ASong.Artist, ASong.Title, ASong.Creator, ALevel, R.Total);
    if (AScores.SaveScoresForProfile(R.ProfileNum))
      ++Written;
    else
      Log.Error("TScreenScore.ShowSelf", "the score of profile " + std::to_string(R.ProfileNum) + " was not saved");
  }
  return Written;
}

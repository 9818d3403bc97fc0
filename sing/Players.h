#pragma once
// The players of the song being sung: their score components, their sung notes per lyric line
// and the line bonus given at the end of every line.
#include <memory>
#include <string>
#include <vector>

#include "sing/SingInputs.h"
#include "songs/model/Note.h"

class TPlayerScore {
 public:
  double Score = 0;        // points from normal notes
  double ScoreLine = 0;    // points from line bonuses
  double ScoreGolden = 0;  // points from golden notes

  double ScoreTotal() const { return Score + ScoreGolden + ScoreLine; }
  // Each component in whole tens (the tens rounded half to even); the total sums the three.
  int ScoreI() const;
  int ScoreLineI() const;
  int ScoreGoldenI() const;
  int ScoreTotalI() const { return ScoreI() + ScoreGoldenI() + ScoreLineI(); }
  void Clear();
};

struct TPlayerSentence {
  bool Sang = false;  // the line bonus of this line has been given
  int LineBonusStage = 0;
  float LineBonusScore = 0;
  std::vector<TNote> Nuta;  // the sung notes, in time order
};

class TPlayer {
 public:
  TPlayer();

  std::string Name;
  std::unique_ptr<TPlayerScore> Score;
  float ScoreBarPercent = 0;
  float ScoreBarPercentTarget = 0;
  float ScoreSMPercent = 0;
  float ScoreSMPercentTarget = 0;
  double ScoreLast = 0;  // ScoreTotal at the last line rating
  std::vector<TPlayerSentence> Sentence;
  // Note points earned on each song line's notes, by line index: a line's gain. Lines need not
  // be in time order (a duet written singer after singer), so the score's growth between two
  // line ends can hold points of other lines.
  std::vector<double> LinePoints;

  void AddLinePoints(int ALine, double APoints);
  double GetLinePoints(int ALine) const;
};

class TPlayers {
 public:
  TPlayers();  // six players

  std::vector<std::unique_ptr<TPlayer>> Player;

  int Count() const { return static_cast<int>(Player.size()); }
  void RemoveAll();
  void SetCount(int ACount);
  void AddSentenceAllPlayers();
  // The line bonus of line ASentenceNum of part APartNum for every player singing that part, in
  // index order.
  void CalculateLineBonusAllPlayers(const TSingInputs& AInputs, int ASentenceNum, int APartNum = 0);
  // A player is rated on a line it reached or earned points on; the rating counts only the
  // points of that line's notes, in eighths of the line's worth (stage and rating 0..8).
  void CalculateLineBonusOnePlayer(const TSingInputs& AInputs, int ASentenceNum, int APlayerNum);
  // The rating of line ASentenceNum starts (the line had a value): every singer with an entry for
  // that line keeps its score now as ScoreLast, the score as it stood at the last line rating.
  // The rating display calls this; without a display the sing clock's line end does. Lines are
  // those of part APartNum, and only its singers are rated.
  void StartLineRating(const TSingInputs& AInputs, int ASentenceNum, int APartNum = 0);
};

extern std::unique_ptr<TPlayers> Players;

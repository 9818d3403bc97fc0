/*
 * Keeps each player's score and per-line data while a song is sung, and rates each line as it
 * ends. Note points stored through AddLinePoints are read back by CalculateLineBonusOnePlayer. It
 * turns a line's gain into a stage and a share of the line bonus pool, and adds that share to
 * ScoreLine. StartLineRating records the running total as ScoreLast. SetCount keeps the players
 * already present and only adds or removes players at the end.
 */
#include "sing/Players.h"

#include <algorithm>
#include <cmath>

#include "app/Log.h"
#include "sing/Scoring.h"
#include "sing/SingBeat.h"

std::unique_ptr<TPlayers> Players;

namespace {

int RoundedTens(double AValue) {
  // Rounds to tens with halves to even in the default rounding mode: 1234 gives 1230, 1245 gives
  // 1240 and 1255 gives 1260. The negated test below also turns NaN into 0.
  const double Tens = std::nearbyint(AValue / 10);
  // Scores far outside any reachable range would not fit an int.
  if (!(std::fabs(Tens) < 2e8)) return 0;
  return static_cast<int>(Tens) * 10;
}

}  // namespace

int TPlayerScore::ScoreI() const { return RoundedTens(Score); }
int TPlayerScore::ScoreLineI() const { return RoundedTens(ScoreLine); }
int TPlayerScore::ScoreGoldenI() const { return RoundedTens(ScoreGolden); }

void TPlayerScore::Clear() {
  Score = 0;
  ScoreLine = 0;
  ScoreGolden = 0;
}

// Starts with one line entry, for the first line.
TPlayer::TPlayer() : Score(std::make_unique<TPlayerScore>()), Sentence(1) {}

void TPlayer::AddLinePoints(int ALine, double APoints) {
  if (ALine < 0) return;
  // Grows with zeros, so points can be added for any non-negative line index.
  if (static_cast<int>(LinePoints.size()) <= ALine) LinePoints.resize(ALine + 1);
  LinePoints[ALine] += APoints;
}

double TPlayer::GetLinePoints(int ALine) const {
  return ALine >= 0 && ALine < static_cast<int>(LinePoints.size()) ? LinePoints[ALine] : 0;
}

TPlayers::TPlayers() { SetCount(6); }

void TPlayers::RemoveAll() { Player.clear(); }

void TPlayers::SetCount(int ACount) {
  if (ACount < 0) ACount = 0;
  while (Count() > ACount) Player.pop_back();
  while (Count() < ACount) Player.push_back(std::make_unique<TPlayer>());
}

void TPlayers::AddSentenceAllPlayers() {
  for (auto& P : Player) P->Sentence.emplace_back();
}

void TPlayers::CalculateLineBonusAllPlayers(const TSingInputs& AInputs, int ASentenceNum, int APartNum) {
  for (int I = 0; I < Count(); ++I)
    if (InputsPartNum(AInputs, I) == APartNum) CalculateLineBonusOnePlayer(AInputs, ASentenceNum, I);
}

void TPlayers::CalculateLineBonusOnePlayer(const TSingInputs& AInputs, int ASentenceNum, int APlayerNum) {
  if (APlayerNum < 0 || APlayerNum >= Count() || ASentenceNum < 0) return;
  TPlayer& P = *Player[APlayerNum];
  const double Gained = P.GetLinePoints(ASentenceNum);
  // With no entry and no points the line is left unmarked, so it can still be rated later.
  if (ASentenceNum >= static_cast<int>(P.Sentence.size())) {
    // A line that ends while the display is still on an earlier one has no entry yet.
    if (!(Gained > 0)) return;
    P.Sentence.resize(ASentenceNum + 1);
  }
  TPlayerSentence& Line = P.Sentence[ASentenceNum];
  if (Line.Sang) return;
  // The line is marked before the part checks below, so a line that fails them is not tried again.
  Line.Sang = true;
  // Each singer is rated on the lines of their own part, against that part's worth.
  const TSongPart* SingerPart = AInputs.Song ? AInputs.Song->GetPart(InputsPartNum(AInputs, APlayerNum)) : nullptr;
  if (!SingerPart || ASentenceNum >= SingerPart->GetSentencesCount()) return;
  const TSongPart& Part = *SingerPart;

  const TScoringParams Params{AInputs.Difficulty};
  const double A = TScoring::GetMaxAllNoteScore(Params);
  const double M = TScoring::GetMaxScore(Params);
  // A line's worth is its share of the part's value: A = 800, line value 10 and part value 80 give
  // 100.
  const float MaxScoreForLine = static_cast<float>(A * Part.Sentences[ASentenceNum].ExtData.Value / Part.ExtData.Value);
  if (MaxScoreForLine == 0 || !std::isfinite(MaxScoreForLine)) {
    Log.Warn("Players.CalculateLineBonusOnePlayer: MaxScoreForLine=0, Exitting");
    return;
  }
  const float Gain = static_cast<float>(Gained);
  // With MaxScoreForLine 100 and a gain of 56, Rating is round(4.48) = 4 and Stage is floor(4.481)
  // = 4.
  const float Rating = std::clamp(std::nearbyint(8 * (Gain / MaxScoreForLine)), 0.0f, 8.0f);
  // Stage: the gain in eighths, a hair above so that 7.9999 of 8 still counts as 8.
  const double Stage = std::floor(Gain * 8 / MaxScoreForLine + 0.001);
  Line.LineBonusStage = Stage > 0 ? static_cast<int>(std::min(Stage, 8.0)) : 0;
  // The pool M - A is split evenly over the singable lines and scaled by the rating: a pool of
  // 1000, 10 lines and rating 4 give 50.
  Line.LineBonusScore = static_cast<float>(Rating / 8 * (M - A) / Part.ExtData.SingableSentencesCount);
  P.Score->ScoreLine += Line.LineBonusScore;
}

void TPlayers::StartLineRating(const TSingInputs& AInputs, int ASentenceNum, int APartNum) {
  const TSongPart* Part = AInputs.Song ? AInputs.Song->GetPart(APartNum) : nullptr;
  if (!Part) return;
  if (ASentenceNum < 0 || ASentenceNum >= Part->GetSentencesCount()) return;
  if (!(Part->Sentences[ASentenceNum].ExtData.Value > 0)) return;
  // Only the first Singers players are checked, and of those only the ones singing this part.
  for (int I = 0; I < AInputs.Singers && I < Count(); ++I) {
    if (InputsPartNum(AInputs, I) != APartNum) continue;
    TPlayer& P = *Player[I];
    if (ASentenceNum < static_cast<int>(P.Sentence.size())) P.ScoreLast = P.Score->ScoreTotal();
  }
}

/*
 * Free functions turn the difficulty into a score tolerance, a snap tolerance, a hit weight and a
 * tone rounding, and TScoring applies them on each detection beat. NewNoteCheck runs
 * NewNoteCheckPlayer for each singer. That reads the singer's capture buffer or draws a random
 * tone, moves the tone into the note's octave, and adds points to the player's score and line when
 * the tone is close enough. It then appends or extends a sung note in the player's line. The
 * detection beat comes from the global LyricsState, so the clock must have updated it first.
 */
#include "sing/Scoring.h"

#include <cmath>

#include "app/CommandLine.h"
#include "audio/capture/Record.h"
#include "sing/Players.h"
#include "sing/SingBeat.h"

// The default covers Dynamic (3) and any other value: a window of 4 semitones, the same distance
// at which HitValue falls to zero.
float ScoreTolerance(int ADifficulty) {
  switch (ADifficulty) {
    case 0: return 2.0f;
    case 1: return 1.0f;
    case 2: return 0.0f;
    default: return 4.0f;
  }
}

// Distance within which the recorded tone is drawn on the note's pitch; Medium, Dynamic and
// unknown values use 1.
int SnapTolerance(int ADifficulty) {
  switch (ADifficulty) {
    case 0: return 2;
    case 2: return 0;
    default: return 1;
  }
}

// The 0.01 slack lets a tone right on the edge pass despite rounding; for example pitch 60 and
// tone 62.005 with tolerance 2 still counts.
bool WithinTolerance(double APitch, double ATone, double ATolerance) {
  return std::fabs(APitch - ATone) <= ATolerance + 0.01;
}

double OctaveFit(double ATone, double APitch) {
  // Non-finite input comes back unchanged, because the ceil arithmetic below would give NaN.
  if (!std::isfinite(ATone) || !std::isfinite(APitch)) return ATone;
  // Whole octaves at once: the same result as stepping by 12, without a loop over huge values.
  if (ATone - APitch > 6) ATone -= 12 * std::ceil((ATone - APitch - 6) / 12);
  // Example: tone 50 and pitch 70 give ceil((20 - 6) / 12) = 2, so the tone becomes 74, which is
  // within 6 of 70.
  if (ATone - APitch < -6) ATone += 12 * std::ceil((APitch - ATone - 6) / 12);
  return ATone;
}

// In Dynamic the share falls as a cube: 1 on the pitch, (1 - 0.5)^3 = 0.125 at 2 semitones and 0
// from 4 on; other difficulties give full points for any hit.
double HitValue(int ADifficulty, double ADistance) {
  if (ADifficulty != 3) return 1;
  if (ADistance < 4) return std::pow(1 - ADistance / 4, 3);
  return 0;
}

double ToneForDifficulty(double ATone, int ADifficulty) { return ADifficulty == 3 ? ATone : std::nearbyint(ATone); }

// Seeded from the system's random device; SeedRandom reseeds it.
TScoring::TScoring() : FRandom(std::random_device{}()) {}

int TScoring::GetMaxScore(const TScoringParams& AParams) { return AParams.Difficulty == 3 ? 10000000 : 10000; }

int TScoring::GetMaxAllNoteScore(const TScoringParams& AParams) { return AParams.Difficulty == 3 ? 8000000 : 8000; }

// Uniform in [0, ARange - 1]; a non-positive range yields 0 and builds no distribution.
int TScoring::Random(int ARange) {
  if (ARange <= 0) return 0;
  return std::uniform_int_distribution<int>(0, ARange - 1)(FRandom);
}

void TScoring::NewNoteCheck(const TSingInputs& AInputs) {
  for (int P = 0; P < AInputs.Singers; ++P) NewNoteCheckPlayer(AInputs, P);
}

void TScoring::NewNoteCheckPlayer(const TSingInputs& AInputs, int APlayerNum) {
  TPlayers* Players = AInputs.Players;
  // Without a song, parts or players nothing is scored, and an out-of-range player index is
  // ignored.
  if (!AInputs.Song || !AInputs.Song->Part || !Players) return;
  if (APlayerNum < 0 || APlayerNum >= Players->Count()) return;
  const TSongPart* SingerPart = AInputs.Song->GetPart(InputsPartNum(AInputs, APlayerNum));
  if (!SingerPart) return;
  const TSongPart& Part = *SingerPart;
  const int Beat = LyricsState.ActBeatD;
  // Only beats inside a normal note are checked; a gap or a freestyle note neither scores nor
  // records a sung note.
  if (!Part.IsNoteAtBeat(Beat) || Part.IsFreeStyleAtBeat(Beat)) return;

  const bool RandomTones = CommandLine && CommandLine->Settings.Random;
  TRecord* Capture = AInputs.Capture;
  // A singer without a capture buffer is skipped.
  TBuffer* Buffer = Capture && APlayerNum < static_cast<int>(Capture->Buffer.size())
                        ? Capture->Buffer[APlayerNum].get()
                        : nullptr;
  if (!Buffer) return;
  // With the Random command-line setting a peak is faked with a random tone from 0 to 11 in place
  // of analysis; either way, a beat with SzczytJest false afterwards is skipped.
  if (RandomTones) {
    Buffer->SzczytJest = true;
    Buffer->Ton = static_cast<float>(Random(12));
  } else {
    Buffer->AnalyzeBuffer();
  }
  if (!Buffer->SzczytJest) return;

  const int Difficulty = AInputs.Difficulty;
  const int SentenceNum = Part.GetSentenceNumAtBeat(Beat);
  const double Pitch = Part.GetNotePitchAtBeat(Beat);
  const bool Golden = Part.IsGoldenAtBeat(Beat);
  // A rap note is spoken: being loud enough on its beat hits it, whatever the tone.
  const bool Rap = Part.IsRapAtBeat(Beat);

  TNote Sung;
  Sung.TypeChar = ":";
  Sung.BeatStart = Beat;
  Sung.BeatLength = 1;
  double Tone = ToneForDifficulty(Buffer->Ton, Difficulty);
  // Random tones sit around the note's own pitch, offset within [-W/2, W/2), where W is picked by
  // player slot; steps are hundredths in Dynamic and whole semitones otherwise.
  if (RandomTones) {
    static constexpr int Spread[6] = {3, 5, 7, 3, 1, 5};
    const int W = Spread[APlayerNum % 6];
    const double Offset = Difficulty == 3 ? Random(100 * W) / 100.0 - W / 2.0 : Random(W) / 1.0 - W / 2.0;
    Tone = ToneForDifficulty(ToneForDifficulty(Pitch, Difficulty) + Offset, Difficulty);
  }
  // A rap note takes the note's pitch; any other tone moves by octaves to within 6 semitones of
  // it, so singing an octave off still hits.
  Tone = Rap ? Pitch : OctaveFit(Tone, Pitch);

  // Free play records the sung note but gives no points; each hit beat scales the all-note maximum
  // by the beat's value over the part's ExtData.Value and by the Dynamic share.
  if (!FreePlay && WithinTolerance(Pitch, Tone, ScoreTolerance(Difficulty))) {
    const double Points = GetMaxAllNoteScore(TScoringParams{Difficulty}) / Part.ExtData.Value * Part.GetBeatValueAtBeat(Beat) *
                          HitValue(Difficulty, std::fabs(Tone - Pitch));
    TPlayerScore& Score = *Players->Player[APlayerNum]->Score;
    // Golden beats feed ScoreGolden and the rest feed Score; both also count towards the line
    // given by the valued sentence number.
    if (Golden)
      Score.ScoreGolden += Points;
    else
      Score.Score += Points;
    Players->Player[APlayerNum]->AddLinePoints(Part.GetValuedSentenceNumAtBeat(Beat), Points);
  }
  // Snapping happens after scoring, so it only changes the drawn note: for example Easy, pitch 60
  // and tone 62 is drawn at 60.
  if (WithinTolerance(Pitch, Tone, SnapTolerance(Difficulty))) Tone = std::nearbyint(Pitch);
  Sung.Tone = static_cast<float>(Tone);

  // Record the sung note: a tone held over the next beat of the same note extends the last one.
  TPlayer& Player = *Players->Player[APlayerNum];
  // Stored tones are whole semitones even in Dynamic, so Dynamic's finer tone only affects points.
  const int Rounded = static_cast<int>(std::nearbyint(Sung.Tone));
  const TSentence* SongLine = SentenceNum < Part.GetSentencesCount() ? &Part.Sentences[SentenceNum] : nullptr;
  // A song note starting on this beat forces a new sung note even at the same tone, so sung notes
  // break where song notes do.
  bool NoteStartsHere = false;
  if (SongLine)
    for (const TNote& N : SongLine->Notes)
      if (N.BeatStart == Beat) NoteStartsHere = true;
  TPlayerSentence* Line =
      SentenceNum < static_cast<int>(Player.Sentence.size()) ? &Player.Sentence[SentenceNum] : nullptr;
  // Extends only when the last sung note has this tone and ends exactly at this beat; the sum is
  // widened against int overflow.
  if (Line && !Line->Nuta.empty() && Line->Nuta.back().Tone == Rounded &&
      static_cast<long long>(Line->Nuta.back().BeatStart) + Line->Nuta.back().BeatLength == Beat &&
      !NoteStartsHere) {
    ++Line->Nuta.back().BeatLength;
  } else {
    // The player's line list grows to reach SentenceNum when it is shorter.
    if (static_cast<int>(Player.Sentence.size()) < SentenceNum + 1) Player.Sentence.resize(SentenceNum + 1);
    Line = &Player.Sentence[SentenceNum];
    Sung.Tone = static_cast<float>(Rounded);
    // Golden sung notes carry a BeatValue of 2.
    Sung.ExtData.BeatValue = Golden ? 2 : 1;
    Line->Nuta.push_back(Sung);
  }

  // Mark the sung note perfect once it covers a whole song note on that note's tone.
  if (!SongLine) return;
  // Only the newest sung note is checked; it turns Perfect on the beat where its start, length and
  // tone match a song note's start, length and rounded tone.
  TNote& Last = Line->Nuta.back();
  for (const TNote& N : SongLine->Notes)
    if (N.BeatStart == Last.BeatStart && N.BeatLength == Last.BeatLength && std::nearbyint(N.Tone) == Last.Tone)
      Last.Perfect = true;
}

/*
 * TSing is the per-frame clock of one performance. UpdateTime reads the music source and derives
 * the display and detection beats into the global LyricsState and the click beat into TSongTime.
 * Sing then acts on the changes between old and new beats: it moves each part's current line,
 * highlights words, raises the click callbacks and, on a new detection beat, lets the scoring
 * check tones and rates the lines that have ended. Capture buffers stay locked during this work.
 * TSingSession::Start shows the setup order of Init, ResetTimer and UpdateTime, after which
 * SingFrame runs every frame.
 */
#include "sing/Sing.h"

#include <algorithm>

#include "app/Log.h"
#include "app/Options.h"  // the MicDelay default
#include "app/Profiler.h"
#include "audio/Music.h"
#include "audio/capture/Record.h"
#include "sing/Players.h"
#include "sing/Scoring.h"
#include "sing/SingBeat.h"

// Without the global Music these fall back to position -1, which IsAnalyzing treats as analyzing,
// length 0 and finished.
double TSingEngineMusic::Position() { return Music ? Music->Position() : -1.0; }
double TSingEngineMusic::Length() { return Music ? Music->GetMusicLength() : 0.0; }
bool TSingEngineMusic::Finished() { return !Music || Music->Finished(); }

TSing::TSing()
    : FMicDelayMs(MicDelayDefaultMs),
      FSongTime(std::make_unique<TSongTime>()),
      FMusic(std::make_shared<TSingEngineMusic>()) {}

TSing::~TSing() = default;

// Keeps the maximum, so a pause earlier in the song never lowers it; IsAnalyzing scores only past
// this point.
void TSing::SetPausedTime(float AValue) { FPausedTime = std::max(FPausedTime, AValue); }

void TSing::SetMusicSource(std::shared_ptr<TSingMusicSource> ASource) {
  // Null restores the engine music, so FMusic is never null and the clock calls it without checks.
  FMusic = ASource ? std::move(ASource) : std::make_shared<TSingEngineMusic>();
}

void TSing::Init() {
  TPlayers* Players = FInputs.Players;
  if (!Players) return;
  // Players are recreated to match the singer count, and every score bar starts in the middle
  // (0.5).
  Players->RemoveAll();
  Players->SetCount(FInputs.Singers);
  for (auto& P : Players->Player) {
    P->Score->Clear();
    P->ScoreBarPercent = 0.5f;
    P->ScoreBarPercentTarget = 0.5f;
    P->ScoreSMPercent = 0.5f;
    P->ScoreSMPercentTarget = 0.5f;
  }
}

void TSing::ResetTimer() {
  TSongTime& T = *FSongTime;
  // Teraz starts at the song's Start, and a positive header Finish (in ms) overrides the music
  // length.
  T.Teraz = FInputs.Song ? FInputs.Song->Header.Start : 0;
  T.TotalTime = static_cast<float>(FMusic->Length());
  if (FInputs.Song && FInputs.Song->Header.Finish > 0) T.TotalTime = FInputs.Song->Header.Finish / 1000.0f;
  LyricsState.OldBeat = -1;
}

void TSing::UpdateTime(bool AModJukebox) {
  TSongTime& T = *FSongTime;
  T.Teraz = static_cast<float>(FMusic->Position());
  // Teraz is always updated, but the beats only advance for a song with lines outside jukebox.
  if (AModJukebox || !FInputs.Song || !FInputs.Song->Part || FInputs.Song->Part->Sentences.empty()) return;
  const auto& BPM = FInputs.Song->Header.BPM;
  const double GAP = FInputs.Song->Header.GAP;
  TBeatState& B = LyricsState;
  // Each Old value is saved before its Act value changes, so the Old/Act pairs tell Sing whether a
  // beat was crossed this frame.
  B.OldBeat = B.ActBeat;
  B.MidBeat = static_cast<float>(DisplayMidBeat(BPM, GAP, T.Teraz));
  B.ActBeat = FloorBeat(B.MidBeat);
  T.OldBeatC = T.ActBeatC;
  // The click clock uses the display mapping but is kept separately in TSongTime.
  T.MidBeatC = static_cast<float>(DisplayMidBeat(BPM, GAP, T.Teraz));
  T.ActBeatC = FloorBeat(T.MidBeatC);
  B.OldBeatD = B.ActBeatD;
  B.MidBeatD = static_cast<float>(DetectionMidBeat(BPM, GAP, T.Teraz, FMicDelayMs));
  B.ActBeatD = FloorBeat(B.MidBeatD);
}

void TSing::Sing(int AActBeat, int AOldBeat, int AActBeatD, int AOldBeatD, bool AModJukebox, bool AModFreeplay) {
  if (!FInputs.Song || !FInputs.Song->Part || FInputs.Song->Part->Sentences.empty()) {
    Log.Debug("TSing.Sing", "No sentences to sing.");
    return;
  }
  if (AModJukebox) {
    Log.Debug("TSing.Sing", "Jukebox mode so not singing.");
    return;
  }
  TSongPart& Part = *FInputs.Song->Part;
  FSongTime->OldCzesc = Part.Akt;
  // Each part of a duet has its own current line.
  bool Changed = false;
  // Each part's Akt follows the display beat; SentenceChanged runs for each part whose line
  // changed, and a single OnAfterSentenceNew covers them all.
  for (int K = 0; K < FInputs.Song->PartsCount(); ++K) {
    TSongPart& P = *FInputs.Song->GetPart(K);
    const int Old = P.Akt;
    P.Akt = P.GetSentenceNumAtBeat(LyricsState.ActBeat);
    if (P.Akt != Old) {
      SentenceChanged(K);
      Changed = true;
    }
  }
  if (Changed && OnAfterSentenceNew) OnAfterSentenceNew();

  // The buffers stay locked across the word, click and detection work and are unlocked before
  // OnAfterSing.
  if (FInputs.Capture) FInputs.Capture->LockBuffers();
  if (AActBeat >= 0 && AActBeat != AOldBeat) SelectWord(AActBeat);
  const TSongTime& T = *FSongTime;
  // Click callbacks fire only when the click beat changed this frame.
  if (T.ActBeatC != T.OldBeatC && OnBeatClick && IsClickBeat(T.ActBeatC, FInputs.Song->Header.Resolution, Part.NotesGAP))
    OnBeatClick();
  if (T.ActBeatC != T.OldBeatC && OnNoteClick && NoteStartsOnBeat(Part, T.ActBeatC)) OnNoteClick();
  // Jukebox and free play never reach detection; the old beat is passed so that line ends passed
  // during a slow frame are caught up.
  if (!AModJukebox && !AModFreeplay && AActBeatD >= 0 && AActBeatD != AOldBeatD) NewBeatDetected(AOldBeatD);
  if (FInputs.Capture) FInputs.Capture->UnlockBuffers();

  if (OnAfterSing) OnAfterSing();
}

void TSing::SentenceChanged(int APartNum) {
  TPlayers* Players = FInputs.Players;
  if (!Players) return;
  const TSongPart& Part = *FInputs.Song->GetPart(APartNum);
  // The singers of the part get an entry for the new line when the part's first singer lacks one.
  bool First = true;
  bool Grow = false;
  for (int I = 0; I < Players->Count(); ++I) {
    if (InputsPartNum(FInputs, I) != APartNum) continue;
    if (First) Grow = static_cast<int>(Players->Player[I]->Sentence.size()) < Part.Akt + 1;
    First = false;
    if (Grow) Players->Player[I]->Sentence.emplace_back();
  }
}

void TSing::SelectWord(int ABeat) {
  const TSongPart& Part = *FInputs.Song->Part;
  if (!OnSelectWord || Part.Akt < 0 || Part.Akt >= Part.GetSentencesCount()) return;
  // Every note starting on the beat is reported by its index in the current line.
  const TSentence& Line = Part.Sentences[Part.Akt];
  for (int V = 0; V < Line.GetNotesCount(); ++V)
    if (Line.Notes[V].BeatStart == ABeat) OnSelectWord(V);
}

std::vector<int> SentenceEndsPassed(const TSongPart& APart, int AOldBeatD, int AActBeatD) {
  std::vector<int> Ends;
  // A slow frame passes several beats; a line that ended on one of them still ends. A jump back
  // (a rewind) or a long one (a seek, the first frame) only looks at the newest beat.
  long long From = static_cast<long long>(AOldBeatD) + 1;
  // For example old 10 and act 13 check beats 11 to 13, while old 13 and act 10, or old 0 and act
  // 100, check beat act alone.
  if (From > AActBeatD || AActBeatD - From >= MaxSentenceEndCatchUp) From = AActBeatD;
  for (long long Beat = From; Beat <= AActBeatD; ++Beat) {
    const int S = SentenceEndingAtBeat(APart, static_cast<int>(Beat));
    if (S >= 0) Ends.push_back(S);
  }
  return Ends;
}

void TSing::NewBeatDetected(int AOldBeatD) {
  Profiler().Event("TSing.OnNewBeatDetected", petBegin, ptMain);
  // Every detection beat handled is counted, whether or not it is analyzed.
  ++FDetectionBeats;
  // Before the furthest pause point, tone checks and line bonuses are skipped, yet
  // OnAfterSentenceDEnd still fires.
  const bool Analyzing = IsAnalyzing();
  if (Analyzing && Scoring) Scoring->NewNoteCheck(FInputs);
  for (int K = 0; K < FInputs.Song->PartsCount(); ++K)
    for (const int SentenceNum : SentenceEndsPassed(*FInputs.Song->GetPart(K), AOldBeatD, LyricsState.ActBeatD)) {
      if (Analyzing && FInputs.Players) FInputs.Players->CalculateLineBonusAllPlayers(FInputs, SentenceNum, K);
      if (OnAfterSentenceDEnd) OnAfterSentenceDEnd(SentenceNum, K);
    }
  Profiler().Event("TSing.OnNewBeatDetected", petEnd, ptMain);
}

bool SingFrame(TSing& ASing, bool AModJukebox, bool AModFreeplay) {
  ASing.UpdateTime(AModJukebox);
  const TSongTime& T = ASing.SongTime();
  const TSong* Song = ASing.Song();
  // Finish is in ms and Teraz in seconds, hence the factor 1000; a Finish of 0 means the song has
  // none.
  const bool Singing =
      !ASing.Music().Finished() && (!Song || Song->Header.Finish == 0 || Song->Header.Finish >= T.Teraz * 1000);
  ASing.SetSinging(Singing);
  if (Singing) {
    const TBeatState& B = LyricsState;
    // The beats come from the global LyricsState that UpdateTime has just written.
    ASing.Sing(B.ActBeat, B.OldBeat, B.ActBeatD, B.OldBeatD, AModJukebox, AModFreeplay);
  }
  return Singing;
}

bool TSing::IsAnalyzing() {
  const double Position = FMusic->Position();
  // A position of -1, the source's error value, still counts as analyzing.
  if (Position == -1) return true;
  return Position > FPausedTime;
}

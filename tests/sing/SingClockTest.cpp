/*
 * Tests the per-frame sing clock of TSingSession. Each test moves a TSteppedMusic clock by hand,
 * then calls UpdateTime or Frame; the session turns the music position into display, detection and
 * click beats in the global LyricsState and in its SongTime, and raises callbacks as words, clicks
 * and line ends pass. Detection beats drive scoring, so sung notes and line ratings show which
 * beats were analysed. Frame returns false once the music length or the song's Finish is passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Log.h"
#include "sing/Players.h"
#include "sing/SingBeat.h"
#include "sing/SingSession.h"
#include "tests/sing/SingTestSong.h"

using namespace singtest;

namespace {

// A sing clock on a song built in code, with a music clock the test moves.
class SingClock : public ::testing::Test {
 protected:
  // The clock is set to the song's Start before the session starts.
  void Open(std::unique_ptr<TSong> ASong, int ASingers = 1, int ADifficulty = 0, double ALength = 60) {
    Song = std::move(ASong);
    Clock = std::make_shared<TSteppedMusic>(ALength);
    Session = std::make_unique<TSingSession>(*Song, ASingers, ADifficulty, Clock);
    Clock->Time = Song->Header.Start;
    Session->Start();
  }
  // Moves the music to ATime and runs one frame.
  bool At(double ATime) {
    Clock->Time = ATime;
    // Frame's result tells whether the session goes on; it turns false once the end is passed.
    return Session->Frame();
  }
  // Runs frames at every ASteps-th of a beat from the first beat to ALastBeat (tempo 300: 0.2 s).
  void StepBeats(int AFirstBeat, int ALastBeat, int ASteps = 4) {
    // Frames run from the first beat through ALastBeat inclusive, ASteps per beat, counted from
    // the GAP in seconds.
    for (int I = AFirstBeat * ASteps; I <= ALastBeat * ASteps; ++I) At(Song->Header.GAP / 1000 + 0.2 * I / ASteps);
  }
  TSing& Sing() { return Session->Sing(); }

  std::unique_ptr<TSong> Song;
  std::shared_ptr<TSteppedMusic> Clock;
  std::unique_ptr<TSingSession> Session;
};

TEST_F(SingClock, UpdateTimeTurnsTheMusicPositionIntoBeats) {
  Open(MakeSong({{{':', 0, 4, 0}}}, 300, 1000));
  Clock->Time = 2.0;
  Sing().UpdateTime(false);
  // At 2.0 s with a 1000 ms GAP and tempo 300: display beat (2 - 1) * 5 = 5, detection beat (2 - 1
  // - 0.106) * 5 - 0.5 = 3.97, floored to 3; the click beat matches the display beat.
  EXPECT_FLOAT_EQ(Sing().SongTime().Teraz, 2.0f);
  EXPECT_FLOAT_EQ(LyricsState.MidBeat, 5.0f);
  EXPECT_EQ(LyricsState.ActBeat, 5);
  EXPECT_NEAR(LyricsState.MidBeatD, 3.97f, 1e-5);
  EXPECT_EQ(LyricsState.ActBeatD, 3);
  EXPECT_FLOAT_EQ(Sing().SongTime().MidBeatC, 5.0f);
  EXPECT_EQ(Sing().SongTime().ActBeatC, 5);
  // The previous values move to the Old fields.
  Clock->Time = 2.2;
  // 0.2 s later is one beat on: display 6, and the previous 5 and 3 become the Old values.
  Sing().UpdateTime(false);
  EXPECT_EQ(LyricsState.OldBeat, 5);
  EXPECT_EQ(LyricsState.ActBeat, 6);
  EXPECT_EQ(LyricsState.OldBeatD, 3);
  EXPECT_EQ(Sing().SongTime().OldBeatC, 5);
}

TEST_F(SingClock, JukeboxOnlyFollowsTheMusicTime) {
  Open(MakeSong({{{':', 0, 4, 0}}}, 300, 1000));
  const TBeatState Before = LyricsState;
  Clock->Time = 3.0;
  // With the jukebox flag only Teraz moves; the beat fields keep their earlier values.
  Sing().UpdateTime(true);
  EXPECT_FLOAT_EQ(Sing().SongTime().Teraz, 3.0f);
  EXPECT_EQ(LyricsState.ActBeat, Before.ActBeat);
  EXPECT_EQ(LyricsState.ActBeatD, Before.ActBeatD);
}

TEST_F(SingClock, ResetTimerStartsAtStartAndEndsAtFinishOrTheMusicLength) {
  auto Song = MakeSong({{{':', 0, 4, 0}}});
  Song->Header.Start = 1.5f;
  Open(std::move(Song), 1, 0, 42);
  EXPECT_FLOAT_EQ(Sing().SongTime().Teraz, 1.5f);  // Start, until the first update
  Sing().ResetTimer();
  // ResetTimer leaves the time at Start, takes TotalTime from the music length, 42 s, and sets
  // OldBeat to -1.
  EXPECT_FLOAT_EQ(Sing().SongTime().Teraz, 1.5f);
  EXPECT_FLOAT_EQ(Sing().SongTime().TotalTime, 42.0f);
  EXPECT_EQ(LyricsState.OldBeat, -1);
  this->Song->Header.Finish = 12500;
  Sing().ResetTimer();
  // A Finish of 12500 ms replaces the music length with 12.5 s.
  EXPECT_FLOAT_EQ(Sing().SongTime().TotalTime, 12.5f);
}

TEST_F(SingClock, InitCreatesOnePlayerPerSingerWithHalfScoreBars) {
  Open(MakeSong({{{':', 0, 4, 0}}}), 3);
  ASSERT_EQ(Session->Players().Count(), 3);
  for (const auto& P : Session->Players().Player) {
    EXPECT_EQ(P->Score->ScoreTotal(), 0);
    // Each of the three players starts with score 0, every score bar at its midpoint and one line
    // entry.
    EXPECT_FLOAT_EQ(P->ScoreBarPercent, 0.5f);
    EXPECT_FLOAT_EQ(P->ScoreBarPercentTarget, 0.5f);
    EXPECT_FLOAT_EQ(P->ScoreSMPercent, 0.5f);
    EXPECT_FLOAT_EQ(P->ScoreSMPercentTarget, 0.5f);
    EXPECT_EQ(P->Sentence.size(), 1u);
  }
}

TEST_F(SingClock, BeforeTheGapNoWordIsHighlightedAndNoBeatDetected) {
  Open(MakeSong({{{':', 0, 4, 0}, {':', 4, 4, 2}}}, 300, 2000));
  std::vector<int> Words;
  Sing().OnSelectWord = [&](int AWord) { Words.push_back(AWord); };
  // With a 2000 ms GAP every frame before 2 s lies before beat 0.
  for (double T = 0; T < 2.0; T += 0.05) At(T);
  EXPECT_LT(LyricsState.ActBeat, 0);
  EXPECT_TRUE(Words.empty());
  EXPECT_EQ(Sing().DetectionBeats(), 0);
}

TEST_F(SingClock, WordsAreHighlightedOnTheBeatTheirNoteStarts) {
  // The music starts a second before beat 0, so beat 0 is reached while playing.
  Open(MakeSong({{{':', 0, 2, 0}, {':', 2, 1, 2}, {':', 3, 3, 4}}, {{':', 8, 2, 0}, {':', 10, 2, 0}}}, 300, 1000));
  std::vector<std::pair<int, int>> Words;  // line, note
  int NewLines = 0;
  Sing().OnSelectWord = [&](int AWord) { Words.push_back({Song->Part->Akt, AWord}); };
  Sing().OnAfterSentenceNew = [&] { ++NewLines; };
  StepBeats(0, 12);
  EXPECT_EQ(Words, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}));
  EXPECT_EQ(NewLines, 1);
  // The line change gave every player an entry for the new line.
  EXPECT_EQ(Session->Players().Player[0]->Sentence.size(), 2u);
}

TEST_F(SingClock, ClicksFollowResolutionAndNotesGAP) {
  // The session is reset at the end of each pass so it is gone before the next Open replaces the
  // song.
  for (const int NotesGAP : {0, 2}) {
    auto Song = MakeSong({{{':', 0, 16, 0}}}, 300, 1000);
    Song->Header.Resolution = 4;
    Song->Part->NotesGAP = NotesGAP;
    Open(std::move(Song));
    std::vector<int> Clicks;
    Sing().OnBeatClick = [&] { Clicks.push_back(Sing().SongTime().ActBeatC); };
    StepBeats(0, 11);
    // Over beats 0 to 11 with Resolution 4, clicks are counted from NotesGAP: 0, 4, 8 or 2, 6, 10.
    EXPECT_EQ(Clicks, NotesGAP == 0 ? std::vector<int>({0, 4, 8}) : std::vector<int>({2, 6, 10})) << NotesGAP;
    Session.reset();
  }
}

// The note-start assist clicks on the first beat of every note, on the click clock.
TEST_F(SingClock, NoteClicksFallOnEachNotesFirstBeat) {
  Open(MakeSong({{{':', 0, 2, 0}, {':', 3, 1, 2}, {'*', 5, 2, 4}}, {{':', 9, 0, 0}, {':', 10, 2, 0}}}, 300, 1000));
  std::vector<int> Clicks;
  Sing().OnNoteClick = [&] { Clicks.push_back(Sing().SongTime().ActBeatC); };
  StepBeats(0, 12);
  // The golden note at 5 clicks like any other.
  EXPECT_EQ(Clicks, (std::vector<int>{0, 3, 5, 10})) << "a note without length gets no click";
}

TEST_F(SingClock, AFrameThatSkipsDetectionBeatsChecksOnlyTheNewest) {
  CommandLine = std::make_unique<TCommandLine>(std::vector<std::string>{});
  CommandLine->Settings.Random = true;  // every checked beat leaves a sung note
  Open(MakeSong({{{':', 0, 20, 0}}}, 300, 0));
  Session->Scoring().SeedRandom(7);
  // Detection beat b is reached at (b + 0.5) * 0.2 + 0.106 s.
  At(10.5 * 0.2 + 0.106 + 0.01);
  ASSERT_EQ(LyricsState.ActBeatD, 10);
  const int Before = Sing().DetectionBeats();
  At(13.5 * 0.2 + 0.106 + 0.01);
  ASSERT_EQ(LyricsState.ActBeatD, 13);
  // Jumping from beat 10 to 13 adds one detection beat, not three: only beat 13 is checked, so the
  // last sung note ends on 13 and none covers beats 11 or 12.
  EXPECT_EQ(Sing().DetectionBeats(), Before + 1);
  const auto& Sung = Session->Players().Player[0]->Sentence[0].Nuta;
  ASSERT_FALSE(Sung.empty());
  EXPECT_EQ(Sung.back().BeatStart + Sung.back().BeatLength - 1, 13);
  for (const TNote& N : Sung) EXPECT_FALSE(N.BeatStart <= 12 && N.BeatStart + N.BeatLength - 1 >= 11);
  CommandLine.reset();
}

TEST_F(SingClock, LineEndEventsAndBonusesOnlyForLinesThatCanEnd) {
  Open(MakeSong({{{':', 0, 2, 0}, {':', 2, 2, 0}}, {{':', 6, 2, 0}, {':', 8, 0, 0}}, {{':', 10, 2, 0}}}));
  std::vector<int> Ends;
  Sing().OnAfterSentenceDEnd = [&](int ALine, int) { Ends.push_back(ALine); };
  StepBeats(0, 16);
  EXPECT_EQ(Ends, (std::vector<int>{0, 2}));  // line 1 ends on a zero-length note
  EXPECT_TRUE(Session->Players().Player[0]->Sentence[0].Sang);
  EXPECT_FALSE(Session->Players().Player[0]->Sentence[1].Sang);
}

TEST_F(SingClock, ASlowFrameStillEndsTheLinesItPassed) {
  // Line 0 ends on detection beat 3, line 1 on beat 5; one frame jumps from beat 2 to beat 7.
  Open(MakeSong({{{':', 0, 4, 0}}, {{':', 4, 2, 0}}, {{':', 8, 4, 0}}}));
  std::vector<int> Ends;
  Sing().OnAfterSentenceDEnd = [&](int ALine, int) { Ends.push_back(ALine); };
  At(2.5 * 0.2 + 0.106 + 0.01);
  ASSERT_EQ(LyricsState.ActBeatD, 2);
  At(7.5 * 0.2 + 0.106 + 0.01);
  ASSERT_EQ(LyricsState.ActBeatD, 7);
  // Both line ends the frame passed are reported, in order.
  EXPECT_EQ(Ends, (std::vector<int>{0, 1}));
  // Both lines were rated, each once.
  EXPECT_TRUE(Session->Players().Player[0]->Sentence[0].Sang);
  ASSERT_GE(Session->Players().Player[0]->Sentence.size(), 2u);
  EXPECT_TRUE(Session->Players().Player[0]->Sentence[1].Sang);
}

TEST(SentenceEndsPassed, CatchesUpOnlyOverAShortForwardStep) {
  const auto Song = MakeSong({{{':', 0, 4, 0}}, {{':', 4, 2, 0}}, {{':', 8, 4, 0}}});
  struct TCase {
    int Old, Act;
    std::vector<int> Ends;
  };
  const TCase Cases[] = {
      {2, 3, {0}},                          // one beat: the newest only
      {2, 7, {0, 1}},                       // a slow frame passes two line ends
      {0, 11, {0, 1, 2}}, {11, 3, {0}},     // a rewind looks at the newest beat only
      {3, 3, {0}},        {-1000, 5, {1}},  // too far back to be a slow frame
      {4, 4, {}},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(SentenceEndsPassed(*Song->Part, C.Old, C.Act), C.Ends) << C.Old << " -> " << C.Act;
}

TEST_F(SingClock, ASongWithoutLinesLogsAndRaisesNothing) {
  auto Song = MakeSong({});
  Open(std::move(Song));
  std::vector<std::string> Lines;
  Log.SetEnabled(true);
  Log.SetLevel(llDebug);
  Log.SetListener([&](TLogLevel, const std::string& AText) { Lines.push_back(AText); });
  int Events = 0;
  Sing().OnAfterSing = [&] { ++Events; };
  Sing().OnAfterSentenceNew = [&] { ++Events; };
  Sing().OnBeatClick = [&] { ++Events; };
  Sing().OnSelectWord = [&](int) { ++Events; };
  // Each of the three frames logs one line for the empty song, and none of the callbacks fire.
  for (int I = 0; I < 3; ++I) At(1.0 + I);
  // The listener is removed before the checks so the captured Lines vector is no longer written.
  Log.SetListener(nullptr);
  EXPECT_EQ(Events, 0);
  int Logged = 0;
  for (const auto& L : Lines)
    if (L.find("No sentences to sing.") != std::string::npos) ++Logged;
  EXPECT_EQ(Logged, 3);
}

TEST_F(SingClock, JukeboxAndFreeplayDetectNoBeats) {
  Open(MakeSong({{{':', 0, 8, 0}}}));
  Clock->Time = 1.0;
  Sing().UpdateTime(false);
  const TBeatState& B = LyricsState;
  // Setting either of the last two flags skips detection; only the call with both false counts a
  // detection beat.
  Sing().Sing(B.ActBeat, B.OldBeat, B.ActBeatD, B.OldBeatD, false, true);
  Sing().Sing(B.ActBeat, B.OldBeat, B.ActBeatD, B.OldBeatD, true, false);
  EXPECT_EQ(Sing().DetectionBeats(), 0);
  Sing().Sing(B.ActBeat, B.OldBeat, B.ActBeatD, B.OldBeatD, false, false);
  EXPECT_EQ(Sing().DetectionBeats(), 1);
}

TEST_F(SingClock, NothingIsAnalysedUpToThePausedPosition) {
  Open(MakeSong({{{':', 0, 8, 0}}}));
  Sing().SetPausedTime(5.0f);
  Sing().SetPausedTime(3.0f);  // never moves back
  EXPECT_FLOAT_EQ(Sing().PausedTime(), 5.0f);
  Clock->Time = 4.0;
  // Analysis stays off up to and including the paused position of 5.0 s and resumes just after it.
  EXPECT_FALSE(Sing().IsAnalyzing());
  Clock->Time = 5.0;
  EXPECT_FALSE(Sing().IsAnalyzing());
  Clock->Time = 5.01;
  EXPECT_TRUE(Sing().IsAnalyzing());
  Clock->Time = -1;  // the error value counts as analysing
  EXPECT_TRUE(Sing().IsAnalyzing());
}

TEST_F(SingClock, TheSessionEndsWithTheMusicOrAtFinish) {
  auto Song = MakeSong({{{':', 0, 8, 0}}});
  Open(std::move(Song), 1, 0, 10);
  // With a music length of 10 s, Frame still returns true at 9.9 and false at 10.0.
  EXPECT_TRUE(At(9.9));
  EXPECT_FALSE(At(10.0));
  this->Song->Header.Finish = 5000;
  // A Finish of 5000 ms ends the session earlier: true at 5.0, false at 5.01.
  EXPECT_TRUE(At(5.0));
  EXPECT_FALSE(At(5.01));
}

}  // namespace

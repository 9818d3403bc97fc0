/*
 * Checks how sung tones turn into points, recorded sung notes and line bonuses. The pure rule
 * functions (tolerances, maxima, octave fit, hit value) are called directly. The other tests go
 * through ScoringFixture, which opens a TSingSession on a song built by MakeSong, writes a tone
 * into a singer's capture buffer with ToneWindow, sets the global LyricsState.ActBeatD and calls
 * NewNoteCheckPlayer for that beat. Results are read back from the session's players: Score,
 * ScoreGolden and each line's Nuta list of sung notes. Global CommandLine, GameMode, Options and
 * Players are set by some tests and reset afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/CommandLine.h"
#include "app/Log.h"
#include "app/Options.h"
#include "sing/GameMode.h"
#include "sing/Players.h"
#include "sing/SingBeat.h"
#include "sing/SingSession.h"
#include "tests/sing/SingTestSong.h"

using namespace singtest;

namespace {

// Scoring on a song built in code: the test puts a tone into a singer's capture window and runs
// the check of one detection beat.
class ScoringFixture : public ::testing::Test {
 protected:
  // The old session is reset before Song is replaced, so it is destroyed before the song it was
  // built from. The 60 is the music length in seconds handed to the stepped clock.
  void Open(std::unique_ptr<TSong> ASong, int ADifficulty, int ASingers = 1) {
    Session.reset();
    Song = std::move(ASong);
    Session = std::make_unique<TSingSession>(*Song, ASingers, ADifficulty, std::make_shared<TSteppedMusic>(60));
    Session->Start();
  }
  // Singer APlayer sings grid tone ATone (negative: silence) on detection beat ABeat.
  void SingBeat(int ABeat, double ATone, int APlayer = 0) {
    // Tone and beat must both be in place before the check, since NewNoteCheckPlayer is given only
    // the inputs and the player index and takes the beat from the global LyricsState.
    ToneWindow(*Record->Buffer[APlayer], ATone);
    LyricsState.ActBeatD = ABeat;
    Session->Scoring().NewNoteCheckPlayer(Session->Sing().Inputs(), APlayer);
  }
  TPlayer& P(int APlayer = 0) { return *Session->Players().Player[APlayer]; }
  // CommandLine is global; resetting it keeps a Random setting from one test out of the next.
  void TearDown() override {
    Session.reset();
    CommandLine.reset();
  }

  std::unique_ptr<TSong> Song;
  std::unique_ptr<TSingSession> Session;
};

TEST(ScoringRules, TolerancesAndMaximaByDifficulty) {
  // Per difficulty 0 to 3 (Easy, Medium, Hard, then dynamic): score tolerance, snap tolerance,
  // total maximum and the part of it given for notes. The difference between the two maxima, 2000
  // or 2000000, is left for line bonuses.
  const float Score[] = {2.0f, 1.0f, 0.0f, 4.0f};
  const int Snap[] = {2, 1, 0, 1};
  const int Max[] = {10000, 10000, 10000, 10000000};
  const int Notes[] = {8000, 8000, 8000, 8000000};
  for (int D = 0; D < 4; ++D) {
    EXPECT_EQ(ScoreTolerance(D), Score[D]) << D;
    EXPECT_EQ(SnapTolerance(D), Snap[D]) << D;
    EXPECT_EQ(TScoring::GetMaxScore({D, 0, 0}), Max[D]) << D;
    EXPECT_EQ(TScoring::GetMaxAllNoteScore({D, 0, 0}), Notes[D]) << D;
  }
  // A small slack sits on top of the tolerance: 1.005 semitones passes a tolerance of 1 and 0.005
  // passes 0, while 1.02 and 0.5 fail.
  EXPECT_TRUE(WithinTolerance(0, 1.005, 1));
  EXPECT_FALSE(WithinTolerance(0, 1.02, 1));
  EXPECT_TRUE(WithinTolerance(0, 0.005, 0));
  EXPECT_FALSE(WithinTolerance(0, 0.5, 0));
}

TEST(ScoringRules, OctaveFitBringsTheToneWithinSixSemitones) {
  struct TCase {
    double Tone, Pitch, Fitted;
  } Cases[] = {{11, 0, -1}, {6, 0, 6}, {7, 0, -5}, {0, 12, 12}, {0, 18, 12}, {0, 19, 24},
               {-30, 0, -6}, {35, -10, -13}, {2.5, 2, 2.5}};
  for (const TCase& C : Cases) EXPECT_DOUBLE_EQ(OctaveFit(C.Tone, C.Pitch), C.Fitted) << C.Tone << " vs " << C.Pitch;
}

TEST(ScoringRules, DynamicHitValueFallsWithTheCubeOfTheDistance) {
  // On the dynamic difficulty the values match (1 - distance / 4) cubed: distance 2 gives 0.5
  // cubed, 0.125, and 4 or more gives 0. On difficulties 0 to 2 a distance of 1.5 still gives 1,
  // so there the tolerance alone decides a hit.
  EXPECT_DOUBLE_EQ(HitValue(3, 0), 1);
  EXPECT_DOUBLE_EQ(HitValue(3, 2), 0.125);
  EXPECT_DOUBLE_EQ(HitValue(3, 4), 0);
  EXPECT_DOUBLE_EQ(HitValue(3, 7), 0);
  for (int D = 0; D < 3; ++D) EXPECT_DOUBLE_EQ(HitValue(D, 1.5), 1);
}

// One check on beat 1 of a line holding a single four-beat note from beat 0. As the cases show,
// the recorded tone is the grid tone less 12, octave-fitted to the note and snapped onto it within
// the snap tolerance: Medium singing 13 gives 1, snapped to 0.
struct TBeatCase {
  const char* Name;
  int Difficulty;
  float NoteTone;    // the song note (0 = middle C)
  char NoteType;
  double SungGrid;   // grid tone sung (0 = the C two octaves below middle C); negative: silence
  double Share;      // expected points as a share of the beat's 2000
  bool SungNote;     // a sung note is recorded
  float SungTone;    // its tone
};

class ScoringBeat : public ScoringFixture, public ::testing::WithParamInterface<TBeatCase> {};

TEST_P(ScoringBeat, ScoresSnapsAndRecordsOneBeat) {
  const TBeatCase& C = GetParam();
  Open(MakeSong({{{C.NoteType, 0, 4, C.NoteTone}}}), C.Difficulty);
  SingBeat(1, C.SungGrid);
  // The note maximum of 8000 (8000000 on difficulty 3) spread over the note's four beats.
  const double Max = C.Difficulty == 3 ? 2000000 : 2000;
  EXPECT_NEAR(P().Score->Score, C.Share * Max, 1e-6);
  // A ':' note is not golden, so nothing goes into ScoreGolden.
  EXPECT_EQ(P().Score->ScoreGolden, 0);
  const auto& Sung = P().Sentence[0].Nuta;
  ASSERT_EQ(Sung.size(), C.SungNote ? 1u : 0u);
  if (C.SungNote) {
    EXPECT_EQ(Sung[0].BeatStart, 1);
    EXPECT_EQ(Sung[0].BeatLength, 1);
    EXPECT_EQ(Sung[0].Tone, C.SungTone);
    // A normal note's beat weighs 1; a golden note records 2.
    EXPECT_EQ(Sung[0].ExtData.BeatValue, 1);
  }
}

// On Easy two off scores and snaps but three off does neither; on Hard nothing snaps, so even half
// a semitone misses. On the dynamic difficulty points come from the unsnapped distance (one off
// gives 0.75 cubed, 27/64) while the tone is still snapped within 1. Silence and a freestyle 'F'
// note record nothing and score nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoringBeat,
    ::testing::Values(TBeatCase{"EasyInTune", 0, 0, ':', 12, 1, true, 0},
                      TBeatCase{"EasyTwoOffScoresAndSnaps", 0, 0, ':', 14, 1, true, 0},
                      TBeatCase{"EasyThreeOff", 0, 0, ':', 15, 0, true, 3},
                      TBeatCase{"MediumTwoOff", 1, 0, ':', 14, 0, true, 2},
                      TBeatCase{"MediumOneOffScoresAndSnaps", 1, 0, ':', 13, 1, true, 0},
                      // 11 against 0 is -1 after the octave fit: one semitone off.
                      TBeatCase{"MediumOctaveFitBelow", 1, 0, ':', 23, 1, true, 0},
                      TBeatCase{"EasyOctaveAbove", 0, 12, ':', 12, 1, true, 12},
                      TBeatCase{"EasyTwoOctavesBelow", 0, -24, ':', 12, 1, true, -24},
                      TBeatCase{"HardInTune", 2, 0, ':', 12, 1, true, 0},
                      TBeatCase{"HardHalfSemitoneOff", 2, 0.5f, ':', 12, 0, true, 0},
                      TBeatCase{"HardOneOff", 2, 0, ':', 13, 0, true, 1},
                      TBeatCase{"DynamicTwoOff", 3, 0, ':', 14, 0.125, true, 2},
                      TBeatCase{"DynamicOneOffSnaps", 3, 0, ':', 13, 27.0 / 64, true, 0},
                      TBeatCase{"DynamicFourOff", 3, 0, ':', 16, 0, true, 4},
                      TBeatCase{"Silence", 0, 0, ':', -1, 0, false, 0},
                      TBeatCase{"Freestyle", 0, 0, 'F', 12, 0, false, 0}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// A session scores with what it was given: the game's mode, settings and players stay as they are
// while it runs, and a game mode at another difficulty does not change its points.
TEST_F(ScoringFixture, ASessionLeavesTheGamesModeSettingsAndPlayersAlone) {
  // The game-wide mode, settings and player list are set to Hard with four singers; the session is
  // then opened on Easy with one singer.
  GameMode = std::make_unique<TGameMode>();
  GameMode->SetSingers(4);
  GameMode->Difficulty = gmDifficultyHard;
  Options = std::make_unique<TOptions>();
  Options->Settings.Difficulty = gmDifficultyHard;
  ::Players = std::make_unique<TPlayers>();
  TPlayers* GamePlayers = ::Players.get();
  Open(MakeSong({{{':', 0, 1, 0}, {':', 1, 1, 0}}}), gmDifficultyEasy);
  SingBeat(0, 12 + 1);  // one semitone off: right on Easy, wrong on Hard
  // Two one-beat notes share 8000, so the one beat sung earns 4000: the session scored on Easy,
  // not the global Hard.
  EXPECT_DOUBLE_EQ(P().Score->Score, 4000);
  EXPECT_EQ(GameMode->Difficulty, gmDifficultyHard);
  EXPECT_EQ(GameMode->Singers(), 4);
  EXPECT_EQ(Options->Settings.Difficulty, gmDifficultyHard);
  EXPECT_EQ(::Players.get(), GamePlayers);
  EXPECT_EQ(GamePlayers->Player[0]->Score->ScoreTotal(), 0);
  // The session is reset before the globals, and the globals are cleared so later tests start
  // without them.
  Session.reset();
  ::Players.reset();
  Options.reset();
  GameMode.reset();
}

TEST_F(ScoringFixture, FourInTuneBeatsAndTheLineBonusMakeTenThousand) {
  Open(MakeSong({{{':', 0, 1, 0}, {':', 1, 1, 2}, {':', 2, 1, 4}, {':', 3, 1, 5}}}), 0);
  // Each beat sings its note's tone plus 12; beat 2 is two semitones high, which Easy's tolerance
  // of 2 still scores, so each of the four one-beat notes earns 2000.
  for (int B = 0; B < 4; ++B) SingBeat(B, 12 + Song->Part->Sentences[0].Notes[B].Tone + (B == 2 ? 2 : 0));
  EXPECT_DOUBLE_EQ(P().Score->Score, 8000);
  Session->Players().CalculateLineBonusAllPlayers(Session->Sing().Inputs(), 0);
  const TPlayerSentence& Line = P().Sentence[0];
  EXPECT_TRUE(Line.Sang);
  // Stage 8 with a 2000 bonus fills the total to the 10000 maximum.
  EXPECT_EQ(Line.LineBonusStage, 8);
  EXPECT_FLOAT_EQ(Line.LineBonusScore, 2000);
  EXPECT_EQ(P().Score->ScoreTotalI(), 10000);
  // A line's bonus is given once.
  Session->Players().CalculateLineBonusAllPlayers(Session->Sing().Inputs(), 0);
  EXPECT_EQ(P().Score->ScoreTotalI(), 10000);
}

TEST_F(ScoringFixture, AGoldenBeatCountsDoubleIntoTheGoldenScore) {
  Open(MakeSong({{{':', 0, 1, 0}, {'*', 1, 1, 0}, {':', 2, 1, 0}, {':', 3, 1, 0}}}), 1);
  for (int B = 0; B < 4; ++B) SingBeat(B, 12);
  // Beat weights are 1, 2, 1, 1: five units over 8000, so one unit is 1600. The three normal beats
  // give 4800 in Score, the golden beat 3200 in ScoreGolden, and with the 2000 line bonus the
  // total is again 10000.
  EXPECT_DOUBLE_EQ(P().Score->Score, 3 * 1600);
  EXPECT_DOUBLE_EQ(P().Score->ScoreGolden, 3200);
  EXPECT_EQ(P().Sentence[0].Nuta[1].ExtData.BeatValue, 2);
  Session->Players().CalculateLineBonusAllPlayers(Session->Sing().Inputs(), 0);
  EXPECT_EQ(P().Score->ScoreTotalI(), 10000);
}

TEST_F(ScoringFixture, SungBeatsJoinUntilASongNoteStarts) {
  // Two notes of two beats each; same-tone beats extend one sung note until beat 2, where the
  // second song note starts a new one even at the same tone.
  Open(MakeSong({{{':', 0, 2, 0}, {':', 2, 2, 0}}}), 0);
  SingBeat(0, 12);
  SingBeat(1, 12);
  ASSERT_EQ(P().Sentence[0].Nuta.size(), 1u);
  EXPECT_EQ(P().Sentence[0].Nuta[0].BeatLength, 2);
  EXPECT_TRUE(P().Sentence[0].Nuta[0].Perfect);  // it covers the whole first note
  SingBeat(2, 12);  // the second note starts here
  SingBeat(3, 15);  // another tone
  const auto& Sung = P().Sentence[0].Nuta;
  ASSERT_EQ(Sung.size(), 3u);
  EXPECT_EQ(Sung[1].BeatStart, 2);
  EXPECT_EQ(Sung[1].BeatLength, 1);
  EXPECT_FALSE(Sung[1].Perfect);
  // Grid 15 is recorded as 3: three off, beyond Easy's snap tolerance of 2.
  EXPECT_EQ(Sung[2].Tone, 3);
}

TEST_F(ScoringFixture, ABeatLeftSilentBreaksTheSungNote) {
  Open(MakeSong({{{':', 0, 4, 0}}}), 0);
  SingBeat(0, 12);
  // With nothing sung on beat 1, beat 2 opens a new sung note though the tone is the same.
  SingBeat(1, -1);
  SingBeat(2, 12);
  const auto& Sung = P().Sentence[0].Nuta;
  ASSERT_EQ(Sung.size(), 2u);
  EXPECT_EQ(Sung[1].BeatStart, 2);
}

TEST_F(ScoringFixture, ASungNoteBeyondThePlayersLinesGrowsTheList) {
  Open(MakeSong({{{':', 0, 2, 0}}, {{':', 4, 2, 0}}, {{':', 8, 2, 0}}}), 0);
  // The player starts with one line entry; singing on beat 8, in the third line, adds entries up
  // to that line.
  ASSERT_EQ(P().Sentence.size(), 1u);
  SingBeat(8, 12);
  ASSERT_EQ(P().Sentence.size(), 3u);
  EXPECT_EQ(P().Sentence[2].Nuta.size(), 1u);
}

TEST_F(ScoringFixture, FreePlayRecordsTonesWithoutPoints) {
  Open(MakeSong({{{':', 0, 4, 0}}}), 0);
  // With FreePlay set the beat is still recorded as a sung note but earns no points.
  Session->Scoring().FreePlay = true;
  SingBeat(0, 12);
  EXPECT_EQ(P().Score->ScoreTotal(), 0);
  EXPECT_EQ(P().Sentence[0].Nuta.size(), 1u);
}

TEST_F(ScoringFixture, RandomTonesStayWithinEachPlayersSpread) {
  CommandLine = std::make_unique<TCommandLine>(std::vector<std::string>{});
  CommandLine->Settings.Random = true;
  // Hard: no snapping, so the recorded tones are the random ones.
  Open(MakeSong({{{':', 0, 200, 4}}}), 2, 6);
  // A fixed seed makes the random tones repeatable, so which players miss is the same on every
  // run.
  Session->Scoring().SeedRandom(11);
  const double Spread[6] = {3, 5, 7, 3, 1, 5};
  for (int B = 0; B < 200; ++B)
    for (int Pl = 0; Pl < 6; ++Pl) {
      // Clearing the flag before each call and checking it after shows the check writes its own
      // tone into the buffer when Random is on.
      Record->Buffer[Pl]->SzczytJest = false;
      LyricsState.ActBeatD = B;
      Session->Scoring().NewNoteCheckPlayer(Session->Sing().Inputs(), Pl);
      EXPECT_TRUE(Record->Buffer[Pl]->SzczytJest);
    }
  for (int Pl = 0; Pl < 6; ++Pl) {
    bool Missed = false;
    for (const TNote& N : P(Pl).Sentence[0].Nuta) {
      // Each random tone stays within half the player's spread, rounded up, of the note tone 4.
      EXPECT_LE(std::fabs(N.Tone - 4), std::ceil(Spread[Pl] / 2)) << "player " << Pl;
      if (N.Tone != 4) Missed = true;
    }
    // Player 5's spread of 1 gives 3.5, rounded to the even 4: always a hit. The others miss now
    // and then.
    EXPECT_EQ(Missed, Pl != 4) << "player " << Pl;
  }
  // 200 beats of one note share 8000, 40 each; player index 4 hits every beat and so gets all
  // 8000.
  EXPECT_DOUBLE_EQ(P(4).Score->Score, 8000);
}

}  // namespace

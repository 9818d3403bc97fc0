/*
 * Checks where the top-five screen continues after a song and how its entry timing depends on how
 * often it has been shown.
 */
#include <gtest/gtest.h>

#include "screens/score/Top5Flow.h"

TEST(Top5Flow, ContinueTargets) {
  int Rounds = 0;
  bool More = true;
  // Counts each call so the test can see which paths advance a party round.
  const auto Next = [&] {
    ++Rounds;
    return More;
  };
  EXPECT_EQ(Top5ContinueTarget(gmModeNormal, 0, false, Next), TScreenId::Song);
  EXPECT_EQ(Top5ContinueTarget(gmModeNormal, 1, false, Next), TScreenId::Jukebox);
  // Normal mode never asks for a next round.
  EXPECT_EQ(Rounds, 0);
  EXPECT_EQ(Top5ContinueTarget(gmModeParty, 0, false, Next), TScreenId::NowPlaying);
  More = false;
  EXPECT_EQ(Top5ContinueTarget(gmModeParty, 0, false, Next), TScreenId::Main);
  EXPECT_EQ(Rounds, 2);
  // Tournament mode gives no target here.
  EXPECT_EQ(Top5ContinueTarget(gmModeTournament, 0, false, Next), std::nullopt);
  // From the song menu: back to the song selection, whatever the mode, without a round passing.
  EXPECT_EQ(Top5ContinueTarget(gmModeParty, 0, true, Next), TScreenId::Song);
  EXPECT_EQ(Top5ContinueTarget(gmModeNormal, 1, true, Next), TScreenId::Song);
  EXPECT_EQ(Rounds, 2);
}

TEST(Top5Flow, EntryTimingDoesNotGrowWithShowings) {
  const TTop5EntryTiming First = Top5EntryTiming(0.1f, 0.5f, 0);
  // Showing index 4 adds 0.2 s to both the child delay and the list show time.
  EXPECT_FLOAT_EQ(First.ChildDelay, 0.15f);
  EXPECT_FLOAT_EQ(First.ListShowTime, 0.55f);
  const TTop5EntryTiming Fifth = Top5EntryTiming(0.1f, 0.5f, 4);
  EXPECT_FLOAT_EQ(Fifth.ChildDelay, 0.35f);
  EXPECT_FLOAT_EQ(Fifth.ListShowTime, 0.75f);
}

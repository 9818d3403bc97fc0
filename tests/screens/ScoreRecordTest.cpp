#include <gtest/gtest.h>

#include "app/profiles/Profile.h"
#include "screens/score/ScoreRecord.h"
#include "sing/profiles/Scores.h"
#include "tests/app/TempDir.h"

namespace {

TEST(ScoreRecord, WritesEachSingerWithPointsIntoTheSeatedProfile) {
  TTempDir Temp("score-record");
  TProfile Profiles((Temp.Path() / "Profiles").string());
  for (const char* Name : {"Anna", "Ben", "Cleo"}) ASSERT_TRUE(Profiles.CreateProfile(Name));
  Profiles.LoadProfiles();
  TScores Store(Profiles);
  const TSongIdentity Song{"Trad", "Yankee Doodle", "cantovo"};

  // The seats are not the first profiles: singer 0 sits on Cleo, singer 1 on Anna; singer 2 got
  // no points and a seat without a profile has nowhere to go.
  const int Written = RecordResults(Store, {{2, 7500}, {0, 10000}, {1, 0}, {-1, 5000}}, Song, 3);
  EXPECT_EQ(Written, 2);

  // Read back from disk, as the top-five screen does.
  Store.ClearScoresAllProfiles();
  Store.LoadScoresAllProfiles();
  std::array<int, 5> P{}, S{};
  ASSERT_EQ(Store.GetTop5(Song.Artist, Song.Title, Song.Creator, 3, P, S), 2);
  EXPECT_EQ(P[0], 0);
  EXPECT_EQ(S[0], 10000);
  EXPECT_EQ(P[1], 2);
  EXPECT_EQ(S[1], 7500);
  // Only the level sung holds them.
  EXPECT_EQ(Store.GetTop5(Song.Artist, Song.Title, Song.Creator, 0, P, S), 0);

  // A second song keeps the first one's scores (the profile is reloaded before adding).
  RecordResults(Store, {{2, 4000}}, {"Trad", "Oh Susanna", "cantovo"}, 3);
  Store.ClearScoresAllProfiles();
  Store.LoadScoresAllProfiles();
  EXPECT_EQ(Store.GetTop5(Song.Artist, Song.Title, Song.Creator, 3, P, S), 2);
}

}  // namespace

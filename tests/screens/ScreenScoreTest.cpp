/*
 * Checks the score screen on the shipped Modern theme, with three profiles in a temporary folder
 * and ScoreHooks replaced by lambdas. The lambdas supply the singers, seats, song, difficulty,
 * score store, screen lookup and preview start. ScreenByType records each requested screen's theme
 * type and returns null, so navigation is checked through the names in Asked. Showing a normal
 * result writes scores to the store, which the tests clear and reload from disk to confirm. A
 * medley run through MedleyGame instead shows one row per song plus totals and records nothing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ScreenTestUtil.h"
#include "app/platform/KeyCodes.h"
#include "app/profiles/Profile.h"
#include "screens/score/ScreenScore.h"
#include "sing/MedleyGame.h"
#include "songs/model/Song.h"
#include "sing/profiles/Scores.h"
#include "tests/app/TempDir.h"
#include "ui/theme/Themes.h"
#include "ui/widgets/MenuText.h"

namespace {

// The score screen on the shipped theme: two singers seated on profiles 2 and 0, one of them
// without points.
class ScreenScoreTest : public testing::Test {
 protected:
  ScreenScoreTest() {
    Themes = std::make_unique<TThemes>();
    EXPECT_TRUE(Themes->LoadThemeFile(std::string(CANTOVO_DATA) + "/Themes/Modern.ini", 0));
    // Profiles are created in the order Anna, Ben, Cleo; the tests expect Cleo's record under
    // profile 2, matching the seat list below.
    for (const char* Name : {"Anna", "Ben", "Cleo"}) EXPECT_TRUE(Profiles.CreateProfile(Name));
    Profiles.LoadProfiles();
    TScoreHooks& H = ScoreHooks();
    // Starts from empty hooks so no lambda from an earlier test stays set.
    H = TScoreHooks{};
    H.Input = [] {
      TScoresInput In;
      In.Singers = 2;
      In.PlayersCount = {2};
      // Cleo's last field is the total (6000 + 1000 + 500 = 7500) and the fourth the golden score,
      // as the dump checks read them. Anna scored nothing.
      In.Scores = {{"Cleo", 6000, 1000, 500, 7500}, {"Anna", 0, 0, 0, 0}};
      return In;
    };
    H.SeatProfiles = [] { return std::vector<int>{2, 0}; };
    H.Song = [] { return TSongIdentity{"Trad", "Yankee Doodle", "cantovo"}; };
    // Difficulty 1 shows as SING_MEDIUM and is the level GetTop5 reads back.
    H.Difficulty = [] { return 1; };
    H.Store = [this] { return &Store; };
    H.ScreenByType = [this](TScreenId AId) -> TScreen* {
      Asked.push_back(ScreenThemeType(AId));
      // Returning null means no screen actually changes; only the request is kept.
      return nullptr;
    };
    H.StartPreview = [this] { ++Previews; };
  }
  ~ScreenScoreTest() override {
    // Clears the hooks first, because they capture this fixture and must not outlive it.
    ScoreHooks() = TScoreHooks{};
    Themes.reset();
  }

  TWidgetTypes Types;
  TRecordingBackend Backend;
  // Temp is declared before Profiles, and Profiles before Store, which is built on it, so each
  // exists before the next member uses it.
  TTempDir Temp{"score-screen"};
  TProfile Profiles{(Temp.Path() / "Profiles").string()};
  TScores Store{Profiles};
  std::vector<std::string> Asked;
  int Previews = 0;
};

TEST_F(ScreenScoreTest, ShowingRecordsTheSeatedSingersAndFillsTheCards) {
  TScreenScore Score(nullptr);
  Score.Show(true);
  ASSERT_NE(Score.Cards(), nullptr);
  EXPECT_EQ(Score.Cards()->Collections().size(), 2u);
  EXPECT_EQ(Score.Text[static_cast<std::size_t>(Score.FTextArtistTitle)]->TextFull(), "Trad - Yankee Doodle");
  EXPECT_NE(Score.Text[static_cast<std::size_t>(Score.FTextDifficultyLevel)]->TextFull().find("SING_MEDIUM"),
            std::string::npos);
  EXPECT_EQ(Previews, 1);

  // On disk: Cleo's 7500 at the game mode's level; Anna had no points.
  Store.ClearScoresAllProfiles();
  Store.LoadScoresAllProfiles();
  std::array<int, 5> P{}, S{};
  // Only one record is found: Anna's zero score was not stored.
  ASSERT_EQ(Store.GetTop5("Trad", "Yankee Doodle", "cantovo", 1, P, S), 1);
  EXPECT_EQ(P[0], 2);
  EXPECT_EQ(S[0], 7500);

  nlohmann::json State;
  Score.DumpState(State);
  ASSERT_EQ(State["score"]["players"].size(), 2u);
  EXPECT_EQ(State["score"]["players"][0]["name"], "Cleo");
  EXPECT_EQ(State["score"]["players"][0]["ScoreTotalI"], 7500);
  EXPECT_EQ(State["score"]["players"][0]["ScoreGoldenI"], 500);

  // The bars grow while the screen runs.
  Score.Model(1.0f);
  // One second of Model grows the first card's bar past 0.2.
  EXPECT_GT(Score.Cards()->MenuScore(0).BarPosition(), 0.2f);
}

TEST_F(ScreenScoreTest, KeysContinueToTheTopFiveAndAltF4Quits) {
  TScreenScore Score(nullptr);
  for (int Key : {Keys::Return, Keys::Escape, Keys::Backspace, Keys::KPEnter})
    EXPECT_TRUE(Score.ParseKeyboard(Key, 0, true, 0));
  EXPECT_EQ(Asked, std::vector<std::string>(4, "screentop5"));
  EXPECT_TRUE(Score.ParseKeyboard(Keys::Return, 0, false, 0));
  EXPECT_EQ(Asked.size(), 4u) << "releases do nothing";
  // Alt+F4, using modifier 0x0100, is refused so it can pass on; plain F4 is still taken.
  EXPECT_FALSE(Score.ParseKeyboard(Keys::F1 + 3, 0, true, 0x0100));
  EXPECT_TRUE(Score.ParseKeyboard(Keys::F1 + 3, 0, true, 0));
}

// After a medley: the table of its songs and the totals in place of the cards, nothing recorded
// (each song was sung in part), and Return leads back to the song selection.
TEST_F(ScreenScoreTest, AMedleyShowsEachSongAndTheTotalsAndRecordsNothing) {
  TSong A, B;
  MedleyGame().Start({{&A, {}}, {&B, {}}});
  // Each finished song gives per-singer score rows. The totals sum the last fields: 7500 + 5000 =
  // 12500 for the first singer and 100 + 0 = 100 for the second.
  MedleyGame().Finish({"Trad", "Yankee Doodle", {{6000, 1000, 500, 7500}, {100, 0, 0, 100}}});
  MedleyGame().Finish({"Trad", "Amazing Grace", {{5000, 0, 0, 5000}, {0, 0, 0, 0}}});
  TScreenScore Score(nullptr);
  Score.Show(true);
  EXPECT_EQ(Score.Cards(), nullptr);
  EXPECT_EQ(Score.Text[static_cast<std::size_t>(Score.FTextArtistTitle)]->TextFull(), "SING_MEDLEY - 2 SING_SONGS");
  std::vector<std::string> Shown;
  // Collects every visible text with content, so each expected row, label and total can be found
  // regardless of its slot.
  for (const auto& T : Score.Text)
    if (T->Visible() && !T->TextFull().empty()) Shown.push_back(T->TextFull());
  for (const char* Expected : {"1. Trad - Yankee Doodle", "2. Trad - Amazing Grace", "SING_MEDLEY_TOTAL", "12500", "100"})
    EXPECT_NE(std::find(Shown.begin(), Shown.end(), Expected), Shown.end()) << Expected;

  Store.ClearScoresAllProfiles();
  Store.LoadScoresAllProfiles();
  std::array<int, 5> P{}, S{};
  EXPECT_EQ(Store.GetTop5("Trad", "Yankee Doodle", "cantovo", 1, P, S), 0);
  EXPECT_EQ(Store.GetTop5("Trad", "Amazing Grace", "cantovo", 1, P, S), 0);

  nlohmann::json State;
  Score.DumpState(State);
  EXPECT_EQ(State["score"]["medley"]["total"], nlohmann::json({12500, 100})) << State;
  EXPECT_EQ(State["score"]["players"][0]["ScoreTotalI"], 12500);

  // Return after a medley goes to the song selection and ends the medley.
  EXPECT_TRUE(Score.ParseKeyboard(Keys::Return, 0, true, 0));
  EXPECT_EQ(Asked, std::vector<std::string>{"screensong"});
  EXPECT_FALSE(MedleyGame().Active());
  // A song after the medley is a song again: its cards, its record.
  Score.Hide(true);
  Score.Show(true);
  EXPECT_NE(Score.Cards(), nullptr);
}

}  // namespace

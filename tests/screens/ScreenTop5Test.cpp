/*
 * Tests the top-five score screen against a theme tree assembled in code and three profiles whose
 * scores are saved in a temporary folder. The fixture answers every outside query of the screen
 * through the global top-five hooks, using its own members: song, level, score store, profile
 * names, next screen, game mode and next round. Each test steers the screen by changing Level,
 * Mode or FromSongMenu, and reads the requested screens back from Asked. Content is checked
 * through DumpState and through the entry elements the screen builds from the sample node.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ScreenTestUtil.h"
#include "app/platform/KeyCodes.h"
#include "app/profiles/Profile.h"
#include "screens/score/ScreenTop5.h"
#include "sing/profiles/Scores.h"
#include "tests/app/TempDir.h"
#include "ui/widgets/MenuStatic.h"
#include "ui/widgets/MenuText.h"

namespace {

// A top-five screen built from a theme tree made here: the list, its sample entry with the four
// children, and the artist/title text; three profiles with scores on disk.
class ScreenTop5Test : public testing::Test {
 protected:
  // Runs after the Types member has registered the built-in widget types, so "top5" is added on
  // top of them and is removed again by that member's UnregisterAll when the fixture ends.
  ScreenTop5Test() {
    TElementFactory::RegisterType("top5", [] { return std::make_unique<TMenuTop5>(); });
    AddNode(*Root, "textartisttitle", "text");
    TThemeElement& List = AddNode(*Root, "TopFiveList", "top5");
    List.Data.ShowAnimationTime = 0.3f;
    TThemeElement& Sample = AddNode(List, "sample", "topfiveplayer");
    Sample.Data.Y = 10;
    // The prefix test gives "textnumber", "textname" and "textscore" the text type and
    // "staticplayerbox" the static type.
    for (const char* Child : {"staticplayerbox", "textnumber", "textname", "textscore"})
      AddNode(Sample, Child, std::string(Child).rfind("text", 0) == 0 ? "text" : "static");
    for (const char* Name : {"Anna", "Ben", "Cleo"}) EXPECT_TRUE(Profiles.CreateProfile(Name));
    Profiles.LoadProfiles();
    // Equal scores stand in profile order.
    Store.AddScore(0, "Trad", "Yankee Doodle", "cantovo", 0, 5000);
    Store.AddScore(1, "Trad", "Yankee Doodle", "cantovo", 0, 5000);
    // The 9000 under the next difficulty value is Cleo's only score there, so setting Level to 1
    // leaves a single place.
    Store.AddScore(2, "Trad", "Yankee Doodle", "cantovo", 0, 6000);
    Store.AddScore(2, "Trad", "Yankee Doodle", "cantovo", 1, 9000);
    // Saving each profile puts the scores in files, which the screen reads back through the Store
    // hook when it is shown.
    for (int P = 0; P < 3; ++P) EXPECT_TRUE(Store.SaveScoresForProfile(P));
    TTop5Hooks& H = Top5Hooks();
    // Clearing the hooks first keeps a hook set by another test, such as ProfileAvatar, from
    // carrying over into this one.
    H = TTop5Hooks{};
    H.Song = [] { return TSongIdentity{"Trad", "Yankee Doodle", "cantovo"}; };
    H.Difficulty = [this] { return Level; };
    H.Store = [this] { return &Store; };
    H.ProfileName = [this](int AProfile) { return Profiles.Profile[static_cast<std::size_t>(AProfile)].Name; };
    // Records the theme type name of each requested screen and hands back no screen, so a continue
    // can only be seen through Asked.
    H.ScreenByType = [this](TScreenId AId) -> TScreen* {
      Asked.push_back(ScreenThemeType(AId));
      return nullptr;
    };
    H.Mode = [this] { return Mode; };
    // The first call raises Rounds to 1 and returns true; the second raises it to 2 and returns
    // false, so a party game gets one more round and then ends.
    H.NextRound = [this] { return ++Rounds < 2; };
  }
  // Resetting the hooks drops the lambdas that capture this fixture before its members are
  // destroyed.
  ~ScreenTop5Test() override { Top5Hooks() = TTop5Hooks{}; }

  // Keeps only the "top5" part of the screen's dumped state, which is the list of places.
  static nlohmann::json Dump(const TScreen& AScreen) {
    nlohmann::json State;
    AScreen.DumpState(State);
    return State["top5"];
  }

  TWidgetTypes Types;
  TRecordingBackend Backend;
  TTempDir Temp{"top5-screen"};
  // Temp, Profiles and Store are declared in this order because each is built from the one before:
  // the profile folder lies in the temporary folder, and the score store reads the profiles.
  TProfile Profiles{(Temp.Path() / "Profiles").string()};
  TScores Store{Profiles};
  std::unique_ptr<TThemeElement> Root = Node("screentop5", "screentop5");
  std::vector<std::string> Asked;
  int Level = 0, Rounds = 0;
  TGameModeType Mode = gmModeNormal;
};

TEST_F(ScreenTop5Test, ListsThePlacesOfTheLevelFromDisk) {
  TScreenTop5 Top5(Root.get());
  Top5.Show(true);
  EXPECT_EQ(Dump(Top5), (nlohmann::json{{{"name", "Cleo"}, {"score", 6000}},
                                        {{"name", "Anna"}, {"score", 5000}},
                                        {{"name", "Ben"}, {"score", 5000}}}));
  TElement* List = Top5.GetElement("topfivelist");
  ASSERT_NE(List, nullptr);
  TElement* Second = List->GetElement("topfiveplayer1");
  ASSERT_NE(Second, nullptr);
  // The second entry sits at 60 while the sample sits at 10, so entries are placed below one
  // another instead of all at the sample's Y.
  EXPECT_FLOAT_EQ(Second->ElementData.Y, 60);
  EXPECT_EQ(dynamic_cast<TMenuText*>(Second->GetElement("textnumber"))->ElementData.Text, "2");
  EXPECT_EQ(dynamic_cast<TMenuText*>(Top5.GetElement("textartisttitle"))->ElementData.Text, "Trad - Yankee Doodle");
  // The list's show time grows by a step per entry, and not again on the next showing.
  const float Time = List->ElementData.ShowAnimationTime;
  // Three entries add 0.15 to the theme's 0.3, which is 0.05 per entry.
  EXPECT_NEAR(Time, 0.3f + 0.15f, 1e-5);
  Top5.Hide(true);
  Top5.Show(true);
  // The grown time is not taken as the new base, so a second showing does not add another 0.15.
  EXPECT_NEAR(List->ElementData.ShowAnimationTime, Time, 1e-5);

  // Another level: one place; a song nobody sang: none.
  Level = 1;
  Top5.Hide(true);
  Top5.Show(true);
  EXPECT_EQ(Dump(Top5).size(), 1u);
  // Only Cleo scored on level 1, and the second entry from the previous showing is gone, so the
  // list is rebuilt on each show.
  EXPECT_EQ(List->GetElement("topfiveplayer1"), nullptr);
}

TEST_F(ScreenTop5Test, AProfileWithAnAvatarShowsItInPlaceOfThePlaceNumber) {
  const auto Photo = std::make_shared<const TTextureEntry>("anna.png", "Plain", 0, false);
  // Captures Photo and Profiles by reference; both outlive the screen, and the fixture's
  // destructor clears this hook.
  Top5Hooks().ProfileAvatar = [&](int AProfile) {
    return Profiles.Profile[static_cast<std::size_t>(AProfile)].Name == "Anna" ? Photo : nullptr;
  };
  TScreenTop5 Top5(Root.get());
  Top5.Show(true);
  TElement* List = Top5.GetElement("topfivelist");
  ASSERT_NE(List, nullptr);
  // Cleo (no avatar) first, then Anna with her photo, untinted and opaque, and without a number.
  TElement* First = List->GetElement("topfiveplayer0");
  TElement* Second = List->GetElement("topfiveplayer1");
  ASSERT_TRUE(First && Second);
  auto* Box = dynamic_cast<TMenuStatic*>(Second->GetElement("staticplayerbox"));
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Box->Picture.get(), Photo.get());
  EXPECT_FLOAT_EQ(Box->ElementData.ColG, 1);
  EXPECT_FLOAT_EQ(Box->ElementDataOrig.Alpha, 1);
  EXPECT_EQ(Second->GetElement("textnumber"), nullptr);
  EXPECT_EQ(dynamic_cast<TMenuStatic*>(First->GetElement("staticplayerbox"))->Picture, nullptr);
  EXPECT_NE(First->GetElement("textnumber"), nullptr);
}

TEST_F(ScreenTop5Test, ContinueFadesOnceByTheGameMode) {
  TScreenTop5 Top5(Root.get());
  Top5.Show(true);
  Top5.ParseKeyboard(Keys::Return, 0, true, 0);
  // Once the first Return has started the fade, the second one requests nothing more.
  Top5.ParseKeyboard(Keys::Return, 0, true, 0);
  EXPECT_EQ(Asked, (std::vector<std::string>{"screensong"})) << "only one fade";
  Mode = gmModeParty;
  // Hiding and showing again lets the screen continue once more.
  Top5.Hide(true);
  Top5.Show(true);
  // In party mode NextRound returns true the first time, so Escape moves on to the now-playing
  // screen; the second Escape gets false and goes to the main screen.
  Top5.ParseKeyboard(Keys::Escape, 0, true, 0);
  Top5.Hide(true);
  Top5.Show(true);
  Top5.ParseKeyboard(Keys::Escape, 0, true, 0);
  EXPECT_EQ(Asked, (std::vector<std::string>{"screensong", "screennowplaying", "screenmain"}));
  // Opened from the song menu: back to the song selection, no round passes.
  Top5.FromSongMenu = true;
  Top5.Hide(true);
  Top5.Show(true);
  Top5.ParseKeyboard(Keys::KPEnter, 0, true, 0);
  EXPECT_EQ(Asked.back(), "screensong");
  EXPECT_EQ(Rounds, 2);
  EXPECT_FALSE(Top5.ParseKeyboard(Keys::F1 + 3, 0, true, 0x0100));
}

}  // namespace

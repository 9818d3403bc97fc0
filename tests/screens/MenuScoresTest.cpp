/*
 * Tests TMenuScores, which builds one score card per singer from a list of theme templates and
 * fills each card's texts, hues and avatar from a TScoresInput. ModelBars then grows the cards'
 * bars over time and reports each growth step through a callback. The helpers build a theme of N
 * templates, each with six statics and eleven texts, and an input with four fixed score lines, an
 * identity Translate and a Hue that tells one name apart. The tests cover two singers, avatars,
 * two screens, four singers and a theme with too few templates.
 */
#include <gtest/gtest.h>

#include "ScreenTestUtil.h"
#include "screens/score/MenuScores.h"
#include "ui/widgets/MenuStatic.h"
#include "ui/widgets/MenuText.h"

namespace {

// A template with the six statics and eleven texts of a card.
TThemeCollection Template(const std::string& AName) {
  TThemeCollection C;
  for (int I = 0; I < 6; ++I) {
    TThemeStatic S;
    S.Name = AName + std::to_string(I);
    S.Tex = "Card" + std::to_string(I);
    S.Y = 100;
    // Static 2 is 200 high, static 3 is 20 high and the rest are 10.
    S.H = I == 2 ? 200 : I == 3 ? 20 : 10;
    C.Static.push_back(S);
  }
  C.Text.resize(11);
  for (TThemeText& T : C.Text) T.Size = 20;
  return C;
}

TThemeCollections ScoresTheme(int ATemplates) {
  TThemeCollections T;
  for (int I = 0; I < ATemplates; ++I) T.Collections.push_back(Template("t" + std::to_string(I)));
  return T;
}

TScoresInput Input(int ASingers) {
  TScoresInput In;
  In.Singers = ASingers;
  In.PlayersCount = {ASingers};
  In.Scores = {
      {"Anna", 6000, 1000, 500, 7500}, {"Ben", 8000, 1000, 1000, 10000}, {"Cleo", 100, 0, 0, 100}, {"Dan", 0, 0, 0, 0}};
  In.Translate = [](const std::string& AKey) { return AKey; };
  // Only "P2Dark" gives 0.5. A card hue of 0.5 therefore shows that the card asked for that name.
  In.Hue = [](const std::string& AName) { return AName == "P2Dark" ? 0.5f : 0.25f; };
  return In;
}

TEST(MenuScores, TwoSingersCardsTextsHuesAndBars) {
  TRecordingBackend Backend;
  TMenuScores Scores(ScoresTheme(5));
  Scores.Initialize(Input(2));
  ASSERT_EQ(Scores.Collections().size(), 2u);
  const TMenuCollection& Second = *Scores.Collections()[1];
  EXPECT_FLOAT_EQ(Second.FThemeCollection.X, 387);
  // "t20" is static 0 of template 2, so the second of two cards is built from the third template.
  EXPECT_EQ(Second.Static[0]->FThemeStatic.Name, "t20") << "the right card's template";
  // Static 4's texture name gains the suffix "2", while static 1 keeps its template texture
  // unchanged.
  EXPECT_EQ(Second.Static[4]->FThemeStatic.Tex, "Card42");
  EXPECT_EQ(Second.Static[1]->FThemeStatic.Tex, "Card1") << "the avatar keeps its texture";
  EXPECT_FLOAT_EQ(Second.Static[4]->FThemeStatic.Hue, 0.5f);
  EXPECT_EQ(Second.Text[0]->TextFull(), "Ben");
  EXPECT_EQ(Second.Text[1]->TextFull(), "SING_RATING_CANTOVO");
  EXPECT_EQ(Second.Text[5]->TextFull(), "10000");
  EXPECT_EQ(Second.Text[10]->TextFull(), "P2");
  // The targets 0.75 and 1.0 match 7500 and 10000 measured against 10000.
  EXPECT_FLOAT_EQ(Scores.MenuScore(0).BarTarget(), 0.75f);
  EXPECT_FLOAT_EQ(Scores.MenuScore(1).BarTarget(), 1.0f);

  // The full bar is reached after about 3.3 seconds, with a burst for each step it grew.
  std::vector<int> Bursts(2, 0);
  // 80 steps of 0.05 s cover 4 s, which is past the 3.35 s the fuller bar needs. The callback runs
  // once for each step in which a singer's bar grew.
  for (int I = 0; I < 80; ++I)
    Scores.ModelBars(0.05f, 0, [&](int AScreen, int ASinger, const TRecS& ABand) {
      EXPECT_EQ(AScreen, 0);
      EXPECT_GE(ABand.Bottom, ABand.Top);
      ++Bursts[ASinger];
    });
  EXPECT_FLOAT_EQ(Scores.MenuScore(0).BarPosition(), 0.75f);
  EXPECT_FLOAT_EQ(Scores.MenuScore(1).BarPosition(), 1.0f);
  // 0.015 per step of 0.05 s: 0.75 after 51 steps, the full bar after 67 (3.35 s).
  EXPECT_EQ(Bursts, (std::vector<int>{51, 67}));
}

TEST(MenuScores, ASeatedProfilesAvatarReplacesTheCardsPictureAndLabel) {
  TRecordingBackend Backend;
  TMenuScores Scores(ScoresTheme(5));
  TScoresInput In = Input(2);
  const auto Photo = std::make_shared<const TTextureEntry>("ben.png", "Plain", 0, false);
  // Avatars are listed by singer. The null first entry leaves card 0 with its own picture and
  // label.
  In.Avatars = {nullptr, Photo};
  Scores.Initialize(In);
  ASSERT_EQ(Scores.Collections().size(), 2u);
  const TMenuCollection& First = *Scores.Collections()[0];
  const TMenuCollection& Second = *Scores.Collections()[1];
  EXPECT_EQ(Scores.CardAvatar(0), nullptr);
  EXPECT_TRUE(First.Static[1]->FThemeStatic.Visible);
  EXPECT_TRUE(First.Text[10]->FThemeText.Visible) << "the \"P1\" label goes with the card's own picture";
  EXPECT_EQ(Scores.CardAvatar(1), Photo.get());
  EXPECT_TRUE(Second.Static[1]->FThemeStatic.Visible);
  // When an avatar takes the picture's place, the card's "P2" label is hidden.
  EXPECT_FALSE(Second.Text[10]->FThemeText.Visible);
  EXPECT_FLOAT_EQ(Second.Static[1]->FDrawObject.ColR, 1);
  // The next showing without avatars gives the card its own picture back.
  Scores.Initialize(Input(2));
  EXPECT_EQ(Scores.CardAvatar(1), nullptr);
  EXPECT_TRUE(Scores.Collections()[1]->Text[10]->FThemeText.Visible);
  // A singer index beyond the cards gives a null avatar.
  EXPECT_EQ(Scores.CardAvatar(7), nullptr);
}

TEST(MenuScores, ALoneSingerOnTwoScreensBurstsOnBoth) {
  TRecordingBackend Backend;
  TMenuScores Scores(ScoresTheme(5));
  TScoresInput In = Input(1);
  // One singer is shown on both of two screens, with one player per screen.
  In.TotalScreens = 2;
  In.PlayersCount = {1, 1};
  Scores.Initialize(In);
  std::vector<int> Screens;
  Scores.ModelBars(0.05f, 0, [&](int AScreen, int, const TRecS&) { Screens.push_back(AScreen); });
  EXPECT_EQ(Screens, (std::vector<int>{0, 1}));
  Screens.clear();
  // Only modelling while screen 0 is drawn grows the bars, so a call for screen 1 adds no bursts.
  Scores.ModelBars(0.05f, 1, [&](int AScreen, int, const TRecS&) { Screens.push_back(AScreen); });
  EXPECT_TRUE(Screens.empty()) << "the bars grow while the first screen is drawn";
}

TEST(MenuScores, FourSingersKeepTheirBarsStill) {
  TRecordingBackend Backend;
  TMenuScores Scores(ScoresTheme(5));
  Scores.Initialize(Input(4));
  ASSERT_EQ(Scores.Collections().size(), 4u);
  // With four singers the fourth card sits at (450, 340).
  EXPECT_FLOAT_EQ(Scores.Collections()[3]->FThemeCollection.X, 450);
  EXPECT_FLOAT_EQ(Scores.Collections()[3]->FThemeCollection.Y, 340);
  Scores.ModelBars(1.0f, 0, nullptr);
  // Even after a whole second, the bar has not left its starting value below zero.
  EXPECT_LT(Scores.MenuScore(0).BarPosition(), 0) << "three or more cards: no animation";
}

TEST(MenuScores, MissingTemplatesLeaveTheirSingersWithoutACard) {
  TRecordingBackend Backend;
  // With only two templates, the second singer's card cannot be built.
  TMenuScores Scores(ScoresTheme(2));  // no template 2: the right card of two is missing
  Scores.Initialize(Input(2));
  ASSERT_EQ(Scores.Collections().size(), 1u);
  // Singer 1 maps to -1, meaning no card. ModelBars and ViewScreen must still run and leave card 0
  // visible.
  EXPECT_EQ(Scores.CardOfSinger(), (std::vector<int>{0, -1}));
  Scores.ModelBars(0.05f, 0, nullptr);
  Scores.ViewScreen(0);
  EXPECT_TRUE(Scores.Collections()[0]->FThemeCollection.Visible);
}

}  // namespace

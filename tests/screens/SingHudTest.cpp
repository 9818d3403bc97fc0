// The sing HUD: score texts, rating texts and colours, where boxes and popups go, the popups'
// life, the oscilloscope's points, and the data element on a theme and the players.
#include <gtest/gtest.h>

#include <array>

#include "app/Options.h"
#include "screens/sing/NotesGeometry.h"
#include "screens/sing/SingData.h"
#include "screens/sing/SingHud.h"
#include "sing/Players.h"
#include "sing/SingBeat.h"
#include "tests/sing/SingTestSong.h"
#include "tests/ui/WidgetTestUtil.h"
#include "ui/display/Display.h"

namespace {

using singtest::MakeSong;
using singtest::TTestNote;

// When the second argument is false, the text is zero-padded to five digits (360 gives 00360).
// When it is true, there is no padding and thousands are grouped with dots, so 999 stays 999 and
// 1234567 becomes 1.234.567.
TEST(SingHud, ScoreTexts) {
  for (auto [Score, Dynamic, Text] : {std::tuple{360, false, "00360"},
                                      {0, false, "00000"},
                                      {10000, false, "10000"},
                                      {1234567, true, "1.234.567"},
                                      {999, true, "999"},
                                      {8000000, true, "8.000.000"},
                                      {1000, true, "1.000"},
                                      {10000000, true, "10.000.000"}})
    EXPECT_EQ(ScoreText(Score, Dynamic), Text) << Score;
}

// Across stages 0..8, red falls by 0.125 and green rises by 0.1 per stage; stage 3 gives R 1 -
// 0.375 = 0.625 and G 0.3. Stages 3 and 4 share one key. Stage 9 has an empty key but keeps stage
// 8's colour, and -2 is treated like stage 0.
TEST(SingHud, RatingTextsAndColours) {
  struct TCase {
    int Stage;
    const char* Key;
    float R, G;
  };
  for (const TCase& C : {TCase{0, "POPUP_AWFUL", 1, 0}, TCase{1, "POPUP_POOR", 0.875f, 0.1f},
                         TCase{2, "POPUP_BAD", 0.75f, 0.2f}, TCase{3, "POPUP_NOTBAD", 0.625f, 0.3f},
                         TCase{4, "POPUP_NOTBAD", 0.5f, 0.4f}, TCase{5, "POPUP_GOOD", 0.375f, 0.5f},
                         TCase{6, "POPUP_GREAT", 0.25f, 0.6f}, TCase{7, "POPUP_AWESOME", 0.125f, 0.7f},
                         TCase{8, "POPUP_PERFECT", 0, 0.8f}, TCase{9, "", 0, 0.8f}, TCase{-2, "POPUP_AWFUL", 1, 0}}) {
    EXPECT_EQ(LineBonusKey(C.Stage), C.Key) << C.Stage;
    const TRGBA Color = LineBonusColor(C.Stage);
    EXPECT_FLOAT_EQ(Color.R, C.R) << C.Stage;
    EXPECT_FLOAT_EQ(Color.G, C.G) << C.Stage;
    EXPECT_FLOAT_EQ(Color.B, 0);
    // Every stage in the table has zero blue and the same 0.92 alpha, so only red and green vary.
    EXPECT_FLOAT_EQ(Color.A, 0.92f);
  }
}

TEST(SingHud, BoxesSitByTheirLanes) {
  // Three singers on one screen: a row at Y 61.
  for (int F = 0; F < 3; ++F) {
    // With three singers on one screen, the boxes sit in one row, 290 apart, starting at X 57:
    // singer 2 lands at 57 + 580 = 637.
    const TPoint2 P = DataBoxPosition(CreateNotesFrame(F, -1, 1, 3, dEasy, 1), F);
    EXPECT_FLOAT_EQ(P.X, 57 + 290 * F);
    EXPECT_FLOAT_EQ(P.Y, 61);
  }
  // Five and six: 120 above each lane; one and four: 160 above.
  for (int Singers : {5, 6})
    for (int F = 0; F < Singers; ++F) {
      // For five and six singers, each box is 17 right of its lane's X and 120 above its lane's Y,
      // for every lane.
      const TNotesFrame Frame = CreateNotesFrame(F, -1, 1, Singers, dEasy, 1);
      EXPECT_FLOAT_EQ(DataBoxPosition(Frame, F).Y, Frame.Y - 120);
      EXPECT_FLOAT_EQ(DataBoxPosition(Frame, F).X, Frame.X + 17);
    }
  // With four singers, lane 3's base line is at 450, so its box sits at 450 - 160 = 290, the same
  // height as the single singer's box.
  EXPECT_FLOAT_EQ(DataBoxPosition(CreateNotesFrame(3, -1, 1, 4, dEasy, 1), 3).Y, 450 - 160);
  EXPECT_FLOAT_EQ(DataBoxPosition(CreateNotesFrame(0, -1, 1, 1, dEasy, 1), 0).Y, 450 - 160);
}

TEST(SingHud, InnerLayoutByType) {
  struct TCase {
    int Type;
    bool Dynamic;
    float BgX, BgW, BgH, AvatarY, TextX, TextY, Size, LabelY, Change;
  };
  for (const TCase& C :
       {TCase{0, false, 693, 50, 40, 2, 692, 4, 11, 10, 0}, TCase{1, false, 303, 50, 40, 2, 302, 4, 11, 10, 0},
        TCase{2, false, 303, 91, 17, 2, 302, 3, 10, 10, 0}, TCase{3, false, 73, 91, 17, 0, 72, 3, 10, 8, 0},
        TCase{3, true, 80, 140, 17, 0, 79, 3, 10, 8, -1}, TCase{0, true, 693, 140, 40, 2, 692, 4, 11, 10, -1}}) {
    // The last four arguments are the same in every case, so only the type and the dynamic flag
    // change the layout. Types 0 and 1 differ only in background X. Type 2 gives a flatter, wider
    // background. Type 3 moves the avatar to 0 and the label to 8. Dynamic widens the background
    // to 140 and sets the text size change to -1. In every case, the text X is one left of the
    // background X.
    const TDataBoxLayout L = DataBoxLayout(C.Type, C.Dynamic, 50, 40, 100, 20);
    EXPECT_FLOAT_EQ(L.ScoreBgX, C.BgX) << C.Type;
    EXPECT_FLOAT_EQ(L.ScoreBgW, C.BgW) << C.Type;
    EXPECT_FLOAT_EQ(L.ScoreBgH, C.BgH) << C.Type;
    EXPECT_FLOAT_EQ(L.AvatarY, C.AvatarY);
    EXPECT_FLOAT_EQ(L.ScoreTextX, C.TextX);
    EXPECT_FLOAT_EQ(L.ScoreTextY, C.TextY);
    EXPECT_FLOAT_EQ(L.ScoreTextSize, C.Size);
    EXPECT_FLOAT_EQ(L.LabelY, C.LabelY);
    EXPECT_FLOAT_EQ(L.TextSizeChange, C.Change);
  }
}

TEST(SingHud, PopupsAndAvatars) {
  // For a single singer, the popup starts at Y 368 and rises 45 to 323 without moving sideways.
  const TPopupPlace P = PopupPlace(CreateNotesFrame(0, -1, 1, 1, dEasy, 1));
  EXPECT_FLOAT_EQ(P.StartX, 670);
  EXPECT_FLOAT_EQ(P.TargetX, 670);
  EXPECT_FLOAT_EQ(P.StartY, 368);
  EXPECT_FLOAT_EQ(P.TargetY, 323);
  const TRect4 A = AvatarRect({10, 20, 60, 50});
  EXPECT_FLOAT_EQ(A.X, 20);
  EXPECT_FLOAT_EQ(A.Y, 23);
  EXPECT_FLOAT_EQ(A.W, 40);
}

// Model is stepped in 0.01 s until the popup hides; the 1000-step cap stops the loop if it never
// hides. It lives about 138 steps, or 1.38 s. It rises 41.4, which is 30 a second, so it stops
// short of its 45 target.
TEST(SingHud, PopupLivesAndRises) {
  TMenuLineBonus B;
  B.StartY = B.PosY = 368;
  B.TargetY = 323;
  B.StartX = B.TargetX = B.PosX = 670;
  B.Color = LineBonusColor(8);
  B.Visible = true;
  int Frames = 0;
  while (B.Visible && Frames < 1000) {
    B.Model(0.01f);
    ++Frames;
  }
  EXPECT_NEAR(Frames, 138, 1);
  EXPECT_NEAR(368 - B.PosY, 41.4f, 0.5f);
  EXPECT_FLOAT_EQ(B.PosX, 670);

  TMenuLineBonus Show;
  Show.PosX = 100, Show.PosY = 200;
  Show.Color = TRGBA{1, 0, 0, 0.25f};
  // With a text width of 120, the box's left edge moves 32 left of PosX while its right stays at
  // 200. The text is centred at (68 + 200) / 2 = 134. A 50-wide text leaves the left edge at PosX.
  const auto Look = Show.Look(120);  // 32 wider than the box's text room
  ASSERT_TRUE(Look.Visible);
  EXPECT_FLOAT_EQ(Look.Box.X1, 68);
  EXPECT_FLOAT_EQ(Look.Box.X2, 200);
  EXPECT_FLOAT_EQ(Look.Box.Y2, 250);
  EXPECT_FLOAT_EQ(Look.Box.Alpha[0], 0.5f);
  EXPECT_FLOAT_EQ(Look.Box.U0, 0.03125f);
  EXPECT_FLOAT_EQ(Look.TextX, 134);
  EXPECT_FLOAT_EQ(Look.TextY, 212);
  EXPECT_FLOAT_EQ(Show.Look(50).Box.X1, 100);
}

TEST(SingHud, OscilloscopePoints) {
  std::array<std::int16_t, 4096> Samples{};
  Samples[0] = 16384;
  Samples[4095] = -20000;
  // The boost factor doubles per step (1 at 0 up to 8 at 3), so step 1 doubles the samples. This
  // gives 16384 → 32768 and -20000 → -40000, both then clamped to 16 bits. Zero maps to the middle
  // line, Y 70. The 4096 points spread from X 100 to 215.
  const auto P = OscilloscopePoints(Samples, 100, 50, MicBoostFactor(1));
  ASSERT_EQ(P.size(), 4096u);
  EXPECT_FLOAT_EQ(P[0].X, 100);
  EXPECT_NEAR(P[0].Y, 50, 1e-3);  // 32768 clamped to 32767: 70 - 40 * 32767 / 65536
  EXPECT_NEAR(P[4095].X, 215, 1e-3);
  EXPECT_FLOAT_EQ(P[4095].Y, 90);  // -40000 clamped to -32768
  EXPECT_FLOAT_EQ(P[1].Y, 70);
  EXPECT_EQ(MicBoostFactor(0), 1);
  EXPECT_EQ(MicBoostFactor(3), 8);
}

// Each collection has a score background and an avatar picture, plus a score text and a label
// text. With AShort, the second collection keeps only its background and no texts, so lookups by
// index must tolerate shorter collections.
TThemeCollections HudTheme(int ACount, bool AShort = false) {
  TThemeCollections T;
  for (int I = 0; I < ACount; ++I) {
    TThemeCollection C;
    TThemeStatic Bg, Avatar;
    Bg.Tex = "ScoreBG", Avatar.Tex = "Avatar";
    Bg.W = 100, Bg.H = 30, Bg.Y = 5;
    Avatar.X = 0, Avatar.Y = 2, Avatar.W = 50, Avatar.H = 50;
    C.Static = {Bg, Avatar};
    TThemeText Score, Label;
    Label.Text = "P" + std::to_string(I + 1);
    Label.Size = 9;
    C.Text = {Score, Label};
    if (AShort && I == 1) C.Static.resize(1), C.Text.clear();
    T.Collections.push_back(C);
  }
  return T;
}

class SingDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Song = MakeSong({{{':', 0, 4, 0, "a"}}, {{':', 10, 4, 0, "b"}}});
    CurrentSong = Song.get();
    Players = std::make_unique<TPlayers>();
    Players->SetCount(3);
    for (int I = 0; I < 3; ++I) {
      Players->Player[static_cast<std::size_t>(I)]->Sentence.resize(2);
      Players->Player[static_cast<std::size_t>(I)]->Score->Score = 100.0 * (I + 1);
    }
    Players->Player[0]->Sentence[1].LineBonusStage = 8;
    Players->Player[1]->Sentence[1].LineBonusStage = 0;
    Players->Player[2]->Sentence[1].LineBonusStage = 9;  // beyond the table: keeps its text
  }
  // These globals outlive the test. They are cleared so that later tests see no song, players or
  // display.
  void TearDown() override {
    CurrentSong = nullptr;
    Players.reset();
    Display.reset();
  }
  // The at() calls throw on a missing index, so a short collection fails the test instead of
  // reading past the end.
  static const TMenuText& TextOf(const TMenuSingData& AData, int APlayer, std::size_t AText) {
    return *AData.Collection(APlayer)->Text.at(AText);
  }
  static const TDrawObject& StaticOf(const TMenuSingData& AData, int APlayer, std::size_t AStatic) {
    return AData.Collection(APlayer)->Static.at(AStatic)->FDrawObject;
  }
  std::unique_ptr<TSong> Song;
  TRecordingBackend Backend;
};

TEST_F(SingDataTest, RatesEachSingerOnItsLine) {
  TMenuSingData Data(HudTheme(6));
  Data.Translate = [](const std::string& AKey) { return "t:" + AKey; };
  Data.Initialize(1, 3, dEasy);
  Data.LineBonus(2)->Text = "before";
  Data.StartLineBonus(1);
  EXPECT_EQ(Data.LineBonus(0)->Text, "t:POPUP_PERFECT");
  EXPECT_FLOAT_EQ(Data.LineBonus(0)->Color.G, 0.8f);
  EXPECT_EQ(Data.LineBonus(1)->Text, "t:POPUP_AWFUL");
  EXPECT_FLOAT_EQ(Data.LineBonus(1)->Color.R, 1);
  EXPECT_EQ(Data.LineBonus(2)->Text, "before");
  EXPECT_TRUE(Data.LineBonus(0)->Visible);
  // Three singers: lanes at 200, 330, 460, popups 82 above.
  EXPECT_FLOAT_EQ(Data.LineBonus(1)->PosY, 330 - 82);
  for (int I = 0; I < 3; ++I)
    EXPECT_DOUBLE_EQ(Players->Player[static_cast<std::size_t>(I)]->ScoreLast, 100.0 * (I + 1));
  // Only the first monitor moves them, and only while the first shows.
  Display = std::make_unique<TDisplay>();
  Display->ScreenCur = 1;
  // The popups advance only while the current screen is 0. Half a second at 30 a second lifts
  // popup 1 by 15.
  Data.Model(0.5f);
  EXPECT_FLOAT_EQ(Data.LineBonus(1)->PosY, 330 - 82);
  Display->ScreenCur = 0;
  Data.Model(0.5f);
  EXPECT_FLOAT_EQ(Data.LineBonus(1)->PosY, 330 - 82 - 15);
}

TEST_F(SingDataTest, LineWithoutValueIsNotRated) {
  // RefreshExtData is needed after changing the note's type so the line's data reflects it. A line
  // whose only note has type "F" gives no popup and leaves ScoreLast at 0.
  Song->Part->Sentences[1].Notes[0].TypeChar = "F";
  Song->Part->Sentences[1].RefreshExtData();
  TMenuSingData Data(HudTheme(6));
  Data.Translate = [](const std::string& AKey) { return AKey; };
  Data.Initialize(1, 3, dEasy);
  Data.StartLineBonus(1);
  EXPECT_FALSE(Data.LineBonus(0)->Visible);
  EXPECT_DOUBLE_EQ(Players->Player[0]->ScoreLast, 0);
}

TEST_F(SingDataTest, ArrangesTheBoxesOfTheScreensLanes) {
  TMenuSingData Data(HudTheme(6));
  Data.Initialize(1, 3, dDynamic);
  Data.Arrange(0);
  Data.SetScoreAllPlayers();
  for (int I = 0; I < 3; ++I) {
    const TThemeCollection& B = Data.Collection(I)->FThemeCollection;
    EXPECT_TRUE(B.Visible);
    EXPECT_FLOAT_EQ(B.X, 57 + 290 * I);
    // X 80 and W 140 equal the type 3 dynamic layout case above. Its text size change of -1 turns
    // the theme's sizes 10 and 9 into the checked 9 and 8.
    EXPECT_FLOAT_EQ(StaticOf(Data, I, 0).X, 80);
    EXPECT_FLOAT_EQ(StaticOf(Data, I, 0).W, 140);
    EXPECT_FLOAT_EQ(TextOf(Data, I, 0).FThemeText.Size, 9);
    EXPECT_FLOAT_EQ(TextOf(Data, I, 1).FThemeText.Size, 8);
    EXPECT_TRUE(TextOf(Data, I, 1).Visible());  // no avatar: the label shows
  }
  // Only three singers exist, so the fourth box of the six-collection theme stays hidden.
  EXPECT_FALSE(Data.Collection(3)->FThemeCollection.Visible);
  EXPECT_EQ(TextOf(Data, 1, 0).TextFull(), std::to_string(Players->Player[1]->Score->ScoreTotalI()));
}

TEST_F(SingDataTest, ViewDrawsTheBoxesOfTheMonitorBeingDrawn) {
  Options = std::make_unique<TOptions>();  // oscilloscope off
  Display = std::make_unique<TDisplay>(1);
  TMenuSingData Data(HudTheme(6));
  Data.Initialize(2, 3, dEasy);
  // Two monitors, three singers: P1 and P2 on the first, P3 alone on the second, in lanes at
  // X 20 (boxes 17 further right) and Y 270 / 450 (boxes 160 above).
  for (auto [Monitor, Shown, Y] : {std::tuple{0, std::vector<int>{0, 1}, 110.0f}, {1, std::vector<int>{2}, 290.0f}}) {
    Display->ScreenCur = Monitor;
    Backend.Drawn.clear();
    Backend.Printed.clear();
    Data.View(0, 0);
    std::vector<std::string> Scores;
    for (const auto& P : Backend.Printed)
      if (P.Shader == "embossalpha" && P.Text.size() == 5) Scores.push_back(P.Text);
    ASSERT_EQ(Scores.size(), Shown.size()) << Monitor;
    for (std::size_t I = 0; I < Shown.size(); ++I) EXPECT_EQ(Scores[I], "00" + std::to_string(100 * (Shown[I] + 1)));
    // The first box's score background and avatar, at the box's place.
    ASSERT_GE(Backend.Drawn.size(), 2u);
    EXPECT_EQ(Backend.Drawn[0].Object.Name, "ScoreBG.png");
    EXPECT_FLOAT_EQ(Backend.Drawn[0].X, 37);
    EXPECT_FLOAT_EQ(Backend.Drawn[0].Y, Y);
    // The background's own X is the type 0 value 693 from the layout table. Each shown box draws
    // exactly two pictures, background then avatar.
    EXPECT_FLOAT_EQ(Backend.Drawn[0].Object.X, 693);
    EXPECT_EQ(Backend.Drawn[1].Object.Name, "Avatar.png");
    EXPECT_EQ(Backend.Drawn.size(), 2 * Shown.size());
  }
  Options.reset();
}

TEST_F(SingDataTest, PictureWithoutTextureIsHiddenNotFatal) {
  // The backend reports the avatar texture as missing, so only the score background is drawn.
  Backend.Missing = {"Avatar"};
  TMenuSingData Data(HudTheme(2));
  Data.Initialize(1, 1, dEasy);
  Data.View(0, 0);
  ASSERT_EQ(Backend.Drawn.size(), 1u);
  EXPECT_EQ(Backend.Drawn[0].Object.Name, "ScoreBG.png");
  // The avatar entry stays in the collection, so StaticOf index 1 still names the avatar.
  EXPECT_EQ(Data.Collection(0)->Static.size(), 2u);  // the avatar keeps its index
}

TEST_F(SingDataTest, ShortThemesAreSkippedNotRead) {
  // Three singers share a theme of two collections, and the second lacks texts and its avatar. The
  // count stays at two, and Arrange, SetScoreAllPlayers and View must not index into the missing
  // parts.
  TMenuSingData Data(HudTheme(2, true));  // two collections, the second without its pictures and texts
  Data.Initialize(1, 3, dEasy);
  Data.Arrange(0);
  Data.SetScoreAllPlayers();
  ASSERT_EQ(Data.CollectionCount(), 2u);
  EXPECT_TRUE(Data.Collection(1)->FThemeCollection.Visible);
  EXPECT_EQ(TextOf(Data, 0, 0).TextFull(), "00100");
  Data.View(0, 0);  // draws the first box whole and what the second has
}

}  // namespace

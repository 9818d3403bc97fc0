// The note lanes element: one theme collection per player placed at the player's lane with its
// eight lane lines, shown and drawn for the monitor being drawn.
#include <gtest/gtest.h>

#include "screens/sing/SingDraw.h"
#include "screens/sing/SingNotes.h"
#include "sing/SingBeat.h"
#include "tests/ui/WidgetTestUtil.h"
#include "ui/display/Display.h"

namespace {

TThemeCollections NotesTheme(int ACount) {
  TThemeCollections T;
  for (int I = 0; I < ACount; ++I) {
    TThemeCollection C;
    TThemeStatic Frame;
    Frame.Tex = "LaneFrame";
    Frame.X = -5, Frame.W = 10, Frame.H = 10;
    C.Static = {Frame};
    TThemeText Name;
    Name.Text = "P" + std::to_string(I + 1);
    Name.Size = 8;
    C.Text = {Name};
    T.Collections.push_back(C);
  }
  return T;
}

class SingNotesTest : public ::testing::Test {
 protected:
  void TearDown() override { Display.reset(); }
  std::vector<TRecordingBackend::TDraw> Lines() const {
    std::vector<TRecordingBackend::TDraw> Out;
    for (const auto& D : Backend.Drawn)
      if (D.Object.Name == "SingLine.png") Out.push_back(D);
    return Out;
  }
  TRecordingBackend Backend;
};

TEST(SingNotes, LaneLinesTwoSemitonesApart) {
  TNotesFrame F;
  F.Width = 370, F.Spacing = 15;
  const auto L = LaneLineStatics(F);
  ASSERT_EQ(L.size(), 8u);
  for (std::size_t I = 0; I < L.size(); ++I) {
    EXPECT_FLOAT_EQ(L[I].Y, -(static_cast<float>(I) - 1) * 15 - 1) << I;
    EXPECT_FLOAT_EQ(L[I].X, 0);
    EXPECT_FLOAT_EQ(L[I].W, 370);
    EXPECT_FLOAT_EQ(L[I].H, 2);
    EXPECT_FLOAT_EQ(L[I].Z, -0.5f);
    EXPECT_FLOAT_EQ(L[I].Alpha, 0.8f);
    EXPECT_FLOAT_EQ(L[I].ColG, 0.75f);
    EXPECT_EQ(L[I].TexType, "plain");
  }
}

TEST_F(SingNotesTest, OneMonitorDrawsEveryLaneWithItsCollection) {
  TMenuSingNotes Notes(NotesTheme(6));
  Notes.Initialize(1, 4, dEasy);
  // Initialising again (the next song) does not add the lines twice.
  Notes.Initialize(1, 4, dEasy);
  Notes.View(0, 0);
  // Four singers: two columns of two lanes, 370 wide, the right one at X 410.
  const float LaneX[] = {20, 20, 410, 410}, LaneY[] = {270, 450, 270, 450};
  for (int P = 0; P < 6; ++P) EXPECT_EQ(Notes.CollectionVisible(P), P < 4) << P;
  const auto L = Lines();
  ASSERT_EQ(L.size(), 4u * 8);
  for (int P = 0; P < 4; ++P) {
    EXPECT_EQ(Notes.Collection(P)->Static.size(), 9u);
    const auto& First = L[static_cast<std::size_t>(P) * 8];
    EXPECT_FLOAT_EQ(First.X, LaneX[P]) << P;
    EXPECT_FLOAT_EQ(First.Y, LaneY[P]) << P;
    EXPECT_FLOAT_EQ(First.Object.Y, 19);  // one line below the base line
    EXPECT_FLOAT_EQ(First.Object.W, 370);
    EXPECT_FLOAT_EQ(First.Object.ColR, 0.75f);
    EXPECT_FLOAT_EQ(L[static_cast<std::size_t>(P) * 8 + 7].Object.Y, -121);
  }
  // The theme's own pictures and texts are drawn at the lanes too.
  int Frames = 0;
  for (const auto& D : Backend.Drawn) Frames += D.Object.Name == "LaneFrame.png";
  EXPECT_EQ(Frames, 4);
  int Names = 0;
  for (const auto& P : Backend.Printed) Names += P.Shader == "embossalpha" && P.Text[0] == 'P';
  EXPECT_EQ(Names, 4);
}

TEST_F(SingNotesTest, TwoMonitorsShowTheirOwnLanes) {
  Display = std::make_unique<TDisplay>(1);
  TMenuSingNotes Notes(NotesTheme(6));
  Notes.Initialize(2, 3, dHard);
  // Three singers on two monitors: P1 and P2 on the first, P3 alone on the second.
  for (auto [Monitor, Shown, Y] : {std::tuple{0, 2, 270.0f}, {1, 1, 450.0f}}) {
    Display->ScreenCur = Monitor;
    Backend.Drawn.clear();
    Notes.View(0, 0);
    const auto L = Lines();
    ASSERT_EQ(L.size(), static_cast<std::size_t>(Shown) * 8) << Monitor;
    EXPECT_FLOAT_EQ(L[0].Y, Y) << Monitor;
    EXPECT_FLOAT_EQ(L[0].Object.W, 760);
    EXPECT_EQ(Notes.CollectionVisible(2), Monitor == 1);
    EXPECT_EQ(Notes.CollectionVisible(0), Monitor == 0);
  }
}

TEST_F(SingNotesTest, MissingPicturesAndShortThemesAreNotFatal) {
  Backend.Missing = {"SingLine"};
  TMenuSingNotes Notes(NotesTheme(2));  // fewer collections than singers
  Notes.Initialize(1, 3, dEasy);
  Notes.View(0, 0);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(Backend.Drawn.size(), 2u);  // the two collections' own pictures
  EXPECT_EQ(Notes.Collection(2), nullptr);
  EXPECT_EQ(Notes.Frames(0).size(), 3u);  // the third lane is still there, without a collection
}

TEST_F(SingNotesTest, LanesFollowTheDisplaysShift) {
  TSingDraw Draw;
  EXPECT_FLOAT_EQ(Draw.State().ScreenX, 0);  // no display
  Display = std::make_unique<TDisplay>();
  Display->ScreenX = 3;
  EXPECT_FLOAT_EQ(Draw.State().ScreenX, 3);
}

}  // namespace

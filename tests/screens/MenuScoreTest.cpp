#include <gtest/gtest.h>

#include "ScreenTestUtil.h"
#include "screens/score/MenuScore.h"
#include "ui/widgets/MenuCollection.h"

namespace {

// A card with the six statics the bar uses: frame 200 high at Y 100, cap template 20 high.
TThemeCollection Card() {
  TThemeCollection C;
  for (int I = 0; I < 6; ++I) {
    TThemeStatic S;
    S.Name = "card" + std::to_string(I);
    S.Tex = "Bar" + std::to_string(I);
    S.Y = 100;
    S.H = I == 2 ? 200 : I == 3 ? 20 : 10;
    S.TexY2 = 1;
    C.Static.push_back(S);
  }
  return C;
}

TEST(MenuScore, TheBarGrowsAndTheCardFollows) {
  TRecordingBackend Backend;
  TMenuCollection Collection(Card());
  TMenuScore Score(1);
  EXPECT_FALSE(Score.ApplyBarGeometry()) << "no card yet";
  Score.FCollection = &Collection;
  Score.SetBarTarget(0.5f);
  EXPECT_LT(Score.BarPosition(), 0);
  for (int I = 0; I < 100; ++I) Score.Model(0.05f);
  EXPECT_FLOAT_EQ(Score.BarPosition(), 0.5f);
  ASSERT_TRUE(Score.ApplyBarGeometry());
  const TMenuStatic& Body = *Collection.Static[4];
  const TMenuStatic& Cap = *Collection.Static[5];
  EXPECT_TRUE(Body.FThemeStatic.Visible);
  EXPECT_FLOAT_EQ(Body.FDrawObject.H, 90);
  EXPECT_FLOAT_EQ(Body.FDrawObject.Y, 210);
  EXPECT_FLOAT_EQ(Cap.FDrawObject.Y, 190);
  EXPECT_FLOAT_EQ(Cap.FDrawObject.H, 20);

  // A nearly empty bar: no body, the cap cut to what fits.
  Score.SetBarTarget(10.0f / 220.0f);
  for (int I = 0; I < 100; ++I) Score.Model(0.05f);
  ASSERT_TRUE(Score.ApplyBarGeometry());
  EXPECT_FALSE(Body.FThemeStatic.Visible);
  EXPECT_NEAR(Cap.FDrawObject.H, 10, 1e-3);
  EXPECT_NEAR(Cap.FDrawObject.TexY2, 0.5f, 1e-4);

  // Too few statics on a card: nothing is touched.
  TThemeCollection Short = Card();
  Short.Static.resize(4);
  TMenuCollection ShortCard(Short);
  Score.FCollection = &ShortCard;
  EXPECT_FALSE(Score.ApplyBarGeometry());
}

}  // namespace

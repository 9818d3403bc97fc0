// Text layout against values worked out by hand from the tiny fonts in tests/fixtures/fonts
// (see the README there): size 25, so SetSize(20) makes a glyph pixel 2 units high and, in the
// normal and outline fonts (horizontal scale 0.95), 1.9 units wide.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/text/TextFactory.h"

namespace {

const std::string FixtureFonts = std::string(CANTOVO_FIXTURES) + "/fonts/";
const TRGBA Red{1, 0, 0, 1}, Blue{0, 0, 1, 1};

struct TTextFixture : ::testing::Test {
  std::unique_ptr<TText> Text = CreateText(FixtureFonts, nullptr);
  void Start(int AFont, float AX = 100, float AY = 50) {
    Text->SetFont(AFont);
    Text->SetSize(20);
    Text->SetPosition(AX, AY);
    Text->SetColor(Red);
    Text->SetColor2(Blue);
  }
};

void ExpectCorners(const TTextQuad& Q, std::array<TTextPoint, 4> AExpected) {
  for (std::size_t I = 0; I < 4; ++I) {
    EXPECT_NEAR(Q.Corners[I].X, AExpected[I].X, 1e-4) << "corner " << I;
    EXPECT_NEAR(Q.Corners[I].Y, AExpected[I].Y, 1e-4) << "corner " << I;
  }
}

bool SameColor(const TRGBA& A, const TRGBA& B) { return A.R == B.R && A.G == B.G && A.B == B.B && A.A == B.A; }

struct TWidthCase {
  int Font;
  float Aspect;  // 0: not set
  float Align;
  const char* Text;
  float Width;  // GetWidth
  float PenX;   // after Print from x = 100
};

TEST_F(TTextFixture, WidthAlignmentAndPen) {
  const TWidthCase Cases[] = {
      {0, 0, 0, "A", 22.8f, 122.8f},               // 1.9 * 12
      {0, 0, 0, "AB", 41.8f, 141.8f},              // + 1.9 * 10
      {0, 0, 0, "A B", 53.2f, 153.2f},             // the space advances 1.9 * 6
      {1, 0, 0, "AB", 44, 144},                    // bold: no horizontal squeeze
      {2, 0, 0, "AB", 57, 157},                    // outline: 1.9 * (12 + 4 + 10 + 4)
      {0, 0, 1, "AB", 41.8f, 120.9f},              // centred on the pen
      {0, 0, 2, "AB", 41.8f, 100},                 // ending at the pen
      {0, 16.0f / 9, 0, "AB", 31.35f, 131.35f},    // 0.75 of the width at 16:9
      {0, 0, 0, "\xD0\x96", 26.6f, 126.6f},        // Cyrillic: 1.9 * (30 - 16)
      {0, 0, 0, "AZB", 41.8f, 141.8f},             // no glyph: no width
      {2, 0, 0, "Z\xF0\x9F\x98\x80", 0, 100},      // outline padding only for glyphs the font has
      {0, 0, 0, "A\377\300\200B", 41.8f, 141.8f},  // invalid UTF-8 bytes: nothing
      {0, 0, 1, "", 0, 100},                       // empty text: the pen stays
  };
  for (const TWidthCase& C : Cases) {
    Text = CreateText(FixtureFonts, nullptr);
    if (C.Aspect > 0) Text->SetDisplayAspect(C.Aspect);
    Start(C.Font);
    Text->SetAlign(C.Align);
    EXPECT_NEAR(Text->GetWidth(C.Text), C.Width, 1e-4) << C.Text << " font " << C.Font;
    Text->Layout(C.Text);
    EXPECT_NEAR(Text->Pen().X, C.PenX, 1e-4) << C.Text << " font " << C.Font;
    EXPECT_EQ(Text->Pen().Y, 50);
  }
}

TEST_F(TTextFixture, GlyphQuadsWithTheReadTimeCorrections) {
  struct TCase {
    int Font;
    const char* Text;
    std::array<TTextPoint, 4> Corners;  // top-right, top-left, bottom-left, bottom-right
  };
  const TCase Cases[] = {
      // 'A': x offset 1 + 3, y offset 3 + 2, 10 x 20 pixels.
      {0, "A", {{{126.6f, 60}, {107.6f, 60}, {107.6f, 100}, {126.6f, 100}}}},
      // Bold: y offset 3 * 1.1 + 2 = 5.3.
      {1, "A", {{{128, 60.6f}, {108, 60.6f}, {108, 100.6f}, {128, 100.6f}}}},
      // '~' sits 15 font pixels lower: y offset 5 + 15 + 2.
      {0, "~", {{{124.7f, 94}, {105.7f, 94}, {105.7f, 102}, {124.7f, 102}}}},
      // Cyrillic: x offset 10 - 8 + 3.
      {0, "\xD0\x96", {{{132.3f, 60}, {109.5f, 60}, {109.5f, 100}, {132.3f, 100}}}},
  };
  for (const TCase& C : Cases) {
    Start(C.Font);
    const auto Quads = Text->Layout(C.Text);
    ASSERT_EQ(Quads.size(), 1u) << C.Text;
    ExpectCorners(Quads[0], C.Corners);
    EXPECT_TRUE(SameColor(Quads[0].Color, Red));
  }
  // Texture window of 'B': x 10, width 8, height 20 of a 64 x 64 page, in the drawing order.
  Start(0);
  const auto B = Text->Layout("B");
  ASSERT_EQ(B.size(), 1u);
  const std::array<TTextPoint, 4> Tex{{{0.28125f, 0}, {0.15625f, 0}, {0.15625f, 0.3125f}, {0.28125f, 0.3125f}}};
  for (std::size_t I = 0; I < 4; ++I) {
    EXPECT_FLOAT_EQ(B[0].Tex[I].X, Tex[I].X);
    EXPECT_FLOAT_EQ(B[0].Tex[I].Y, Tex[I].Y);
  }
  // Spaces, unknown codes and codes beyond the font's range make no quad.
  Start(0);
  EXPECT_TRUE(Text->Layout(" Z\xE4\xB8\x80").empty());
  EXPECT_EQ(Text->Characters().Fonts().GetCharacterData(0, 20000).Present, false);
}

TEST_F(TTextFixture, ItalicLeansAboutFontRowTwentyFive) {
  Start(0);
  Text->SetItalic(true);
  const auto Quads = Text->Layout("A");
  ASSERT_EQ(Quads.size(), 1u);
  // Top row 5: shifted by -0.6 * 1.9 * (5 - 25) = 22.8; bottom row 25: not shifted.
  ExpectCorners(Quads[0], {{{149.4f, 60}, {130.4f, 60}, {107.6f, 100}, {126.6f, 100}}});
  EXPECT_NEAR(Text->Pen().X, 122.8f, 1e-4);  // italic does not change the advance
}

TEST_F(TTextFixture, SlideSplitsTheGlyphAtTheSungFraction) {
  // "AB": A is 22.8 of 41.8 wide; 0.75 of the text ends 0.45 into B (8.55 of B's 19 units).
  Start(0);
  const auto Quads = Text->LayoutSlide("AB", 0.75f);
  ASSERT_EQ(Quads.size(), 3u);
  EXPECT_TRUE(SameColor(Quads[0].Color, Red));
  EXPECT_TRUE(SameColor(Quads[1].Color, Red));
  EXPECT_TRUE(SameColor(Quads[2].Color, Blue));
  // B starts at pen 122.8 with x offset 3: left 128.5; 0.45 of its 15.2 units is 6.84.
  ExpectCorners(Quads[1], {{{135.34f, 60}, {128.5f, 60}, {128.5f, 100}, {135.34f, 100}}});
  ExpectCorners(Quads[2], {{{143.7f, 60}, {135.34f, 60}, {135.34f, 100}, {143.7f, 100}}});
  EXPECT_NEAR(Quads[1].Tex[1].X, 0.15625f, 1e-6);
  EXPECT_NEAR(Quads[1].Tex[0].X, 0.2125f, 1e-6);
  EXPECT_NEAR(Quads[2].Tex[1].X, 0.2125f, 1e-6);
  EXPECT_NEAR(Quads[2].Tex[0].X, 0.28125f, 1e-6);
  EXPECT_NEAR(Text->Pen().X, 141.8f, 1e-4);  // the pen moved once per glyph

  struct TCase {
    float Done;
    std::size_t Quads;
    bool FirstRed, LastRed;
  };
  for (const TCase C :
       {TCase{0, 2, false, false}, TCase{-1, 2, false, false}, TCase{1, 2, true, true}, TCase{0.2f, 3, true, false}}) {
    Start(0);
    const auto Q = Text->LayoutSlide("AB", C.Done);
    ASSERT_EQ(Q.size(), C.Quads) << C.Done;
    EXPECT_EQ(SameColor(Q.front().Color, Red), C.FirstRed) << C.Done;
    EXPECT_EQ(SameColor(Q.back().Color, Red), C.LastRed) << C.Done;
    EXPECT_NEAR(Text->Pen().X, 141.8f, 1e-4) << C.Done;
  }
}

TEST_F(TTextFixture, SlideOfATextWithoutWidthUsesOneColour) {
  // The combining accent has pixels but no advance: the sung fraction of nothing is no fraction.
  for (const float Done : {0.5f, 0.0f}) {
    Start(0);
    const auto Quads = Text->LayoutSlide("\xCC\x81", Done);
    ASSERT_EQ(Quads.size(), 1u);
    EXPECT_TRUE(SameColor(Quads[0].Color, Done > 0 ? Red : Blue)) << Done;
    for (const TTextPoint& P : Quads[0].Corners) EXPECT_TRUE(std::isfinite(P.X) && std::isfinite(P.Y));
    EXPECT_EQ(Text->Pen().X, 100);
  }
}

TEST_F(TTextFixture, UnknownFontNumberDrawsNothing) {
  Start(7);
  EXPECT_EQ(Text->GetWidth("AB"), 0);
  EXPECT_TRUE(Text->Layout("AB").empty());
  EXPECT_EQ(Text->Pen().X, 100);
}

}  // namespace

/*
 * Checks the rules that turn a decoded picture into texture bytes: power-of-two padding, texture
 * type names, size fitting, and the per-type channel formulas for "ba", font, magenta-keyed, note
 * and rgba textures. Each test builds a tiny TImage with Picture, converts it, and reads single
 * texels back with PixelAt against hand-worked bytes. The tests share no state.
 */
#include <gtest/gtest.h>

#include "graphics/textures/PixelRules.h"
#include "graphics/textures/TextureManager.h"

namespace {

// Copies the listed bytes from the first byte onward in row order. Bytes past the list stay as
// Blank made them.
TImage Picture(int W, int H, int Channels, std::initializer_list<std::uint8_t> APixels) {
  TImage Image = TImage::Blank(W, H, Channels);
  std::copy(APixels.begin(), APixels.end(), Image.Pixels.begin());
  return Image;
}

std::vector<std::uint8_t> PixelAt(const TPixels& P, int AWidth, int ABpp, int X, int Y) {
  // The offset is (Y * AWidth + X) * ABpp, widened before multiplying. For width 4, bpp 4 and
  // texel (3, 1) that is 28.
  const auto* Start = &P[(static_cast<std::size_t>(Y) * AWidth + X) * ABpp];
  return {Start, Start + ABpp};
}

using TBytes = std::vector<std::uint8_t>;

TEST(PixelRules, SizesAndTypes) {
  // Each side rounds up to a power of two: 300 gives 512, 200 gives 256, and 256 stays 256.
  const TPaddedSize Pad = PaddedSize(300, 200);
  EXPECT_EQ(Pad.W, 512);
  EXPECT_EQ(Pad.H, 256);
  TTextureEntry Entry;
  Entry.TexWPix = 300, Entry.TexHPix = 200, Entry.TexWFullPix = Pad.W, Entry.TexHFullPix = Pad.H;
  // The used fraction of the padded texture: 300 / 512 = 0.5859375 and 200 / 256 = 0.78125. A
  // default entry gives 1.
  EXPECT_FLOAT_EQ(Entry.TexW(), 0.5859375f);
  EXPECT_FLOAT_EQ(Entry.TexH(), 0.78125f);
  EXPECT_FLOAT_EQ(TTextureEntry().TexW(), 1);
  EXPECT_EQ(PaddedSize(256, 1).W, 256);

  EXPECT_EQ(NormaliseTextureType("Plain"), "rgb");
  EXPECT_EQ(NormaliseTextureType("plain"), "rgb");
  EXPECT_EQ(NormaliseTextureType("Plain Color"), "rgb colored");
  EXPECT_EQ(NormaliseTextureType("BA Colored Simple"), "ba colored simple");
  for (const char* T : {"ba", "ba colored", "ba colored simple", "font black", "transparent", "transparent 192",
                        "note transparent"})
    EXPECT_TRUE(IsSizeLimitedType(T)) << T;
  for (const char* T : {"rgb", "rgba", "font", "rgb colored"}) EXPECT_FALSE(IsSizeLimitedType(T)) << T;

  EXPECT_EQ(FixScoreBarName("Skins/[score]barR3.png"), "Skins/[score]barR.png");
  EXPECT_EQ(FixScoreBarName("[SCORE]BARL6.jpg"), "[SCORE]BARL.jpg");
  EXPECT_EQ(FixScoreBarName("[score]barX3.png"), "[score]barX3.png");
  EXPECT_EQ(FixScoreBarName("cover.jpg"), "cover.jpg");
  EXPECT_EQ(FitTextureSize(300, 200, 4096), (std::pair<int, int>{300, 200}));
  // Scaled to fit the limit with the aspect kept. 8000 x 2000 becomes 4096 x 1024, and 10 x 9000
  // becomes 4 x 4096. A width of 1 stays 1 rather than shrinking to 0.
  EXPECT_EQ(FitTextureSize(8000, 2000, 4096), (std::pair<int, int>{4096, 1024}));
  EXPECT_EQ(FitTextureSize(10, 9000, 4096), (std::pair<int, int>{4, 4096}));
  EXPECT_EQ(FitTextureSize(1, 9000, 4096), (std::pair<int, int>{1, 4096}));
}

TEST(PixelRules, BAColoredShadesTheColour) {
  struct TCase {
    std::uint8_t C, R, Out;
  };
  // The expected outputs are worked in integer arithmetic, as the channel function's results are.
  for (const TCase& Case : {TCase{255, 0, 0}, TCase{255, 96, 128}, TCase{128, 96, 64}, TCase{0, 96, 0},
                            TCase{200, 191, 200}, TCase{200, 192, 200}, TCase{200, 193, 200},
                            TCase{100, 255, 100 + 63 * 155 / 67}, TCase{0, 255, 239}})
    EXPECT_EQ(BAColoredChannel(Case.C, Case.R), Case.Out) << int(Case.C) << " " << int(Case.R);
  // Colour $FF8000 with red channel 96 gives (128, 64, 0) with the green channel as alpha.
  const TImage Image = Picture(1, 1, 3, {96, 77, 5});
  // Each colour channel goes through BAColoredChannel with the picture's red of 96, matching the
  // table rows (255 to 128, 128 to 64, 0 to 0). Green, 77, becomes alpha.
  const TPixels P = PixelsBAColored(Image, {1, 1}, 0xFF8000);
  EXPECT_EQ(PixelAt(P, 1, 4, 0, 0), (TBytes{128, 64, 0, 77}));
  // "ba": grey from red, alpha from green; "ba colored simple": colour x blue / 256.
  EXPECT_EQ(PixelAt(PixelsBA(Image, {1, 1}), 1, 4, 0, 0), (TBytes{96, 96, 96, 77}));
  const TImage Blue = Picture(1, 1, 3, {9, 200, 128});
  // Colour times blue over 256: 255 * 128 / 256 = 127, 128 * 128 / 256 = 64, 64 * 128 / 256 = 32.
  // Green, 200, is alpha.
  EXPECT_EQ(PixelAt(PixelsBAColoredSimple(Blue, {1, 1}, 0xFF8040), 1, 4, 0, 0), (TBytes{127, 64, 32, 200}));
}

TEST(PixelRules, FontRules) {
  struct TCase {
    std::uint8_t B, L, A;
  };
  for (const TCase& Case : {TCase{0, 0, 0}, TCase{7, 0, 15}, TCase{100, 0, 214}, TCase{119, 0, 255},
                            TCase{120, 1, 255}, TCase{187, 127, 255}, TCase{255, 255, 255}}) {
    std::uint8_t Out[2];
    FontOutlinePixel(Case.B, Out);
    EXPECT_EQ(Out[0], Case.L) << int(Case.B);
    EXPECT_EQ(Out[1], Case.A) << int(Case.B);
  }
  // 3 x 1 picture in a 4 x 1 texture: the padding stays empty for "font", opaque white for "font black".
  const TImage Image = Picture(3, 1, 3, {0, 0, 0, 10, 20, 30, 255, 255, 255});
  // Two bytes per texel, 255 then the blue channel (30 for the middle texel). The padding texel is
  // zero.
  const TPixels Font = PixelsFont(Image, {4, 1});
  EXPECT_EQ(Font, (TPixels{255, 0, 255, 30, 255, 255, 0, 0}));
  const TPixels Outline = PixelsFontOutline(Image, {4, 1});
  // The second byte comes from FontOutlinePixel applied to blue, so blue 30 gives 64.
  EXPECT_EQ(Outline, (TPixels{0, 0, 0, 64, 255, 255, 0, 0}));
  const TPixels Black = PixelsFontBlack(Image, {4, 1});
  // Four bytes per texel, white with alpha 255 minus blue (0 to 255, 30 to 225, 255 to 0). Padding
  // is opaque white.
  EXPECT_EQ(Black, (TPixels{255, 255, 255, 255, 255, 255, 255, 225, 255, 255, 255, 0, 255, 255, 255, 255}));
}

TEST(PixelRules, MagentaKeyAndNoteTransparency) {
  const TImage Image = Picture(2, 1, 3, {255, 0, 255, 255, 1, 255});
  // Only an exact match with the key becomes all zero. 255, 1, 255 stays opaque.
  EXPECT_EQ(PixelsTransparent(Image, {2, 1}, 0xFF00FF), (TPixels{0, 0, 0, 0, 255, 1, 255, 255}));

  struct TCase {
    std::uint8_t V;
    TBytes Out;
  };
  const TColorBytes C = ColorArgument(0x3399FF);
  EXPECT_EQ(C.R, 0x33);
  // Value 0 is transparent and 192 gives exactly the colour. Below 192 the colour darkens, so 96
  // gives about half of 51, 153, 255. Above 192 it moves toward white.
  for (const TCase& Case : {TCase{0, {0, 0, 0, 0}}, TCase{1, {0, 0, 1, 255}}, TCase{96, {25, 76, 128, 255}},
                            TCase{192, {0x33, 0x99, 0xFF, 255}}, TCase{193, {54, 154, 255, 255}},
                            TCase{254, {249, 252, 255, 255}}, TCase{255, {255, 255, 255, 255}}}) {
    std::uint8_t Out[4];
    NoteTransparentPixel(C, Case.V, Out);
    EXPECT_EQ(TBytes(Out, Out + 4), Case.Out) << int(Case.V);
  }
  // The shading value is the blue channel; no padding.
  const TImage Note = Picture(3, 1, 3, {9, 9, 192, 9, 9, 0, 9, 9, 255});
  // Three texels give twelve bytes although 3 is not a power of two.
  EXPECT_EQ(PixelsNoteTransparent(Note, 0x3399FF),
            (TPixels{0x33, 0x99, 0xFF, 255, 0, 0, 0, 0, 255, 255, 255, 255}));
}

TEST(PixelRules, RGBAPaddingRepeatsEdgeAlphaOnlyWherePaddingExists) {
  // 3 x 3 with alpha in a 4 x 4 texture.
  TImage Image = TImage::Blank(3, 3, 4);
  for (int Y = 0; Y < 3; ++Y)
    for (int X = 0; X < 3; ++X) {
      std::uint8_t* P = Image.Pixel(X, Y);
      P[0] = 10, P[1] = 20, P[2] = 30, P[3] = static_cast<std::uint8_t>(100 + 10 * X + Y);
    }
  // Alpha is 100 + 10X + Y. Padding column 3 repeats the alpha of column 2 (121 at row 1), padding
  // row 3 repeats row 2 (112 at column 1), and the corner padding stays zero.
  const TPixels P = PixelsRGBA(Image, {4, 4});
  EXPECT_EQ(PixelAt(P, 4, 4, 2, 1), (TBytes{10, 20, 30, 121}));
  EXPECT_EQ(PixelAt(P, 4, 4, 3, 1), (TBytes{0, 0, 0, 121}));  // first padding column: alpha of the last column
  EXPECT_EQ(PixelAt(P, 4, 4, 1, 3), (TBytes{0, 0, 0, 112}));  // first padding row: alpha of the last row
  EXPECT_EQ(PixelAt(P, 4, 4, 3, 3), (TBytes{0, 0, 0, 0}));
  // A picture already a power of two wide and high has no padding to write into.
  TImage Exact = TImage::Blank(4, 2, 4);
  std::fill(Exact.Pixels.begin(), Exact.Pixels.end(), 200);
  const TPixels E = PixelsRGBA(Exact, {4, 2});
  ASSERT_EQ(E.size(), 32u);
  EXPECT_EQ(E, TPixels(32, 200));
  // A picture without alpha is opaque.
  const TImage Rgb = Picture(1, 1, 3, {1, 2, 3});
  EXPECT_EQ(PixelAt(PixelsRGBA(Rgb, {2, 1}), 2, 4, 0, 0), (TBytes{1, 2, 3, 255}));
  EXPECT_EQ(PixelAt(PixelsRGBA(Rgb, {2, 1}), 2, 4, 1, 0), (TBytes{0, 0, 0, 255}));
  // "rgb": three bytes, padding zero.
  EXPECT_EQ(PixelsRGB(Rgb, {2, 2}), (TPixels{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(PixelRules, RGBAColouredTakesTheHue) {
  const TImage Red = Picture(1, 1, 4, {255, 0, 0, 80});
  // Pure red moved to hue 85 comes out green, 254, with its alpha of 80 kept.
  const TPixels P = PixelsRGBA(Red, {1, 1}, 85);  // green on the 0..255 hue scale
  EXPECT_EQ(PixelAt(P, 1, 4, 0, 0), (TBytes{0, 254, 0, 80}));
}

}  // namespace

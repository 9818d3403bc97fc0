/*
 * Checks the CPU side of texture building. BandRows splits rows into bands for the workers.
 * TTextureProcessorManager recolours RGB pictures to a hue, and the tests show that its worker
 * threads give the same bytes as the main thread. ColoringHue picks the hue. TTextureGenerator
 * draws the generated pictures, which are read back byte by byte, and TTextureCanvas provides the
 * drawing primitives. Noise provides pictures that are random but the same on every run.
 */
#include <gtest/gtest.h>

#include <random>

#include "graphics/colors/ColorConvert.h"
#include "graphics/textures/TextureGenerator.h"
#include "graphics/textures/TextureProcessor.h"

namespace {

TImage Noise(int W, int H, unsigned ASeed) {
  TImage Image = TImage::Blank(W, H, 3);
  // The fixed seed makes every run see the same picture; each 32-bit draw is cut to its low byte.
  std::mt19937 Random(ASeed);
  for (auto& B : Image.Pixels) B = static_cast<std::uint8_t>(Random());
  return Image;
}

TEST(TextureProcessor, BandsAndHeader) {
  EXPECT_EQ(BandRows(100, 0, 4), (std::pair<int, int>{0, 25}));
  EXPECT_EQ(BandRows(100, 1, 4), (std::pair<int, int>{25, 50}));
  EXPECT_EQ(BandRows(100, 3, 4), (std::pair<int, int>{75, 100}));
  // With 3 rows in 4 bands, one band ends exactly where the next begins, so no row is skipped or
  // counted twice.
  EXPECT_EQ(BandRows(3, 0, 4).second, BandRows(3, 1, 4).first);  // bands always meet

  TTextureProcessorManager Manager;
  Manager.SelColorHSL = {0.5f, 0.8f, 0.5f};
  const TImage Image = Noise(300, 100, 1);
  const auto Entry = Manager.ProcessBitmapRGBColored(Image, "back.jpg", 0.25f, false);
  EXPECT_EQ(Entry->Typ, "rgb colored");
  EXPECT_EQ(Entry->Name, "back.jpg");
  // The 300 x 100 picture is padded to 512 x 128, so Data holds 512 * 128 * 3 = 196608 bytes.
  EXPECT_EQ(Entry->TexWFullPix, 512);
  EXPECT_EQ(Entry->TexHFullPix, 128);
  EXPECT_EQ(Entry->BytesPerPixel, 3);
  ASSERT_EQ(Entry->Data.size(), 196608u);
  // Columns 300 to 511, beyond the picture, read 0 in the first channel.
  for (int Y = 0; Y < 100; ++Y)
    for (int X = 300; X < 512; ++X) ASSERT_EQ(Entry->Data[(Y * 512 + X) * 3], 0) << X << "," << Y;
  // Each pixel keeps saturation and lightness and takes hue round(0.25 * 256) = 64.
  TRGBInt Expected{Image.Pixels[0], Image.Pixels[1], Image.Pixels[2]};
  ChangeHueInt(Expected, 64);
  EXPECT_EQ(Entry->Data[0], Expected.R);
  EXPECT_EQ(Entry->Data[1], Expected.G);
  EXPECT_EQ(Entry->Data[2], Expected.B);
}

TEST(TextureProcessor, WorkersColourLikeTheMainThread) {
  TTextureProcessorManager Manager;
  Manager.SelColorHSL = {0.6f, 0.9f, 0.5f};
  const TImage Image = Noise(257, 103, 2);  // odd sizes: bands of unequal height
  // This result is the reference for the worker runs below.
  const auto Single = Manager.ProcessBitmapRGBColored(Image, "a", 0.6f, true);  // workers stopped: main thread
  Manager.InitWorkers();
  ASSERT_TRUE(Manager.WorkersRunning());
  for (int Round = 0; Round < 3; ++Round) {
    const auto Multi = Manager.ProcessBitmapRGBColored(Image, "a", 0.6f, true);
    // The worker runs are repeated three times to check that each one matches the main thread
    // result.
    EXPECT_EQ(Multi->Data, Single->Data);
  }
  // Each picture is coloured with its own hue even when the theme colour differs.
  const auto Other = Manager.ProcessBitmapRGBColored(Image, "b", 0.1f, true);
  EXPECT_EQ(Other->Data, Manager.ProcessBitmapRGBColored(Image, "b", 0.1f, false)->Data);
  // Another hue gives other bytes, so the equality above does not come from ignoring the hue.
  EXPECT_NE(Other->Data, Single->Data);
  Manager.StopWorkers();
  EXPECT_FALSE(Manager.WorkersRunning());
  // A nearly grey theme colour: hue 0.
  EXPECT_EQ(ColoringHue(0.6f, {0.6f, 0.05f, 0.5f}), 0);
  EXPECT_EQ(ColoringHue(0.6f, {0.6f, 0.5f, 0.5f}), 154);
}

// Reads the 4 bytes of pixel (X, Y), using TexWFullPix as the row width.
std::vector<std::uint8_t> Px(const TTextureEntry& E, int X, int Y) {
  const auto* P = &E.Data[(static_cast<std::size_t>(Y) * E.TexWFullPix + X) * 4];
  return {P, P + 4};
}
using TBytes = std::vector<std::uint8_t>;

TEST(TextureGenerator, DrawsTheSevenTextures) {
  TTextureGenerator Generator;
  Generator.SetSelColorHSL({0, 1, 0.5f});  // red: the song selection pictures keep their hue
  // An unknown name gives no texture.
  EXPECT_EQ(Generator.GenerateTexture("NoSuchTexture"), nullptr);

  const auto Popup = Generator.GenerateTexture("PopupForm");
  ASSERT_NE(Popup, nullptr);
  // The name is stored in lower case whatever case was asked for, and the draw object has the same
  // name.
  EXPECT_EQ(Popup->Name, "popupform");
  EXPECT_EQ(Popup->DrawObject.Name, "popupform");
  EXPECT_EQ(Popup->TexWFullPix, 512);
  EXPECT_EQ(Popup->TexHFullPix, 256);
  EXPECT_EQ(Popup->BytesPerPixel, 4);
  EXPECT_EQ(Px(*Popup, 10, 10), (TBytes{0, 0, 0, 224}));
  EXPECT_EQ(Px(*Popup, 10, 100), (TBytes{0, 0, 0, 192}));
  EXPECT_EQ(Px(*Popup, 200, 51), (TBytes{255, 255, 255, 255}));
  EXPECT_EQ(Px(*Popup, 511, 100), (TBytes{255, 255, 255, 255}));
  EXPECT_EQ(Px(*Popup, 511, 255)[3], 0);  // the cut-off corner
  EXPECT_EQ(Px(*Popup, 479 + 32, 223)[3], 255);  // on the rounded edge

  const auto Popup2 = Generator.GenerateTexture("popupform2");
  EXPECT_EQ(Px(*Popup2, 1, 20), (TBytes{160, 160, 160, 224}));
  EXPECT_EQ(Px(*Popup2, 510, 20), (TBytes{96, 96, 96, 224}));

  const auto Menu = Generator.GenerateTexture("popupsongmenubg");
  EXPECT_EQ(Px(*Menu, 100, 100), (TBytes{192, 192, 192, 224}));
  EXPECT_EQ(Px(*Menu, 0, 100), (TBytes{255, 255, 255, 255}));

  const auto Button = Generator.GenerateTexture("button");
  EXPECT_EQ(Button->TexHFullPix, 128);
  EXPECT_EQ(Px(*Button, 100, 3), (TBytes{255, 255, 255, 255}));
  EXPECT_EQ(Px(*Button, 100, 60), (TBytes{255, 255, 255, 192}));
  EXPECT_EQ(Px(*Button, 100, 8)[3], 87);  // inner shading: round(5 / 11 * 192)
  EXPECT_EQ(Px(*Button, 100, 1)[3], 128);  // outer shading: round((1 - 2 / 4) * 255)

  const auto Line = Generator.GenerateTexture("singline");
  EXPECT_EQ(Line->TexWFullPix, 1024);
  EXPECT_EQ(Line->TexHFullPix, 16);
  EXPECT_EQ(Px(*Line, 0, 0), (TBytes{255, 255, 255, 10}));  // 0.2 * 0.2 * 255
  EXPECT_GT(Px(*Line, 511, 7)[3], 230);

  const auto Info = Generator.GenerateTexture("songselectioninfo");
  EXPECT_EQ(Info->Typ, "rgb colored");
  EXPECT_EQ(Px(*Info, 100, 100)[3], 0);  // the clear window
  // The info picture keeps its red in this test because the theme colour set above is red.
  EXPECT_EQ(Px(*Info, 100, 0), (TBytes{255, 160, 160, 160}));
  const auto Bg = Generator.GenerateTexture("songselectionbg");
  EXPECT_EQ(Bg->TexWFullPix, 2048);
  EXPECT_EQ(Px(*Bg, 100, 1023), (TBytes{255, 0, 0, 64}));

  // A green theme turns the red pictures green; a grey one makes them grey.
  Generator.SetSelColorHSL({1.0f / 3, 1, 0.5f});
  const auto Green = Generator.GenerateTexture("songselectionbg");
  // A green theme gives the same pixel in pure green, keeping the alpha of 64.
  EXPECT_EQ(Px(*Green, 100, 1023), (TBytes{0, 255, 0, 64}));
  Generator.SetSelColorHSL({0.3f, 0.05f, 0.5f});
  const auto Grey = Generator.GenerateTexture("songselectionbg");
  const TBytes G = Px(*Grey, 100, 1023);
  EXPECT_EQ(G[0], G[1]);
  EXPECT_EQ(G[1], G[2]);
  Generator.NewProcessor = true;  // the byte-arithmetic shift gives nearly the same colours
  Generator.SetSelColorHSL({1.0f / 3, 1, 0.5f});
  const TBytes Fast = Px(*Generator.GenerateTexture("songselectionbg"), 100, 1023);
  // The byte version may differ by a few units, so a tolerance of 3 is allowed.
  EXPECT_NEAR(Fast[0], 0, 3);
  EXPECT_NEAR(Fast[1], 255, 3);
}

TEST(TextureCanvas, FrameAndCorners) {
  TTextureCanvas C(16, 16);
  // A frame of width 2 around (4, 4)-(10, 10): (3, 3), (4, 7) and (11, 11) are covered, while (5,
  // 5) and (12, 12) are not.
  C.FrameRect(4, 4, 10, 10, 2, {1, 2, 3, 4});
  EXPECT_EQ(C.At(3, 3)[3], 4);   // band lies outside, up to the edge
  EXPECT_EQ(C.At(4, 7)[3], 4);
  EXPECT_EQ(C.At(11, 11)[3], 4);
  EXPECT_EQ(C.At(5, 5)[3], 0);
  EXPECT_EQ(C.At(12, 12)[3], 0);
  // Coordinates outside the 16 x 16 canvas are cut to its edges, so the fill still reaches (15,
  // 15).
  C.FillRect(-5, 100, 14, 100, {9, 9, 9, 9});  // clipped
  EXPECT_EQ(C.At(15, 15)[0], 9);
  TTextureCanvas R(8, 8);
  R.RoundCorner(0, 0, 4);
  EXPECT_EQ(R.At(4, 0)[3], 255);  // on the circle
  EXPECT_EQ(R.At(7, 7)[3], 0);    // beyond it
  EXPECT_EQ(R.At(1, 1)[3], 0);    // inside stays
}

}  // namespace

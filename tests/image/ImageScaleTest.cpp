/*
 * Checks ScaleBox, which averages the source area each target pixel covers, and CoverThumbnail,
 * which may first crop columns. Grey puts the same value in every channel of a pixel, FirstChannel
 * reads channel 0 back, and the expectations are one number per pixel. Alpha is checked through
 * the raw pixel bytes.
 */
#include <gtest/gtest.h>

#include "image/ImageScale.h"

namespace {
// With four channels the value goes into alpha too.
TImage Grey(int AWidth, int AHeight, std::vector<std::uint8_t> AValues, int AChannels = 3) {
  TImage Image = TImage::Blank(AWidth, AHeight, AChannels);
  for (std::size_t I = 0; I < AValues.size(); ++I)
    for (int K = 0; K < AChannels; ++K) Image.Pixels[I * AChannels + static_cast<std::size_t>(K)] = AValues[I];
  return Image;
}

std::vector<std::uint8_t> FirstChannel(const TImage& AImage) {
  std::vector<std::uint8_t> Out;
  for (std::size_t I = 0; I < AImage.Pixels.size(); I += static_cast<std::size_t>(AImage.Channels))
    Out.push_back(AImage.Pixels[I]);
  return Out;
}

struct TScaleCase {
  const char* Name;
  TImage Source;
  int Width, Height;
  std::vector<std::uint8_t> Expected;
};

// Halving averages 2 x 2 blocks: {0,100,200,100} gives 100, and {10,20,30,50} gives 27.5, shown as
// 28. For 3 to 2 each target covers 1.5 pixels: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5 =
// 150. The one-pixel mean 127.5 gives 128.
std::vector<TScaleCase> ScaleCases() {
  return {
      {"HalvesAverageBlocks", Grey(4, 2, {0, 100, 10, 20, 200, 100, 30, 50}), 2, 1, {100, 28}},
      // 3 -> 2: the middle pixel is split between both targets.
      {"ThreeToTwoWeighsByArea", Grey(3, 1, {0, 90, 180}), 2, 1, {30, 150}},
      {"EnlargingRepeats", Grey(2, 1, {10, 200}), 4, 1, {10, 10, 200, 200}},
      {"SameSizeCopies", Grey(2, 2, {1, 2, 3, 4}), 2, 2, {1, 2, 3, 4}},
      {"ToOnePixelIsTheMean", Grey(2, 2, {0, 0, 255, 255}), 1, 1, {128}},
  };
}

class ImageScaleBox : public ::testing::TestWithParam<TScaleCase> {};

TEST_P(ImageScaleBox, AveragesCoveredArea) {
  const TScaleCase& Case = GetParam();
  const TImage Out = ScaleBox(Case.Source, Case.Width, Case.Height);
  EXPECT_EQ(Out.Width, Case.Width);
  EXPECT_EQ(Out.Height, Case.Height);
  EXPECT_EQ(Out.Channels, 3);
  EXPECT_EQ(FirstChannel(Out), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(Image, ImageScaleBox, ::testing::ValuesIn(ScaleCases()),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(ImageScale, KeepsAlphaAndRefusesEmptyTargets) {
  TImage Rgba = Grey(2, 1, {0, 200}, 4);
  Rgba.Pixels[3] = 0;
  Rgba.Pixels[7] = 255;
  const TImage Out = ScaleBox(Rgba, 1, 1);
  ASSERT_EQ(Out.Channels, 4);
  // Alphas 0 and 255 average to 128. Colours 0 and 200 give 100, so colour is not weighted by
  // alpha.
  EXPECT_EQ(Out.Pixels, (std::vector<std::uint8_t>{100, 100, 100, 128}));
  // A zero target side or an empty source gives an empty picture.
  EXPECT_TRUE(ScaleBox(Rgba, 0, 5).Empty());
  EXPECT_TRUE(ScaleBox(TImage{}, 5, 5).Empty());
}

TEST(ImageScale, LargePictureShrinksToAUniformThumbnail) {
  TImage Big = TImage::Blank(1000, 700, 3);
  for (std::size_t I = 0; I < Big.Pixels.size(); I += 3) Big.Pixels[I + 1] = 77;
  // 1000 x 700 to 128 x 128 has non-integer ratios on both sides. A flat 77 must stay exactly 77,
  // so coverage weights must add up to the whole.
  const TImage Out = ScaleBox(Big, 128, 128);
  for (std::size_t I = 0; I < Out.Pixels.size(); I += 3) ASSERT_EQ(Out.Pixels[I + 1], 77) << I;
}

TEST(ImageCoverThumbnail, PowerOfTwoPicturesAreScaledWhole) {
  // Four RGBA columns become three-channel RGB. Pairs 0, 40 and 80, 120 average to 20 and 100.
  const TImage Out = CoverThumbnail(Grey(4, 1, {0, 40, 80, 120}, 4), 2, 1);
  EXPECT_EQ(Out.Channels, 3);
  EXPECT_EQ(FirstChannel(Out), (std::vector<std::uint8_t>{20, 100}));
}

// Other widths lose their last columns down to a multiple of four, starting at column
// (width div 2) mod 2.
TEST(ImageCoverThumbnail, OtherWidthsTakeAFourColumnMultiple) {
  // Width 5: 5 / 2 = 2, and 2 mod 2 gives start 0. Widths 6 and 7: 3 mod 2 gives start 1. Four
  // columns are kept each time.
  const std::vector<std::pair<int, std::vector<std::uint8_t>>> Cases = {
      {5, {0, 10, 20, 30}},   // start 0
      {6, {10, 20, 30, 40}},  // start 1
      {7, {10, 20, 30, 40}},  // start 1
  };
  for (const auto& [Width, Expected] : Cases) {
    std::vector<std::uint8_t> Values;
    for (int X = 0; X < Width; ++X) Values.push_back(static_cast<std::uint8_t>(X * 10));
    const TImage Out = CoverThumbnail(Grey(Width, 1, Values), 4, 1);
    EXPECT_EQ(FirstChannel(Out), Expected) << Width;
  }
  // Narrower than four columns: the whole picture is used.
  EXPECT_EQ(FirstChannel(CoverThumbnail(Grey(3, 1, {0, 90, 180}), 3, 1)), (std::vector<std::uint8_t>{0, 90, 180}));
}
}  // namespace

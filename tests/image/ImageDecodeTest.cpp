/*
 * Checks that PNG, JPEG and BMP bytes decode to 8-bit RGB or RGBA pictures, that broken or
 * oversized files are refused with a reason, that the format is found from the bytes, and that
 * encoding round-trips. Each input is built in memory by the ImageFixtures writers, wrapped by
 * View and passed to DecodePNG, DecodeJPEG, DecodeBMP or DecodeImage. The PNG and BMP layouts run
 * as parameterised suites, each instance named after its case. The CMYK test borrows the global
 * Log listener and enabled flag and puts both back; the format test writes a temporary folder and
 * removes it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Log.h"
#include "image/Image.h"
#include "tests/image/ImageFixtures.h"

using namespace ImageFixtures;

namespace {
// A non-owning view of the vector. Every call here passes a temporary, which lives until the end
// of the full expression, so the view stays valid for the whole decode.
std::span<const std::uint8_t> View(const TBytes& ABytes) { return {ABytes.data(), ABytes.size()}; }

// Channels is the decoded count: 3 without alpha, 4 when the layout carries alpha or tRNS.
// Expected holds those channels row by row.
struct TPngCase {
  const char* Name;
  TPngLayout Layout;
  int Channels;
  TBytes Expected;  // decoded pixels
};

// Worked cases: Grey1Bit's byte 0b101 gives 255, 0, 255, each copied to three channels. In
// Palette2BitWithTransparency the 2-bit indices 01 and 00 pick green and red, and tRNS gives index
// 0 alpha 0 and index 1 alpha 100. Grey16's bytes 0x34, 0xAB form 0xAB34, which keeps 0xAB.
// Interlaced rows come back in plain order.
std::vector<TPngCase> PngCases() {
  std::vector<png_color> Palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 8, 7}};
  return {
      {"Rgb8", {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3, 4, 5, 6}, {}, {}}, 3, {1, 2, 3, 4, 5, 6}},
      {"RgbaKeepsAlpha", {2, 1, PNG_COLOR_TYPE_RGBA, 8, false, {1, 2, 3, 0, 5, 6, 7, 128}, {}, {}}, 4,
       {1, 2, 3, 0, 5, 6, 7, 128}},
      {"Grey8", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {10, 200}, {}, {}}, 3, {10, 10, 10, 200, 200, 200}},
      {"GreyAlpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {77, 33}, {}, {}}, 4, {77, 77, 77, 33}},
      {"Grey1Bit", {3, 1, PNG_COLOR_TYPE_GRAY, 1, false, {0b10100000}, {}, {}}, 3,
       {255, 255, 255, 0, 0, 0, 255, 255, 255}},
      {"Palette8", {3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {2, 0, 3}, Palette, {}}, 3, {0, 0, 255, 255, 0, 0, 9, 8, 7}},
      {"Palette2BitWithTransparency", {2, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {0b01000000}, Palette, {0, 100}}, 4,
       {0, 255, 0, 100, 255, 0, 0, 0}},
      // 16-bit samples (little-endian in the fixture) keep their high byte.
      {"Grey16", {1, 1, PNG_COLOR_TYPE_GRAY, 16, false, {0x34, 0xAB}, {}, {}}, 3, {0xAB, 0xAB, 0xAB}},
      {"Rgba16", {1, 1, PNG_COLOR_TYPE_RGBA, 16, false, {0, 1, 0, 2, 0, 3, 0xFF, 0xFF}, {}, {}}, 4, {1, 2, 3, 255}},
      {"Interlaced", {3, 3, PNG_COLOR_TYPE_GRAY, 8, true, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {}}, 3,
       {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9}},
  };
}

class ImagePngLayouts : public ::testing::TestWithParam<TPngCase> {};

TEST_P(ImagePngLayouts, DecodeToEightBitRgbOrRgba) {
  const TPngCase& Case = GetParam();
  // WritePng returns no bytes when libpng fails, so an empty file means a broken fixture, not a
  // decoder fault.
  const TBytes File = WritePng(Case.Layout);
  ASSERT_FALSE(File.empty());
  std::string Error;
  const auto Image = DecodePNG(View(File), &Error);
  ASSERT_TRUE(Image) << Error;
  EXPECT_EQ(Image->Width, Case.Layout.Width);
  EXPECT_EQ(Image->Height, Case.Layout.Height);
  EXPECT_EQ(Image->Channels, Case.Channels);
  EXPECT_EQ(Image->Pixels, Case.Expected);
}

// The lambda names each instance after the case, so a failure reads like .../Grey16. Names must
// stay letters and digits.
INSTANTIATE_TEST_SUITE_P(Image, ImagePngLayouts, ::testing::ValuesIn(PngCases()),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(ImagePng, DamagedDataFailsWithAReason) {
  // 4 x 4 RGB at 8 bits needs 48 row bytes.
  TBytes File = WritePng({4, 4, PNG_COLOR_TYPE_RGB, 8, false, TBytes(48, 7), {}, {}});
  // The cut at 8 keeps only the signature, and 30 ends inside the 25-byte IHDR chunk. Size minus
  // 20 drops the 12-byte IEND and the last 8 bytes of the chunk before it.
  for (std::size_t Cut : {std::size_t{8}, std::size_t{30}, File.size() - 20}) {
    std::string Error;
    EXPECT_FALSE(DecodePNG(View(TBytes(File.begin(), File.begin() + static_cast<long>(Cut))), &Error)) << Cut;
    EXPECT_FALSE(Error.empty());
  }
  File[File.size() / 2] ^= 0xFF;  // inside the compressed rows: CRC error on a critical chunk
  // Called without an error string, so the decoder must cope with no place to report.
  EXPECT_FALSE(DecodePNG(View(File)));
}

// Sides up to 8192 pass; a larger one is refused from the header, before rows are allocated.
TEST(ImageSizeLimits, PngSidesBeyond8192AreRefused) {
  // Exactly 8192 wide is the largest side that must still decode.
  const auto Wide = DecodePNG(View(WritePng({8192, 1, PNG_COLOR_TYPE_GRAY, 8, false, TBytes(8192, 5), {}, {}})));
  ASSERT_TRUE(Wide);
  EXPECT_EQ(Wide->Width, 8192);
  for (auto [W, H] : {std::pair{8193, 1}, std::pair{1, 8193}, std::pair{1000000, 1000000}}) {
    std::string Error;
    // Rows are empty, so WritePng writes only the header. Nothing beyond it is needed for the
    // refusal.
    EXPECT_FALSE(DecodePNG(View(WritePng({W, H, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {}})), &Error));
    EXPECT_NE(Error.find("exceeds user limit"), std::string::npos) << W << "x" << H << ": " << Error;
  }
}

// A JPEG whose frame header claims AWidth x AHeight.
TBytes JpegClaiming(int AWidth, int AHeight) {
  // Starts from a valid 8 x 8 JPEG and rewrites only the sizes in its baseline frame header (FF
  // C0).
  TBytes File = SolidJpeg(8, 8, {1, 2, 3}, JCS_RGB);
  for (std::size_t I = 0; I + 8 < File.size(); ++I)
    if (File[I] == 0xFF && File[I + 1] == 0xC0) {
      // After the marker come a 2-byte length and a 1-byte precision, then height and width,
      // big-endian. For 8193 the bytes are 0x20 and 0x01. The loop bound keeps I + 8 inside the
      // file.
      File[I + 5] = static_cast<std::uint8_t>(AHeight >> 8);
      File[I + 6] = static_cast<std::uint8_t>(AHeight);
      File[I + 7] = static_cast<std::uint8_t>(AWidth >> 8);
      File[I + 8] = static_cast<std::uint8_t>(AWidth);
      return File;
    }
  // With no baseline frame header the result is empty, and that decode fails too.
  return {};
}

TEST(ImageSizeLimits, JpegSidesBeyond8192AreRefused) {
  // A real 8192-wide JPEG sits on the limit and must decode.
  EXPECT_TRUE(DecodeJPEG(View(SolidJpeg(8192, 1, {9, 9, 9}, JCS_RGB))));
  for (auto [W, H] : {std::pair{8193, 8}, std::pair{8, 8193}, std::pair{65000, 65000}}) {
    std::string Error;
    EXPECT_FALSE(DecodeJPEG(View(JpegClaiming(W, H)), &Error));
    EXPECT_NE(Error.find("larger than 8192"), std::string::npos) << Error;
  }
}

// JPEG is lossy, so colours are compared within small tolerances rather than exactly.
TEST(ImageJpeg, YCbCrAndGreyBecomeRgb) {
  const auto Colour = DecodeJPEG(View(SolidJpeg(16, 8, {200, 40, 90}, JCS_RGB)));
  ASSERT_TRUE(Colour);
  EXPECT_EQ(Colour->Width, 16);
  EXPECT_EQ(Colour->Height, 8);
  EXPECT_EQ(Colour->Channels, 3);
  for (int K = 0; K < 3; ++K) EXPECT_NEAR(Colour->Pixel(5, 5)[K], (std::array{200, 40, 90}[K]), 3);

  // A one-component JPEG must come back as three equal channels.
  const auto Grey = DecodeJPEG(View(SolidJpeg(8, 8, {123}, JCS_GRAYSCALE)));
  ASSERT_TRUE(Grey);
  EXPECT_EQ(Grey->Channels, 3);
  EXPECT_NEAR(Grey->Pixel(3, 3)[0], 123, 1);
  EXPECT_EQ(Grey->Pixel(3, 3)[0], Grey->Pixel(3, 3)[1]);
  EXPECT_EQ(Grey->Pixel(3, 3)[0], Grey->Pixel(3, 3)[2]);

  // Layout fields: 8 x 8, three RGB components, every byte 60, progressive.
  TJpegLayout Progressive{8, 8, 3, JCS_RGB, TBytes(8 * 8 * 3, 60), true};
  const auto Decoded = DecodeJPEG(View(WriteJpeg(Progressive)));
  ASSERT_TRUE(Decoded);
  EXPECT_NEAR(Decoded->Pixel(7, 7)[1], 60, 2);
}

TEST(ImageJpeg, CmykIsRefusedWithALogLine) {
  std::vector<std::string> Lines;
  // Only error-level lines are kept. The lambda holds Lines by reference, so it is detached before
  // the checks below.
  Log.SetListener([&](TLogLevel ALevel, const std::string& AText) {
    if (ALevel == llError) Lines.push_back(AText);
  });
  // Logging is forced on for the decode and the earlier state put back, so other tests see no
  // change.
  const bool WasEnabled = Log.Enabled();
  Log.SetEnabled(true);
  std::string Error;
  // Four components in JCS_CMYK make SolidJpeg write a CMYK file.
  const TBytes File = SolidJpeg(8, 8, {0, 255, 255, 0}, JCS_CMYK);
  ASSERT_FALSE(File.empty());
  EXPECT_FALSE(DecodeJPEG(View(File), &Error));
  Log.SetEnabled(WasEnabled);
  Log.SetListener(nullptr);
  EXPECT_NE(Error.find("CMYK"), std::string::npos);
  // Exactly one error line: the refusal is logged once, not per stage.
  ASSERT_EQ(Lines.size(), 1u);
  EXPECT_NE(Lines[0].find("CMYK"), std::string::npos);
}

TEST(ImageJpeg, GarbageAndEmptyDataFail) {
  TBytes File = SolidJpeg(8, 8, {1, 2, 3}, JCS_RGB);
  std::string Error;
  // Twenty bytes stop inside the headers. After that come an empty span and a start marker
  // followed by a cut-off APP0 segment.
  EXPECT_FALSE(DecodeJPEG(View(TBytes(File.begin(), File.begin() + 20)), &Error));
  EXPECT_FALSE(Error.empty());
  EXPECT_FALSE(DecodeJPEG({}));
  EXPECT_FALSE(DecodeJPEG(View(TBytes{0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3})));
}

struct TBmpCase {
  const char* Name;
  TBytes File;
  int Width, Height, Channels;
  TBytes Expected;
};

// BMP stores pixels as blue, green, red, so stored 1,2,3 becomes 3,2,1. Positive height means the
// first stored row is the bottom one. In Bits16Default555 the word 0x7C1F holds 31 red, 0 green
// and 31 blue, and 31 scales to 255. In Bits8Palette, index 5 lies past the two colours used and
// comes out black.
std::vector<TBmpCase> BmpCases() {
  // 24 bits, bottom-up, rows padded to 4 bytes: 2 x 2 pixels.
  const TBytes Rows24 = {/* bottom */ 1, 2, 3, 4, 5, 6, 0, 0, /* top */ 7, 8, 9, 10, 11, 12, 0, 0};
  // Palette entries are blue, green, red, unused, so the first is red and the second blue.
  const TBytes Palette = {0, 0, 255, 0, /* red */ 255, 0, 0, 0 /* blue */};
  // Bitfield masks little-endian: red 0xF800, green 0x07E0, blue 0x001F, so pixel 0x07E0 is pure
  // green.
  const TBytes Masks565 = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
  return {
      {"Bits24BottomUp", WriteBmp(2, 2, 24, 0, {}, Rows24), 2, 2, 3, {9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}},
      {"Bits24TopDown", WriteBmp(2, -2, 24, 0, {}, Rows24), 2, 2, 3, {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}},
      {"Bits32", WriteBmp(1, 1, 32, 0, {}, {30, 20, 10, 99}), 1, 1, 3, {10, 20, 30}},
      {"Bits32AlphaMask", WriteBmp(1, 1, 32, 6, {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF},
                                   {30, 20, 10, 99}), 1, 1, 4, {10, 20, 30, 99}},
      {"Bits16Default555", WriteBmp(1, 1, 16, 0, {}, {0x1F, 0x7C, 0, 0}), 1, 1, 3, {255, 0, 255}},
      {"Bits16Masks565", WriteBmp(1, 1, 16, 3, Masks565, {0xE0, 0x07, 0, 0}), 1, 1, 3, {0, 255, 0}},
      {"Bits8Palette", WriteBmp(3, 1, 8, 0, Palette, {1, 0, 5, 0}, 2), 3, 1, 3, {0, 0, 255, 255, 0, 0, 0, 0, 0}},
      {"Bits1Palette", WriteBmp(3, 1, 1, 0, Palette, {0b10100000, 0, 0, 0}), 3, 1, 3,
       {0, 0, 255, 255, 0, 0, 0, 0, 255}},
      {"Bits4Palette", WriteBmp(2, 1, 4, 0, Palette, {0x10, 0, 0, 0}), 2, 1, 3, {0, 0, 255, 255, 0, 0}},
  };
}

class ImageBmpLayouts : public ::testing::TestWithParam<TBmpCase> {};

TEST_P(ImageBmpLayouts, DecodeToRgb) {
  const TBmpCase& Case = GetParam();
  std::string Error;
  // DecodeImage picks the BMP decoder from the signature alone.
  const auto Image = DecodeImage(View(Case.File), &Error);
  ASSERT_TRUE(Image) << Error;
  EXPECT_EQ(Image->Width, Case.Width);
  EXPECT_EQ(Image->Height, Case.Height);
  EXPECT_EQ(Image->Channels, Case.Channels);
  EXPECT_EQ(Image->Pixels, Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(Image, ImageBmpLayouts, ::testing::ValuesIn(BmpCases()),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(ImageBmp, DamagedOrUnsupportedFilesAreRefused) {
  const TBytes Rows(16, 1);
  // Truncated rows give 12 of the 16 bytes that 2 x 2 at 24 bits needs. Compression 1 is
  // run-length. Huge claim asks for 8192 x 8192 x 4 bytes while holding 16.
  const std::vector<std::pair<const char*, TBytes>> Cases = {
      {"truncated rows", WriteBmp(2, 2, 24, 0, {}, TBytes(12, 1))},
      {"run-length compressed", WriteBmp(2, 2, 8, 1, {}, Rows)},
      {"zero width", WriteBmp(0, 2, 24, 0, {}, Rows)},
      {"too wide", WriteBmp(8193, 1, 24, 0, {}, Rows)},
      {"huge claim", WriteBmp(8192, 8192, 32, 0, {}, Rows)},
      {"odd depth", WriteBmp(2, 2, 7, 0, {}, Rows)},
      {"cut header", TBytes{'B', 'M', 0, 0, 0}},
  };
  for (const auto& [Name, File] : Cases) {
    std::string Error;
    EXPECT_FALSE(DecodeBMP(View(File), &Error)) << Name;
    EXPECT_FALSE(Error.empty()) << Name;
  }
}

TEST(ImageFormats, DetectedBySignatureNotByName) {
  const TImage Pixel = TImage::Blank(1, 1, 3);
  EXPECT_EQ(DetectImageFormat(View(EncodePNG(Pixel))), ifPNG);
  EXPECT_EQ(DetectImageFormat(View(EncodeJPEG(Pixel, 90))), ifJPEG);
  EXPECT_EQ(DetectImageFormat(View(WriteBmp(1, 1, 24, 0, {}, {0, 0, 0, 0}))), ifBMP);
  EXPECT_EQ(DetectImageFormat(View(TBytes{'G', 'I', 'F', '8'})), ifUnknown);
  std::string Error;
  EXPECT_FALSE(DecodeImage(View(TBytes{'G', 'I', 'F', '8'}), &Error));
  EXPECT_EQ(Error, "unknown image format");

  // A PNG saved under a .jpg name still decodes.
  const auto Folder = std::filesystem::temp_directory_path() / ("cantovo-image-" + std::to_string(::getpid()));
  std::filesystem::create_directories(Folder);
  const TBytes Png = EncodePNG(Pixel);
  // PNG bytes under a .jpg name: loading must follow the content, not the extension.
  std::ofstream(Folder / "cover.jpg", std::ios::binary).write(reinterpret_cast<const char*>(Png.data()), Png.size());
  EXPECT_TRUE(LoadImageFile(Folder / "cover.jpg"));
  EXPECT_FALSE(LoadImageFile(Folder / "missing.jpg", &Error));
  EXPECT_FALSE(Error.empty());
  // EXPECT rather than ASSERT above keeps this cleanup reached even when a check fails.
  std::filesystem::remove_all(Folder);
}

TEST(ImageEncode, PngIsLosslessAndJpegClose) {
  TImage Image = TImage::Blank(3, 2, 4);
  // I * 37 wraps past 255, so the 24 bytes, alpha included, all differ from their neighbours.
  for (std::size_t I = 0; I < Image.Pixels.size(); ++I) Image.Pixels[I] = static_cast<std::uint8_t>(I * 37);
  const auto Png = DecodePNG(View(EncodePNG(Image)));
  ASSERT_TRUE(Png);
  EXPECT_EQ(Png->Channels, 4);
  EXPECT_EQ(Png->Pixels, Image.Pixels);

  TImage Flat = TImage::Blank(8, 8, 3);
  // Only the red channel is 250, so a mix-up of channels in the JPEG path would show.
  for (std::size_t I = 0; I < Flat.Pixels.size(); I += 3) Flat.Pixels[I] = 250;
  const auto Jpeg = DecodeJPEG(View(EncodeJPEG(Flat, 95)));
  ASSERT_TRUE(Jpeg);
  EXPECT_NEAR(Jpeg->Pixel(4, 4)[0], 250, 4);
  EXPECT_NEAR(Jpeg->Pixel(4, 4)[1], 0, 4);
  // An empty picture encodes to no bytes rather than to a zero-sized file.
  EXPECT_TRUE(EncodePNG(TImage{}).empty());
}
}  // namespace

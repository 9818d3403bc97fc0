// cantovo-cli text and shaders, run as programs. The text command reads the tiny fixture fonts,
// whose numbers are worked out in tests/fixtures/fonts/README.md.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "image/Image.h"
#include "tests/cli/RunCli.h"

namespace {

namespace fs = std::filesystem;

// Points the text command at the fixture fonts; the trailing space lets further switches follow
// directly.
const std::string Fixture = std::string("--resources '") + CANTOVO_FIXTURES + "/fonts' ";

// Parsing does not throw, so bad output becomes a discarded value; callers check is_object before
// reading fields, and a wrong exit code is reported without stopping the test.
nlohmann::json RunTextJson(const std::string& AArgs, int AExpectedExit = 0) {
  const TCliResult Result = RunCli(AArgs);
  EXPECT_EQ(Result.ExitCode, AExpectedExit) << AArgs;
  return nlohmann::json::parse(Result.Out, nullptr, false);
}

TEST(TextCli, PrintsWidthPenAndQuads) {
  const auto Json = RunTextJson("text " + Fixture + "--font 0 --size 20 --pos 100,50 --align 1 AB");
  ASSERT_TRUE(Json.is_object()) << Json;
  EXPECT_NEAR(Json["width"].get<double>(), 41.8, 1e-4);
  // Centred: the text starts 20.9 left of 100 and the pen ends 20.9 right of it.
  EXPECT_NEAR(Json["pen"][0].get<double>(), 120.9, 1e-4);
  EXPECT_EQ(Json["pen"][1].get<double>(), 50);
  ASSERT_EQ(Json["quads"].size(), 2u);
  const auto& A = Json["quads"][0];
  // The corners run along the top from x 105.7 to 86.7 at y 60, then back along y 100. The 19-wide
  // box of 'A' sits 7.6 right of where the centred text starts: 100 - 20.9 = 79.1, and 79.1 + 7.6
  // = 86.7.
  const double Corners[4][2] = {{105.7, 60}, {86.7, 60}, {86.7, 100}, {105.7, 100}};
  for (int I = 0; I < 4; ++I)
    for (int J = 0; J < 2; ++J) EXPECT_NEAR(A["corners"][I][J].get<double>(), Corners[I][J], 1e-4) << I << J;
  EXPECT_EQ(A["tex"][2], nlohmann::json({0.0, 0.3125}));
  EXPECT_EQ(A["color"], nlohmann::json({1.0, 1.0, 1.0, 1.0}));
}

TEST(TextCli, SlideItalicAspectAndColours) {
  auto Json =
      RunTextJson("text " + Fixture + "--font 0 --size 20 --pos 100,50 --slide 0.75 --color 1,0,0 --color2 0,0,1 AB");
  // With --slide the two letters come back as three quads; the second takes --color and the third
  // --color2.
  ASSERT_EQ(Json["quads"].size(), 3u);
  EXPECT_EQ(Json["quads"][1]["color"], nlohmann::json({1.0, 0.0, 0.0, 1.0}));
  EXPECT_EQ(Json["quads"][2]["color"], nlohmann::json({0.0, 0.0, 1.0, 1.0}));
  EXPECT_NEAR(Json["quads"][2]["corners"][1][0].get<double>(), 135.34, 1e-4);

  Json = RunTextJson("text " + Fixture + "--font 0 --size 20 --pos 100,50 --italic A");
  // Without italic, corner 0 of 'A' at pos 100 lies at x 126.6, the right edge of its box; italic
  // moves it to 149.4.
  EXPECT_NEAR(Json["quads"][0]["corners"][0][0].get<double>(), 149.4, 1e-4);

  Json = RunTextJson("text " + Fixture + "--font 0 --size 20 --aspect 1.7777778 AB");
  // The width shrinks by 1.3333/1.7778, so 41.8 × 0.75 = 31.35.
  EXPECT_NEAR(Json["width"].get<double>(), 31.35, 1e-3);
}

TEST(TextCli, DrawsThePng) {
  // A name built from the process id keeps parallel runs from writing the same file. The file is
  // removed before the image is checked, so a failed assertion leaves nothing behind.
  const fs::path Png = fs::temp_directory_path() / ("cantovo-textcli-" + std::to_string(::getpid()) + ".png");
  const auto Json = RunTextJson("text " + Fixture + "--font 0 --size 20 --pos 100,50 --png '" + Png.string() + "' A");
  ASSERT_TRUE(Json.is_object());
  const auto Image = LoadImageFile(Png);
  fs::remove(Png);
  ASSERT_TRUE(Image);
  // Pixel positions in the PNG match the JSON coordinates on an 800 × 600 canvas.
  ASSERT_EQ(Image->Width, 800);
  ASSERT_EQ(Image->Height, 600);
  // The fixture's 'A' is a filled box over x 107.6..126.6, y 60..100.
  EXPECT_GT(Image->Pixel(117, 80)[0], 240);
  // Samples right of the box and below it must stay black in the red channel.
  EXPECT_EQ(Image->Pixel(140, 80)[0], 0);
  EXPECT_EQ(Image->Pixel(117, 105)[0], 0);
}

TEST(TextCli, ExitCodes) {
  // Exit 1 is for a run that cannot go on, here a missing font folder. Exit 2 is for a command
  // line that is incomplete, malformed or out of range.
  const std::pair<std::string, int> Cases[] = {
      {"text --resources /nonexistent --font 0 --size 20 A", 1},
      {"text " + Fixture + "--size 20 A", 2},         // no font
      {"text " + Fixture + "--font 0 A", 2},          // no size
      {"text " + Fixture + "--font 0 --size 20", 2},  // no text
      {"text " + Fixture + "--font 0 --size 20 --align 3 A", 2},
      {"text " + Fixture + "--font 0 --size 20 --pos 1 A", 2},
      {"text " + Fixture + "--font 0 --size 20 --color 1,0 A", 2},
      {"text " + Fixture + "--font 0 --size 20 --bogus A", 2},
      {"shaders --quality 5", 2},
      {"shaders --quality", 2},
  };
  for (const auto& [Args, Exit] : Cases) EXPECT_EQ(RunCli(Args).ExitCode, Exit) << Args;
}

TEST(ShadersCli, ReportsTheSlotsOfAQuality) {
  const std::pair<int, std::vector<std::string>> Cases[] = {
      {1, {"blurbehind"}}, {2, {"blurbehind", "shadow"}}, {4, {"blurbehind", "shadow", "blurbehindx", "blurbehindy"}}};
  for (const auto& [Quality, Extra] : Cases) {
    const auto Json = RunTextJson("shaders --quality " + std::to_string(Quality));
    ASSERT_TRUE(Json.is_object());
    EXPECT_EQ(Json["quality"], Quality);
    EXPECT_EQ(Json["available"], true);
    // Every tested quality reports all twelve programs: eight are on at each of them, and a higher
    // quality adds to the extras of the lower one.
    ASSERT_EQ(Json["programs"].size(), 12u);
    int Enabled = 0;
    for (const auto& Item : Json["programs"].items()) Enabled += Item.value().get<bool>();
    EXPECT_EQ(Enabled, 8 + static_cast<int>(Extra.size())) << Quality;
    for (const std::string& Name : Extra) EXPECT_EQ(Json["programs"][Name], true) << Name;
  }
  // Without --quality the command reports quality 4.
  EXPECT_EQ(RunTextJson("shaders")["quality"], 4);
}

}  // namespace

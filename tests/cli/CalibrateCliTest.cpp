// cantovo-cli calibrate on SDL's disk audio driver: the "microphone" reads a file that holds the
// click series with noise and a few missed clicks. A file written beforehand is no loopback (the
// driver paces output and capture by separate sleeps), so these tests check what the command
// hears and reports; the measured value itself is proved by the round trip through a FIFO
// (MicDelayRoundTripTest.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "audio/calibrate/Calibration.h"
#include "tests/app/TempDir.h"
#include "tests/cli/RunCli.h"

namespace {

constexpr int Clicks = 8;

// 16-bit stereo at 44100 Hz, the voice on the left (on the right with ARight): the clicks
// ADelayMs late, over noise, with another sound on the other channel that must not count.
void WriteCapture(const std::filesystem::path& AFile, double ADelayMs, const std::set<int>& AMissed,
                  bool ARight = false) {
  TClickSeries Series;
  Series.Clicks = Clicks;
  const auto Frames = SeriesFrames(Series) + 44100;
  const auto Shift = static_cast<std::int64_t>(std::lround(ADelayMs * 44.1));
  std::mt19937 Random(11);
  std::uniform_int_distribution<int> Noise(-700, 700);
  std::ofstream Out(AFile, std::ios::binary);
  for (std::int64_t F = 0; F < Frames; ++F) {
    const std::int64_t Click = F - Shift;
    const double At = static_cast<double>(Click) * 1000 / 44100 - Series.LeadMs;
    const int K = At < 0 ? -1 : static_cast<int>(At / Series.IntervalMs);
    const int Heard = AMissed.count(K) ? 0 : ClickSampleAt(Series, Click) / 2;
    std::int16_t Frame[2] = {static_cast<std::int16_t>(Heard + Noise(Random)),
                             static_cast<std::int16_t>(F % 9000 == 4000 ? 20000 : 0)};
    if (ARight) std::swap(Frame[0], Frame[1]);
    Out.write(reinterpret_cast<const char*>(Frame), sizeof Frame);
  }
}

class CalibrateCli : public testing::TestWithParam<double> {
 protected:
  TCliResult Calibrate(const std::string& AArgs) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", (Dir.Path() / "microphone.raw").c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", (Dir.Path() / "speaker.raw").c_str(), 1);
    const TCliResult Result = RunCli("calibrate --config '" + Dir.Path().string() + "' " + AArgs);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILEIN");
    unsetenv("SDL_DISKAUDIOFILE");
    return Result;
  }
  TTempDir Dir{"calibrate-cli"};
};

TEST_P(CalibrateCli, HearsTheClicksAndReports) {
  const double Delay = GetParam();
  WriteCapture(Dir.Path() / "microphone.raw", Delay, {1, 6});
  const TCliResult Result = Calibrate("--clicks " + std::to_string(Clicks));
  EXPECT_NE(Result.ExitCode, 2) << Result.Out;
  const nlohmann::json Json = nlohmann::json::parse(Result.Out, nullptr, false);
  ASSERT_FALSE(Json.is_discarded()) << Result.Out;
  std::cout << "[ calibrate ] " << Result.Out;
  EXPECT_TRUE(Json.contains("delay_ms"));
  EXPECT_TRUE(Json.contains("spread_ms"));
  EXPECT_EQ(Json["onsets"], Clicks - 2);
  EXPECT_EQ(Json["clicks"], Clicks);
  // The clicks went to the output device, one interval apart.
  EXPECT_GT(std::filesystem::file_size(Dir.Path() / "speaker.raw"), 44100u * 4);
}

INSTANTIATE_TEST_SUITE_P(Delays, CalibrateCli, testing::Values(60.0, 150.0, 300.0));

// config.ini puts player 1 on the right channel of the disk driver's device: that one listens.
// It misses a click; the left channel's pulses would answer every one.
TEST_F(CalibrateCli, ListensWhereConfigIniPutsTheFirstSinger) {
  WriteCapture(Dir.Path() / "microphone.raw", 120, {2}, true);
  std::ofstream(Dir.Path() / "config.ini")
      << "[Record]\nDeviceName1=System audio capture device\nInput1=0\nChannelL1=0\nChannelR1=1\n";
  const TCliResult Result = Calibrate("--clicks 4");
  EXPECT_NE(Result.ExitCode, 2) << Result.Out;
  const nlohmann::json Json = nlohmann::json::parse(Result.Out, nullptr, false);
  ASSERT_FALSE(Json.is_discarded()) << Result.Out;
  EXPECT_EQ(Json["onsets"], 3);
}

TEST_F(CalibrateCli, SilenceFailsButStillReports) {
  WriteCapture(Dir.Path() / "microphone.raw", 0, {0, 1, 2});
  const TCliResult Result = Calibrate("--clicks 3");
  EXPECT_EQ(Result.ExitCode, 1);
  const nlohmann::json Json = nlohmann::json::parse(Result.Out, nullptr, false);
  ASSERT_FALSE(Json.is_discarded()) << Result.Out;
  EXPECT_EQ(Json["onsets"], 0);
  EXPECT_EQ(Json["clicks"], 3);
  EXPECT_TRUE(Json.contains("delay_ms"));
  EXPECT_TRUE(Json.contains("spread_ms"));
}

TEST_F(CalibrateCli, BadArgumentsAndMissingDevice) {
  for (const char* Args : {"--clicks 2", "--clicks 101", "--clicks x", "--clicks", "--device", "--bogus"})
    EXPECT_EQ(RunCli(std::string("calibrate ") + Args).ExitCode, 2) << Args;
  WriteCapture(Dir.Path() / "microphone.raw", 0, {});
  const TCliResult Result = Calibrate("--device 'No Such Microphone'");
  EXPECT_EQ(Result.ExitCode, 1);
  EXPECT_TRUE(Result.Out.empty());
}

}  // namespace

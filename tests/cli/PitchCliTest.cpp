/*
 * Writes WAV files with known content, runs `cantovo-cli pitch` on them and reads one JSON object
 * per output line. Wav puts a steady second tone on the right channel, and it must not change the
 * result. The tests check the number of blocks and their end times for the default and chosen
 * hops, and how --micboost, --threshold, --dynamic and --detector change loudness and tone.
 * Unreadable files and bad arguments must give exit 2 with no output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "audio/capture/RecordWav.h"
#include "tests/cli/RunCli.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

class PitchCli : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = std::filesystem::temp_directory_path() / ("cantovo-pitchcli-" + std::to_string(getpid()));
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  // Left channel: a sine (or noise when AFrequency is 0); right channel: a different tone that must be ignored.
  std::string Wav(const std::string& AName, double AFrequency, int AFrames, int AChannels = 2, int ARate = 44100,
                  double AAmplitude = 16000) {
    std::vector<std::int16_t> Samples;
    std::mt19937 Random(5);
    for (int F = 0; F < AFrames; ++F) {
      // A frequency of 0 switches to uniform noise between -30000 and 30000 from a fixed seed, so
      // every run writes the same noise.
      const double Left = AFrequency > 0 ? AAmplitude * std::sin(2 * Pi * AFrequency * F / 44100)
                                         : static_cast<double>(static_cast<int>(Random() % 60001) - 30000);
      Samples.push_back(static_cast<std::int16_t>(std::lround(Left)));
      // The right channel is sin(F * 0.05), the same for every AFrequency.
      if (AChannels == 2) Samples.push_back(static_cast<std::int16_t>(std::lround(16000 * std::sin(F * 0.05))));
    }
    const std::string File = (Dir / AName).string();
    EXPECT_TRUE(WriteRecordWav(File, Samples, AChannels, ARate));
    return File;
  }

  static std::vector<nlohmann::json> Lines(const std::string& AOut) {
    std::vector<nlohmann::json> Result;
    std::istringstream In(AOut);
    std::string Line;
    while (std::getline(In, Line)) Result.push_back(nlohmann::json::parse(Line));
    return Result;
  }

  std::filesystem::path Dir;
};

TEST_F(PitchCli, PrintsOneLinePerBlockWithTheToneOfTheLeftChannel) {
  const std::string File = Wav("a.wav", 220, 22050);
  const auto Result = RunCli("pitch " + File);
  ASSERT_EQ(Result.ExitCode, 0);
  const auto Out = Lines(Result.Out);
  ASSERT_EQ(Out.size(), 25u);  // 22050 / 882
  // Each line's t is the end of its block in seconds: 882 / 44100 = 0.02 for the first block and
  // 22050 / 44100 = 0.5 for the last.
  EXPECT_DOUBLE_EQ(Out[0]["t"].get<double>(), 0.02);
  EXPECT_DOUBLE_EQ(Out[24]["t"].get<double>(), 0.5);
  EXPECT_EQ(Out[0].size(), 3u);
  EXPECT_TRUE(Out[24]["SzczytJest"].get<bool>());
  // The 220 Hz tone here and the 110 Hz mono tone below both expect Ton 9, so Ton does not carry
  // the octave.
  EXPECT_EQ(Out[24]["Ton"].get<double>(), 9);
}

TEST_F(PitchCli, OptionsReachTheAnalysis) {
  struct Case {
    std::string Args;
    int Frames;
    std::size_t Lines;
    double LastT;
    bool Loud;
    double Ton;
  };
  const std::string Mono = Wav("mono.wav", 110, 10000, 1);
  const std::string Noise = Wav("noise.wav", 0, 8820);
  const std::string Quiet = Wav("quiet.wav", 220, 8820, 2, 44100, 2900);  // 4.4 %
  for (const Case& C : {
           // With a hop of 3000, the blocks end at frames 3000, 6000, 9000 and 10000, which gives
           // four lines and a last t of 10000 / 44100.
           Case{Mono + " --hop 3000", 10000, 4, 10000 / 44100.0, true, 9},  // last block is short
           Case{Mono + " --dynamic --hop 5000", 10000, 2, 10000 / 44100.0, true, 9},
           Case{Noise + " --micboost 3 --hop 8820", 8820, 1, 0.2, true, -1},
           Case{Quiet + " --threshold 9 --hop 8820", 8820, 1, 0.2, false, 0},  // unknown index: 5 %
           Case{Quiet + " --threshold 0 --hop 8820", 8820, 1, 0.2, true, 9},
       }) {
    const auto Result = RunCli("pitch " + C.Args);
    ASSERT_EQ(Result.ExitCode, 0) << C.Args;
    const auto Out = Lines(Result.Out);
    ASSERT_EQ(Out.size(), C.Lines) << C.Args;
    // The tolerance of 1e-9 is needed because end times such as 10000 / 44100 are not exact in
    // floating point.
    EXPECT_NEAR(Out.back()["t"].get<double>(), C.LastT, 1e-9) << C.Args;
    EXPECT_EQ(Out.back()["SzczytJest"].get<bool>(), C.Loud) << C.Args;
    EXPECT_NEAR(Out.back()["Ton"].get<double>(), C.Ton, 0.125) << C.Args;
  }
}

TEST_F(PitchCli, UnusableInputIsExitTwo) {
  const std::string Rate = Wav("rate.wav", 220, 1000, 2, 22050);
  std::ofstream(Dir / "text.wav") << "not a wave file";
  // These bytes are written raw to eight.wav, which must be refused like the other unusable files.
  std::vector<std::uint8_t> EightBit = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                        16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x44, 0xAC, 0, 0, 1, 0, 8, 0,
                                        'd', 'a', 't', 'a', 0, 0, 0, 0};
  std::ofstream((Dir / "eight.wav"), std::ios::binary)
      .write(reinterpret_cast<const char*>(EightBit.data()), static_cast<std::streamsize>(EightBit.size()));
  const std::string Good = Wav("good.wav", 220, 1000);
  // The cases are a 22050 Hz file, a text file, eight.wav, a missing file, no file at all, a hop
  // of zero, a hop that is not a number, --threshold without a value, and an unknown option.
  for (const std::string& Args :
       {Rate, (Dir / "text.wav").string(), (Dir / "eight.wav").string(), (Dir / "missing.wav").string(),
        std::string(), Good + " --hop 0", Good + " --hop x", Good + " --threshold", Good + " --bogus"}) {
    const auto Result = RunCli("pitch " + Args);
    EXPECT_EQ(Result.ExitCode, 2) << Args;
    EXPECT_EQ(Result.Out, "") << Args;
  }
}

// --detector precise: C6, above the standard search, is heard as C; loud noise is no tone.
TEST_F(PitchCli, DetectorChoosesTheAnalysis) {
  const std::string High = Wav("c6.wav", 1046.5, 8820);
  const std::string Noise = Wav("noise.wav", 0, 8820);
  struct TCase {
    std::string Args;
    bool Tone;
    double Ton;
  };
  for (const TCase& C : {TCase{High + " --detector precise", true, 0}, TCase{Noise + " --detector precise", false, 0},
                         TCase{Noise + " --detector standard", true, -2}}) {
    const auto Result = RunCli("pitch " + C.Args);
    ASSERT_EQ(Result.ExitCode, 0) << C.Args;
    const auto Out = Lines(Result.Out);
    // 8820 frames at the default hop of 882 give ten lines.
    ASSERT_EQ(Out.size(), 10u) << C.Args;
    EXPECT_EQ(Out.back()["SzczytJest"], C.Tone) << C.Args;
    // A negative Ton in a case means the tone value is not checked; only SzczytJest is.
    if (C.Ton >= 0) {
      EXPECT_EQ(Out.back()["Ton"].get<double>(), C.Ton) << C.Args;
    }
  }
  // A missing detector name, an unknown name and a capitalised spelling are all usage errors.
  for (const std::string& Args : {High + " --detector", High + " --detector fast", High + " --detector Precise"}) {
    const auto Result = RunCli("pitch " + Args);
    EXPECT_EQ(Result.ExitCode, 2) << Args;
    EXPECT_EQ(Result.Out, "") << Args;
  }
}

}  // namespace

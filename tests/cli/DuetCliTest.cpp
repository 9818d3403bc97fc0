// cantovo-cli on a duet: `song` lists both parts with their singers, `score` gives each singer
// their part as the game does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "assetgen/songsynth/Voice.h"
#include "audio/capture/RecordWav.h"
#include "tests/app/TempDir.h"
#include "tests/cli/RunCli.h"

namespace {

namespace synth = cantovo::songsynth;

const std::string DuetFile = std::string(CANTOVO_FIXTURES) + "/sing/duet-round.txt";

nlohmann::json RunJson(const std::string& AArgs) {
  const TCliResult Result = RunCli(AArgs);
  EXPECT_EQ(Result.ExitCode, 0) << AArgs << "\n" << Result.Out;
  return nlohmann::json::parse(Result.Out, nullptr, false);
}

TEST(DuetCli, SongListsEveryPartWithItsSinger) {
  const nlohmann::json Out = RunJson("song '" + DuetFile + "'");
  ASSERT_TRUE(Out.is_object());
  const nlohmann::json& Parts = Out["parts"];
  ASSERT_EQ(Parts.size(), 2u);
  EXPECT_EQ(Parts[0]["Singer"], "Leader");
  EXPECT_EQ(Parts[1]["Singer"], "Echo");
  // "part" stays the first part, in the same form without the singer.
  nlohmann::json First = Parts[0];
  First.erase("Singer");
  EXPECT_EQ(Out["part"], First);
  EXPECT_EQ(Parts[1]["FirstBeat"], 20);
  EXPECT_EQ(Parts[1]["Sentences"].size(), 5u);
  const nlohmann::json& Rap = Parts[1]["Sentences"][4]["Notes"];
  EXPECT_EQ(Rap[0]["TypeChar"], "R");
  EXPECT_EQ(Rap[2]["TypeChar"], "G");
  EXPECT_EQ(Rap[2]["Text"], " row!");

  // A song of one part lists that part alone, without a singer name.
  const nlohmann::json Single =
      RunJson("song '" + std::string(CANTOVO_FIXTURES) + "/songs/Pop/Simple Song/simple.txt'");
  ASSERT_EQ(Single["parts"].size(), 1u);
  EXPECT_EQ(Single["parts"][0]["Singer"], "");
}

TEST(DuetCli, ScoreGivesOddSingersTheFirstPartAndEvenSingersTheSecond) {
  const TTempDir Dir("duet-cli");
  for (int Part = 0; Part < 2; ++Part) {
    synth::TMelody Melody;
    std::string Error;
    ASSERT_TRUE(synth::LoadMelody(DuetFile, Melody, Error, Part)) << Error;
    ASSERT_TRUE(WriteRecordWav((Dir.Path() / ("part" + std::to_string(Part + 1) + ".wav")).string(),
                               synth::RenderSinger(Melody, synth::TSingerOptions{}), 1, 44100));
  }
  const std::string P1 = " --voice '" + (Dir.Path() / "part1.wav").string() + "'";
  const std::string P2 = " --voice '" + (Dir.Path() / "part2.wav").string() + "'";
  const nlohmann::json Out = RunJson("score '" + DuetFile + "'" + P1 + P2 + P1);
  ASSERT_EQ(Out["players"].size(), 3u);
  for (int P = 0; P < 3; ++P) {
    EXPECT_EQ(Out["players"][P]["Part"], P % 2);
    EXPECT_GE(Out["players"][P]["ScoreTotalI"].get<int>(), 9500) << P;
  }
  // Alone, the second part's voice sings the first part: it misses.
  EXPECT_LT(RunJson("score '" + DuetFile + "'" + P2)["players"][0]["ScoreTotalI"].get<int>(), 6000);
}

}  // namespace

/*
 * Drives the profiles command against a fresh profile folder for each test and checks the JSON it
 * prints and its exit codes. Run puts the quoted folder before every command, so each call works
 * on the same folder and sees what earlier calls created. The first test builds two profiles, adds
 * scores and reads them back by listing and by a top-five query. The second expects exit 1 for a
 * refused action on a well-formed command and exit 2 for a malformed command line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/TempDir.h"
#include "tests/cli/RunCli.h"

namespace {

using nlohmann::json;

class ProfilesCli : public ::testing::Test {
 protected:
  // The root is wrapped in single quotes for the shell, but AArgs is passed as written, so a name
  // with a space must bring its own quotes.
  TCliResult Run(const std::string& AArgs) const { return RunCli("profiles '" + Root.string() + "' " + AArgs); }

  // Named after the running test, so the two tests never share a folder.
  TTempDir Temp{std::string("profiles-cli-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::filesystem::path Root = Temp.Path() / "Profiles";
};

TEST_F(ProfilesCli, CreateScoreListAndTopFive) {
  auto Result = Run("--create Anna");
  ASSERT_EQ(Result.ExitCode, 0);
  EXPECT_EQ(json::parse(Result.Out)["Dir"], "Anna/");
  ASSERT_EQ(Run("--create 'Bob B'").ExitCode, 0);
  ASSERT_EQ(Run("--add-score Anna Artist Title Creator 1 5000").ExitCode, 0);
  ASSERT_EQ(Run("--add-score 'Bob B' Artist Title Creator M 6000").ExitCode, 0);
  Result = Run("--add-score Anna Artist Title Creator 1 7000");
  ASSERT_EQ(Result.ExitCode, 0);
  // A level's scores are kept highest first: the later 7000 goes ahead of the earlier 5000.
  EXPECT_EQ(json::parse(Result.Out)["Songs"][0]["Scores"][1], json::parse("[7000, 5000]"));

  Result = Run("");
  ASSERT_EQ(Result.ExitCode, 0);
  const json List = json::parse(Result.Out);
  ASSERT_EQ(List.size(), 2u);
  EXPECT_EQ(List[0]["Name"], "Anna");
  EXPECT_EQ(List[0]["Locked"], false);
  EXPECT_EQ(List[0]["AvatarName"], "");
  const json& Song = List[0]["Songs"][0];
  EXPECT_EQ(Song["Artist"], "Artist");
  EXPECT_EQ(Song["Title"], "Title");
  EXPECT_EQ(Song["Creator"], "Creator");
  EXPECT_EQ(Song["Imported"], false);
  // One entry per level: two scores were added at level 1, so index 1 counts 2 and the other
  // levels 0.
  EXPECT_EQ(Song["TimesPlayed"], json::parse("[0, 2, 0, 0, 0]"));
  EXPECT_EQ(Song["Scores"], json::parse("[[], [7000, 5000], [], [], []]"));
  EXPECT_EQ(List[1]["Dir"], "Bob B/");

  // The second profile's score was added with level M, yet it shows here at level 1 between 7000
  // and 5000: scores from all profiles are merged, highest first.
  Result = Run("--top5 Artist Title Creator 1");
  ASSERT_EQ(Result.ExitCode, 0);
  EXPECT_EQ(json::parse(Result.Out), json::parse(R"([{"Profile": "Anna", "Score": 7000},
      {"Profile": "Bob B", "Score": 6000}, {"Profile": "Anna", "Score": 5000}])"));
  EXPECT_EQ(json::parse(Run("--top5 Artist Title Creator 0").Out), json::array());
}

TEST_F(ProfilesCli, ErrorsAndUsage) {
  struct TCase {
    std::string Args;
    int ExitCode;
  };
  ASSERT_EQ(Run("--create Anna").ExitCode, 0);
  std::filesystem::create_directories(Root / "Carl");
  const TCase Cases[] = {
      {"--create Anna", 1},                                  // exists
      {"--create Carl", 1},                                  // a folder of that name exists
      {"--create 'a:b'", 1},                                 // invalid
      {"--create ..", 1},                                    // invalid
      {"--add-score Nobody A T C 0 1", 1},                   // no such profile
      {"--add-score 'a?' A T C 0 1", 1},                     // invalid
      {"--add-score Anna A T C 9 1", 2},                     // bad level
      {"--add-score Anna A T C 0 lots", 2},                  // bad score
      {"--add-score Anna A T C 0", 2},                       // missing argument
      {"--top5 A T C", 2},                                   // missing argument
      {"--bogus", 2},                                        // unknown switch
      {"--create", 2},                                       // missing name
  };
  for (const TCase& Case : Cases) EXPECT_EQ(Run(Case.Args).ExitCode, Case.ExitCode) << Case.Args;
  EXPECT_EQ(RunCli("profiles").ExitCode, 2);
  EXPECT_EQ(RunCli("profiles '" + (Root / "missing").string() + "'").ExitCode, 1);
}

}  // namespace

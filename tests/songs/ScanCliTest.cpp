/*
 * Runs the command-line "scan" over a shared three-song tree and checks the printed JSON. It
 * covers entry field order and list order, category tabs made with "--sort" and "--tabs", opening
 * one tab with "--open", narrowing with "--filter", and exit code 2 for bad arguments. Output is
 * parsed as ordered_json so the key sequence can be compared as printed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/RunCli.h"
#include "tests/songs/SongsTestLibrary.h"

namespace {

namespace fs = std::filesystem;
using ordered_json = nlohmann::ordered_json;  // keeps the printed member order

class ScanCli : public ::testing::Test {
 protected:
  // The tree is written once for the whole suite, and removed first so files left by an earlier
  // run add no songs. Tests must therefore not change it.
  static void SetUpTestSuite() {
    Root = TestTempDir() / "cli-scan";
    fs::remove_all(Root);
    WriteTestFile(Root / "Rock/ABBA/song.TXT", SongText("ABBA", "Waterloo", "#GENRE:Rock\n#EDITION:Pop\n"));
    WriteTestFile(Root / "Pop/Kate Bush/a.txt", SongText("Kate Bush", "Babooshka", "#GENRE:rock\n#EDITION:pop\n"));
    WriteTestFile(Root / "own.txt", SongText("2Pac", "Changes", "#GENRE:Rap\n#LANGUAGE:English\n"));
  }
  static ordered_json Scan(const std::string& AArgs, int AExpectedExit = 0) {
    const TCliResult Result = RunCli("scan '" + Root.string() + "' " + AArgs);
    EXPECT_EQ(Result.ExitCode, AExpectedExit) << Result.Out;
    // Passing false makes unparsable output give a discarded value instead of throwing, so a
    // broken run fails the checks rather than aborting the test.
    return ordered_json::parse(Result.Out, nullptr, false);
  }
  static inline fs::path Root;
};

TEST_F(ScanCli, PrintsEveryEntryInListOrder) {
  const ordered_json Out = Scan("");
  ASSERT_TRUE(Out.is_array());
  ASSERT_EQ(Out.size(), 3u);
  const ordered_json& First = Out[0];
  std::vector<std::string> Keys;
  for (auto It = First.begin(); It != First.end(); ++It) Keys.push_back(It.key());
  EXPECT_EQ(Keys, (std::vector<std::string>{"Artist", "Title", "Main", "Visible", "ParentCatNum", "Edition", "Genre",
                                            "Language", "Folder", "File"}));
  // The song file lying directly in Root comes first in list order.
  EXPECT_EQ(First["Artist"], "2Pac");
  EXPECT_EQ(First["File"], "own.txt");
  EXPECT_EQ(First["Language"], "English");
  EXPECT_EQ(First["Main"], false);
  EXPECT_EQ(First["Visible"], true);
  EXPECT_EQ(Out[1]["File"], "Rock/ABBA/song.TXT");
  // Folder is the first folder below Root, "Rock", not the artist folder "ABBA".
  EXPECT_EQ(Out[1]["Folder"], "Rock");
  EXPECT_EQ(Out[2]["Artist"], "Kate Bush");
}

TEST_F(ScanCli, TabsOpenAndFilter) {
  ordered_json Out = Scan("--sort 1 --tabs");
  // Sort 1 adds one header per genre, Rap and Rock, counting "Rock" and "rock" as one. That gives
  // two headers plus three songs: 5 entries.
  ASSERT_EQ(Out.size(), 5u);
  EXPECT_EQ(Out[0]["Artist"], "Rap");
  EXPECT_EQ(Out[0]["Main"], true);
  EXPECT_EQ(Out[0]["Title"], "( 1 songs )");  // the English texts of the installation
  EXPECT_EQ(Out[2]["Artist"], "Rock");        // Rock and rock are one category
  EXPECT_EQ(Out[2]["Title"], "( 2 songs )");
  // With no tab open, the songs under the Rock header are hidden.
  EXPECT_EQ(Out[3]["Visible"], false);

  // Opening tab 1 opens Rock: its two songs show, and the song under Rap at index 1 is hidden.
  Out = Scan("--sort 1 --tabs --open 1");
  EXPECT_EQ(Out[1]["Visible"], false);
  EXPECT_EQ(Out[3]["Visible"], true);
  EXPECT_EQ(Out[4]["Visible"], true);
  EXPECT_EQ(Out[4]["ParentCatNum"], 1);

  // Sort 5 gives six entries, and with tab 0 open and the filter applied only Babooshka is
  // visible.
  Out = Scan("--sort 5 --tabs --open 0 --filter 'bush|ba'");
  ASSERT_EQ(Out.size(), 6u);
  int Visible = 0;
  for (const ordered_json& Entry : Out)
    if (Entry["Visible"] == true) {
      ++Visible;
      EXPECT_EQ(Entry["Title"], "Babooshka");
    }
  EXPECT_EQ(Visible, 1);
}

TEST_F(ScanCli, BadInput) {
  EXPECT_EQ(RunCli("scan '" + (Root / "missing").string() + "'").ExitCode, 2);
  EXPECT_EQ(RunCli("scan").ExitCode, 2);
  // Each is rejected with exit 2: sort number out of range, a sort that is not a number, options
  // missing their value, and an unknown option.
  for (const char* Args : {"--sort 6", "--sort x", "--sort", "--open", "--filter", "--bogus"})
    EXPECT_EQ(RunCli("scan '" + Root.string() + "' " + Args).ExitCode, 2) << Args;
  fs::create_directories(TestTempDir() / "cli-empty");
  const TCliResult Empty = RunCli("scan '" + (TestTempDir() / "cli-empty").string() + "'");
  // An empty folder is not an error: exit 0 and an empty JSON array.
  EXPECT_EQ(Empty.ExitCode, 0);
  EXPECT_EQ(ordered_json::parse(Empty.Out, nullptr, false), ordered_json::array());
}

}  // namespace

/*
 * Runs the `song` command through the command-line runner and checks the JSON it prints. The JSON
 * holds the song header, the sung part with its lines and notes, and an error list. Exit code 0
 * means the song loaded, 1 means the file holds no playable song, and 2 covers usage and read
 * failures. Every run goes through `RunSongJson`, which checks the exit code and parses the
 * output, so later checks see a JSON value even when the output is not JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "tests/cli/RunCli.h"

namespace {

using nlohmann::json;

// Ends in "/songs/" so that fixture names can be appended directly; `CANTOVO_FIXTURES` comes from
// the build.
const std::string Fixtures = std::string(CANTOVO_FIXTURES) + "/songs/";

// The exit check is non-fatal and prints the command output on mismatch. Parsing with exceptions
// off yields a discarded value instead of throwing on bad output, so `is_object` or the key checks
// fail in its place.
json RunSongJson(const std::string& AArgs, int AExpectedExit) {
  const TCliResult Result = RunCli("song " + AArgs);
  EXPECT_EQ(Result.ExitCode, AExpectedExit) << Result.Out;
  return json::parse(Result.Out, nullptr, false);
}

// Sorted so that comparisons do not depend on the order in which the members were written.
std::vector<std::string> Keys(const json& AObject) {
  std::vector<std::string> Out;
  for (auto It = AObject.begin(); It != AObject.end(); ++It) Out.push_back(It.key());
  std::sort(Out.begin(), Out.end());
  return Out;
}

TEST(CmdSong, PrintsHeaderAndPart) {
  const json Out = RunSongJson("'" + Fixtures + "Pop/Simple Song/simple.txt'", 0);
  ASSERT_TRUE(Out.is_object());
  EXPECT_EQ(Out["ok"], true);
  // The bad #YEAR header is reported in "errors" while "ok" stays true, so this error does not
  // stop the song from loading.
  EXPECT_EQ(Out["errors"], json::array({"Wrong #YEAR header (19x9) in song."}));
  const json& H = Out["header"];
  std::vector<std::string> Expected = {"Artist", "Title", "Album", "Genre", "Language", "Edition", "Creator", "Year",
                                       "Length", "Version", "ID", "SongID", "Lyrics", "Notes", "MP3", "Cover",
                                       "Background", "PreviewMP3", "Video", "PreviewStart", "VideoGAP", "NotesGAP",
                                       "Start", "Finish", "Relative", "Resolution", "GAP", "BPM", "Folder",
                                       "CoverExists"};
  // Sorted to match the sorted result of `Keys`.
  std::sort(Expected.begin(), Expected.end());
  EXPECT_EQ(Keys(H), Expected);
  EXPECT_EQ(H["Artist"], "Test Choir");
  // BPM is a list of tempo sections, each with the beat where it starts.
  EXPECT_EQ(H["BPM"], json::parse(R"([{"BPM": 602.0, "StartBeat": 0.0}])"));
  EXPECT_EQ(H["GAP"], 1000.5);
  EXPECT_EQ(H["Finish"], 20001);
  EXPECT_EQ(H["Folder"], "Pop");
  EXPECT_EQ(H["CoverExists"], true);
  EXPECT_EQ(H["PreviewStart"], -1.0);

  const json& P = Out["part"];
  EXPECT_EQ(P["FirstBeat"], 0);
  EXPECT_EQ(P["LastBeat"], 24);
  EXPECT_EQ(P["Value"], 13.0);
  EXPECT_EQ(P["SingableSentencesCount"], 3);
  ASSERT_EQ(P["Sentences"].size(), 3u);
  const json& Line = P["Sentences"][1];
  EXPECT_EQ(Line, json::parse(R"({"Start": 10, "Finish": 21, "FirstBeat": 12, "LastBeat": 17, "LowestPitch": -3.0,
      "Value": 4.0, "Singable": true, "Notes": [
      {"TypeChar": "*", "BeatStart": 12, "BeatLength": 2, "Tone": -3.0, "Text": "world"},
      {"TypeChar": "F", "BeatStart": 16, "BeatLength": 2, "Tone": 0.0, "Text": " ~"}]})"));
  // Note text keeps its trailing blank, which marks the end of a word.
  EXPECT_EQ(P["Sentences"][0]["Notes"][1]["Text"], "lo ");
}

TEST(CmdSong, HeaderOnlyHasNoPart) {
  const json Out = RunSongJson("--header-only '" + Fixtures + "Pop/Simple Song/simple.txt'", 0);
  // With `--header-only` the object has exactly these three keys and no "part" key at all.
  EXPECT_EQ(Keys(Out), (std::vector<std::string>{"errors", "header", "ok"}));
  EXPECT_EQ(Out["header"]["Title"], "Simple Song");
}

struct TNoSongCase {
  const char* Name;
  std::string Args;
  std::vector<std::string> Errors;
};

class CmdSongNoSongTest : public testing::TestWithParam<TNoSongCase> {};

TEST_P(CmdSongNoSongTest, ExitsWithOne) {
  // Exit code 1 goes with "ok": false, but the error list may still be empty, as in the two
  // `NoArtist` cases.
  const json Out = RunSongJson(GetParam().Args, 1);
  EXPECT_EQ(Out["ok"], false);
  EXPECT_EQ(Out["errors"], json(GetParam().Errors));
  // Accepts "part" being either left out or written as null.
  EXPECT_TRUE(!Out.contains("part") || Out["part"].is_null());
}

INSTANTIATE_TEST_SUITE_P(Files, CmdSongNoSongTest,
                         testing::Values(TNoSongCase{"NoArtist", Fixtures + "no_artist.txt", {}},
                                         TNoSongCase{"NoArtistHeaderOnly", Fixtures + "no_artist.txt --header-only", {}},
                                         TNoSongCase{"BadTempo", Fixtures + "bad_bpm.txt", {"Wrong #BPM in song."}}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Exit code 2 covers no argument, an unknown option, an extra positional argument, a missing file
// and a directory (`Fixtures` itself) given as the song.
TEST(CmdSong, UsageAndReadErrors) {
  for (const std::string& Args : std::vector<std::string>{"", "--bogus " + Fixtures + "relative.txt", Fixtures + "relative.txt extra",
                                  Fixtures + "missing.txt", Fixtures})
    EXPECT_EQ(RunCli("song " + Args).ExitCode, 2) << Args;
}

TEST(CmdSong, RelativeSong) {
  const json Out = RunSongJson(Fixtures + "relative.txt", 0);
  EXPECT_EQ(Out["header"]["Relative"], true);
  // Reads a note of the third line, whose beat depends on how the relative file's line offsets
  // were applied.
  EXPECT_EQ(Out["part"]["Sentences"][2]["Notes"][0]["BeatStart"], 15);
}

}  // namespace

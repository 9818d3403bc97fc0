/*
 * Builds a folder tree that mixes song files with no 1.x version line and files declaring 1.0.0,
 * 1.1.0 and 1.2.0, and writes each file's media beside it. It then checks three paths over the
 * same tree: the in-process folder scan, the CLI count from "scan --versions", and the CLI "song"
 * dump of the 1.1.0 file. SetUp writes the files before each test, and the tests only read them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "tests/cli/RunCli.h"
#include "tests/songs/SongsTestLibrary.h"

namespace {

namespace fs = std::filesystem;
using TMixedJson = nlohmann::ordered_json;

// A library as players have it: old files and files of each 1.x version, side by side.
struct TLibraryFile {
  const char* Path;
  std::string Text;
  std::vector<const char*> MediaFiles;
};

// There are six entries. "NoAudio/none.txt" names no audio and gets no media, so it is the one
// song expected to be marked AudioMissing and logged. The 1.2.0 entry uses lower-case keys and a
// "v" before its version, yet it is still counted as "1.2.0" and its "s.flac" is listed.
std::vector<TLibraryFile> MixedLibrary() {
  return {
      {"Old/old.txt", SongText("Old", "Mp3 Song", "#MP3:old.mp3\n#GENRE:Rock\n"), {"old.mp3"}},
      {"Old Int/int.txt", SongText("Int", "Version Two", "#VERSION:2\n#MP3:a.mp3\n"), {"a.mp3"}},
      {"V100/v100.txt", "#VERSION:1.0.0\n" + SongText("New", "Audio Only", "#AUDIO:song.ogg\n"), {"song.ogg"}},
      {"V110/v110.txt",
       "#VERSION:1.1.0\n" + SongText("Newer", "Both", "#MP3:x.mp3\n#AUDIO:song.m4a\n#GENRE:Pop, Rock\n"),
       {"song.m4a"}},
      {"V120/v120.txt", "#version:v1.2.0\n#artist:Lower\n#title:Case Keys\n#audio:s.flac\n#bpm:200\n: 0 1 0 a\n",
       {"s.flac"}},
      {"NoAudio/none.txt", "#VERSION:1.0.0\n" + SongText("Silent", "No Audio"), {}},
  };
}

class MixedLibrary : public TSongFolderTest {
 protected:
  void SetUp() override {
    TSongFolderTest::SetUp();
    for (const TLibraryFile& F : ::MixedLibrary()) {
      WriteTestFile(Root / F.Path, F.Text);
      // Media goes into the song file's own folder, so "V110/v110.txt" gets "V110/song.m4a".
      for (const char* Media : F.MediaFiles) WriteTestFile((Root / F.Path).parent_path() / Media, "x");
    }
  }
};

TEST_F(MixedLibrary, ScanListsEverySongOldAndNew) {
  TSongs List;
  TLogCapture Captured;
  List.LoadSongsFromDir(Root.string());
  ASSERT_EQ(List.GetCount(), 6);
  std::vector<std::string> Music;
  int WithAudio = 0;
  for (const auto& Song : List.Songs) {
    Music.push_back(Song->Header.MP3);
    WithAudio += !Song->Header2.AudioMissing;
  }
  std::sort(Music.begin(), Music.end());
  // The empty string belongs to the NoAudio song. For the 1.1.0 file the AUDIO name "song.m4a"
  // appears here instead of its "#MP3:x.mp3".
  EXPECT_EQ(Music, (std::vector<std::string>{"", "a.mp3", "old.mp3", "s.flac", "song.m4a", "song.ogg"}));
  EXPECT_EQ(WithAudio, 5);
  // The one problem, once, with the file's name, between the scan's begin and end lines; no header
  // line of a 1.x file is "wrong".
  ASSERT_EQ(Captured.Lines.size(), 3u) << testing::PrintToString(Captured.Lines);
  EXPECT_NE(Captured.Lines[1].find("NoAudio/none.txt names no audio file."), std::string::npos);
}

TEST_F(MixedLibrary, ScanCliCountsVersions) {
  const TCliResult Result = RunCli("scan '" + Root.string() + "' --versions");
  ASSERT_EQ(Result.ExitCode, 0) << Result.Out;
  // "old" covers old.txt and int.txt, whose "#VERSION:2" is counted as old. "1.0.0" covers v100
  // and NoAudio. Both sides are parsed, so spacing in the output does not matter.
  EXPECT_EQ(TMixedJson::parse(Result.Out),
            TMixedJson::parse(R"({"songs": 6, "versions": {"old": 2, "1.0.0": 2, "1.1.0": 1, "1.2.0": 1}})"));
}

TEST_F(MixedLibrary, SongCliPrintsNewFields) {
  const TCliResult Result = RunCli("song '" + (Root / "V110/v110.txt").string() + "'");
  ASSERT_EQ(Result.ExitCode, 0) << Result.Out;
  const TMixedJson Out = TMixedJson::parse(Result.Out);
  EXPECT_EQ(Out["ok"], true);
  const TMixedJson& H = Out["header"];
  EXPECT_EQ(H["FormatVersion"], "1.1.0");
  // MP3 and Audio both hold the AUDIO file; the file's own "#MP3:x.mp3" is not kept.
  EXPECT_EQ(H["MP3"], "song.m4a");
  EXPECT_EQ(H["Audio"], "song.m4a");
  EXPECT_EQ(H["AudioMissing"], false);
  // "Pop, Rock" is split at the comma into two genres, with the blank dropped.
  EXPECT_EQ(H["Genres"], TMixedJson::parse(R"(["Pop", "Rock"])"));
  EXPECT_EQ(H["FileNotes"], TMixedJson::array());
}

}  // namespace

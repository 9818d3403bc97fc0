#pragma once
// Helpers for the song list tests: songs made in memory, and song files written to disk.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "songs/library/Songs.h"
#include "songs/library/TextCompare.h"
#include "tests/songs/SongTestUtil.h"

struct TSongRow {
  std::string Artist, Title;
  std::string Edition = "Unknown", Genre = "Unknown", Language = "Unknown", Folder = "Songs";
};

inline std::unique_ptr<TSong> MakeSong(const TSongRow& ARow, int ALoadID = 0) {
  auto Song = std::make_unique<TSong>();
  Song->Header.Artist = ARow.Artist;
  Song->Header.Title = ARow.Title;
  Song->Header.Edition = ARow.Edition;
  Song->Header.Genre = ARow.Genre;
  Song->Header.Language = ARow.Language;
  Song->Header2.Folder = ARow.Folder;
  Song->Header2.LoadID = ALoadID;
  return Song;
}

inline void FillSongs(TSongs& ASongs, const std::vector<TSongRow>& ARows) {
  ASongs.Clear();
  int LoadID = 1;
  for (const TSongRow& Row : ARows) ASongs.Songs.push_back(MakeSong(Row, LoadID++));
}

inline std::vector<std::string> Artists(const TSongList& ASongs) {
  std::vector<std::string> Out;
  for (const auto& Song : ASongs) Out.push_back(Song->Header.Artist);
  return Out;
}

inline std::vector<std::string> Titles(const TSongList& ASongs) {
  std::vector<std::string> Out;
  for (const auto& Song : ASongs) Out.push_back(Song->Header.Title);
  return Out;
}

// A minimal song file with the given header lines.
inline std::string SongText(const std::string& AArtist, const std::string& ATitle, const std::string& AExtra = "") {
  return "#ARTIST:" + AArtist + "\n#TITLE:" + ATitle + "\n" + AExtra + "#BPM:300\n: 0 4 5 la\nE\n";
}

// Comparisons follow a fixed locale in the tests, whatever the machine is set to.
class TSongLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override { SetTextLocale("en_US"); }
  void TearDown() override { SetTextLocale(UserTextLocale()); }
};

// A fresh, empty folder Root for each test, below the test process's temporary folder.
class TSongFolderTest : public TSongLocaleTest {
 protected:
  void SetUp() override {
    TSongLocaleTest::SetUp();
    const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
    Root = TestTempDir() / (std::string(Info->test_suite_name()) + "-" + Info->name());
    std::filesystem::remove_all(Root);
    std::filesystem::create_directories(Root);
  }
  std::filesystem::path Root;
};

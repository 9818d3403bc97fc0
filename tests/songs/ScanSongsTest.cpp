/*
 * Checks the in-process folder scan over each test's own Root. It covers the order songs are
 * listed in, which files count as song files, link loops, missing or closed folders, the progress
 * callback every ten songs, LoadIDs and Clear. Files() turns each loaded song back into a path
 * relative to Root, so expectations read as short strings.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>

#include "tests/songs/SongsTestLibrary.h"

namespace {

namespace fs = std::filesystem;

class ScanSongs : public TSongFolderTest {
 protected:
  void Write(const std::string& ARelative, const std::string& AArtist, const std::string& ATitle) {
    WriteTestFile(Root / ARelative, SongText(AArtist, ATitle));
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> Out;
    for (const auto& Song : List.Songs)
      Out.push_back((fs::path(Song->Header2.Dir) / Song->Header2.FileName).lexically_relative(Root).generic_string());
    return Out;
  }
  TSongs List;
};

TEST_F(ScanSongs, OwnFilesBeforeSubfoldersAndNamesSorted) {
  Write("b.txt", "B", "own b");
  Write("a.txt", "A", "own a");
  Write("Alpha/z.txt", "Z", "sub z");
  Write("Alpha/Deeper/d.txt", "D", "deeper");
  Write("Alpha/c.txt", "C", "sub c");
  Write("Beta/e.txt", "E", "beta");
  // The trailing slash on the root path must not change the result.
  List.LoadSongsFromDir(Root.string() + "/");
  // A folder's own files come before its subfolders, each group sorted by name, depth first. So
  // "Alpha/Deeper/d.txt" follows Alpha's own files and comes before "Beta".
  EXPECT_EQ(Files(), (std::vector<std::string>{"a.txt", "b.txt", "Alpha/c.txt", "Alpha/z.txt", "Alpha/Deeper/d.txt",
                                               "Beta/e.txt"}));
  EXPECT_EQ(List.GetCount(), 6);
}

TEST_F(ScanSongs, ExtensionInAnyCaseHiddenAndOtherFilesSkipped) {
  Write("Song/UPPER.TXT", "Up", "per");
  Write("Song/mixed.Txt", "Mi", "xed");
  Write("Song/.hidden.txt", "Hid", "den");
  Write(".Hidden/song.txt", "Hid", "den folder");
  Write("Song/notes.txt.bak", "Ba", "ckup");
  WriteTestFile(Root / "Song/readme.txt", "just some text\n");
  WriteTestFile(Root / "Song/noartist.txt", "#TITLE:x\n#BPM:100\n");
  List.LoadSongsFromDir(Root.string());
  // Only these two remain. The extension matches in any case, names starting with a dot are
  // skipped for files and folders alike, ".bak" is not ".txt", and the readme and the file without
  // an artist are no songs.
  EXPECT_EQ(Files(), (std::vector<std::string>{"Song/UPPER.TXT", "Song/mixed.Txt"}));
}

TEST_F(ScanSongs, LinkLoopsAreScannedOnce) {
  Write("Artist/song.txt", "A", "B");
  // "back" leads to Root again, a cycle, and "Again" is a second path to Artist. Still the one
  // song is listed once and the scan ends.
  fs::create_directory_symlink(Root, Root / "Artist/back");
  fs::create_directory_symlink(Root / "Artist", Root / "Again");
  fs::create_symlink(Root / "missing", Root / "dangling");
  List.LoadSongsFromDir(Root.string());
  EXPECT_EQ(List.GetCount(), 1);
}

TEST_F(ScanSongs, MissingOrUnreadableFolders) {
  TLogCapture Captured;
  List.LoadSongsFromDir((Root / "nowhere").string());
  EXPECT_EQ(List.GetCount(), 0);
  Write("Open/a.txt", "A", "a");
  Write("Closed/b.txt", "B", "b");
  // No permissions make "Closed" unreadable for a normal user. They are restored right after the
  // scan so the folder can be cleaned up.
  fs::permissions(Root / "Closed", fs::perms::none);
  List.LoadSongsFromDir(Root.string());
  fs::permissions(Root / "Closed", fs::perms::owner_all);
  if (::geteuid() == 0) {
    EXPECT_EQ(List.GetCount(), 2);  // permissions do not stop the superuser
  } else {
    EXPECT_EQ(Files(), (std::vector<std::string>{"Open/a.txt"}));
    EXPECT_TRUE(std::any_of(Captured.Lines.begin(), Captured.Lines.end(),
                            [](const std::string& L) { return L.find("Closed") != std::string::npos; }));
  }
  // A missing file and a folder both give false.
  EXPECT_FALSE(List.LoadSongFromFile((Root / "none.txt").string()));
  EXPECT_FALSE(List.LoadSongFromFile((Root / "Open").string()));
}

TEST_F(ScanSongs, ProgressEveryTenSongs) {
  std::vector<std::pair<int, double>> Calls;
  List.SetProgressCallback([&](int ACount, double AProgress) { Calls.emplace_back(ACount, AProgress); });
  for (int I = 0; I < 25; ++I) Write("s" + std::to_string(100 + I) + ".txt", "A", std::to_string(I));
  WriteTestFile(Root / "x.txt", "no song");
  List.LoadSongsFromDir(Root.string());
  // Of 25 songs and one non-song, calls come at the 10th and 20th song only, with none for the
  // last 5. The second value is tanh(count/3000): about 0.0033 at 10 songs, and only about 0.76 at
  // 3000, so it nears 1 slowly.
  ASSERT_EQ(Calls.size(), 2u);
  EXPECT_EQ(Calls[0].first, 10);
  EXPECT_DOUBLE_EQ(Calls[0].second, std::tanh(10 / 3000.0));
  EXPECT_EQ(Calls[1].first, 20);
  EXPECT_DOUBLE_EQ(Calls[1].second, std::tanh(20 / 3000.0));
  EXPECT_NEAR(std::tanh(3000 / 3000.0), 0.76, 0.005);
}

TEST_F(ScanSongs, LoadIDsAreUniqueAndClearEmpties) {
  Write("a.txt", "A", "a");
  Write("b.txt", "B", "b");
  List.LoadSongsFromDir(Root.string());
  ASSERT_EQ(List.GetCount(), 2);
  EXPECT_GT(List.Songs[0]->Header2.LoadID, 0);
  EXPECT_NE(List.Songs[0]->Header2.LoadID, List.Songs[1]->Header2.LoadID);
  // A song read from the folder can be played (free play relies on it).
  EXPECT_TRUE(List.Songs[0]->Enabled);
  EXPECT_EQ(List.Songs[0]->Header2.Folder, Root.parent_path().filename().string());  // folder above the song's
  // Clear empties the list, and loading a single file afterwards works as before.
  List.Clear();
  EXPECT_EQ(List.GetCount(), 0);
  EXPECT_TRUE(List.LoadSongFromFile((Root / "a.txt").string()));
  EXPECT_EQ(List.GetCount(), 1);
}

}  // namespace

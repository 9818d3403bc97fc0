// The song folders watched while the game runs: what the watcher sees of copies, rewrites,
// moves, deletions and new folders, and how the list takes those changes.
#include <gtest/gtest.h>

#include <filesystem>

#include "songs/library/SongWatcher.h"
#include "tests/songs/SongsTestLibrary.h"

namespace {

namespace fs = std::filesystem;

class SongWatcherTest : public TSongFolderTest {
 protected:
  void Write(const std::string& ARelative, const std::string& ATitle) {
    WriteTestFile(Root / ARelative, SongText("Artist", ATitle));
  }
  std::string At(const std::string& ARelative) const { return (Root / ARelative).string(); }
  std::vector<std::string> ListedTitles() const {
    std::vector<std::string> Out = Titles(List.Songs);
    std::sort(Out.begin(), Out.end());
    return Out;
  }
  // Reads the queued events (the kernel has them once the file calls returned).
  TSongChanges Collect() {
    Watcher.Poll(1.0);
    return Watcher.Take();
  }
  TSongs List;
  TSongWatcher Watcher;
};

TEST_F(SongWatcherTest, SeesSongFilesAndFoldersComeAndGo) {
  Write("Old/old.txt", "old");
  Write("Gone/gone.txt", "gone");
  ASSERT_TRUE(Watcher.Start({Root.string() + "/"}));
  EXPECT_EQ(Watcher.WatchCount(), 3u);

  Write("Old/new.txt", "new");                          // a new song beside another
  WriteTestFile(Root / "Old/cover.jpg", "picture");      // not a song file
  Write("Fresh/Deep/deep.txt", "deep");                 // a new folder tree
  fs::remove_all(Root / "Gone");                         // a folder deleted
  WriteTestFile(Root / "Old/.hidden.txt", "x");          // hidden: skipped
  const TSongChanges Changes = Collect();
  // The deleted folder's song file is reported with it.
  EXPECT_EQ(Changes.Files, (std::set<std::string>{At("Gone/gone.txt"), At("Old/new.txt")}));
  EXPECT_TRUE(Changes.NewDirs.count(At("Fresh"))) << *Changes.NewDirs.begin();
  EXPECT_TRUE(Changes.GoneDirs.count(At("Gone")));
  EXPECT_FALSE(Changes.Overflow);
  // The new folder is watched from now on.
  Write("Fresh/Deep/later.txt", "later");
  EXPECT_EQ(Collect().Files, (std::set<std::string>{At("Fresh/Deep/later.txt")}));
}

TEST_F(SongWatcherTest, SettlesOnlyWhenNothingCameForAWhile) {
  ASSERT_TRUE(Watcher.Start({Root.string()}));
  EXPECT_FALSE(Watcher.Settled(10.0, 0.4));  // nothing pending
  Write("a.txt", "a");
  Watcher.Poll(5.0);
  EXPECT_TRUE(Watcher.Pending());
  EXPECT_FALSE(Watcher.Settled(5.2, 0.4));
  EXPECT_TRUE(Watcher.Settled(5.4, 0.4));
}

TEST_F(SongWatcherTest, LinkLoopsAndFoldersListedTwiceAreWatchedOnce) {
  fs::create_directories(Root / "A/B");
  fs::create_directory_symlink(Root, Root / "A/B/loop");
  ASSERT_TRUE(Watcher.Start({Root.string(), Root.string() + "/", (Root / "A").string()}));
  EXPECT_EQ(Watcher.WatchCount(), 3u);  // Root, A, B
}

TEST_F(SongWatcherTest, MissingFolderIsNoWatchAndNoCrash) {
  TLogCapture Captured;
  ASSERT_TRUE(Watcher.Start({(Root / "unplugged").string()}));
  EXPECT_EQ(Watcher.WatchCount(), 0u);
  EXPECT_TRUE(Collect().Empty());
}

TEST_F(SongWatcherTest, ListTakesAddsRewritesAndRemovals) {
  Write("Keep/keep.txt", "keep");
  Write("Edit/edit.txt", "before");
  Write("Drop/drop.txt", "drop");
  Write("Stick/one.txt", "one");
  List.LoadSongsFromDir(Root.string());
  ASSERT_EQ(List.GetCount(), 4);
  ASSERT_TRUE(Watcher.Start({Root.string()}));

  Write("Edit/edit.txt", "after");
  fs::remove(Root / "Drop/drop.txt");
  Write("New/a.txt", "new a");
  Write("New/b.txt", "new b");
  fs::remove_all(Root / "Stick");
  TSongChanges Deferred;
  const TSongUpdateCounts Counts = List.ApplyChanges(Collect(), nullptr, Deferred);
  EXPECT_EQ(Counts.Added, 2);
  EXPECT_EQ(Counts.Updated, 1);
  EXPECT_EQ(Counts.Removed, 2);
  EXPECT_TRUE(Deferred.Empty());
  EXPECT_EQ(ListedTitles(), (std::vector<std::string>{"after", "keep", "new a", "new b"}));
  // Applying the same changes again lists nothing twice.
  TSongChanges Again;
  Again.NewDirs = {At("New")};
  Again.Files = {At("New/a.txt")};
  EXPECT_EQ(List.ApplyChanges(Again, nullptr, Deferred).Added, 0);
  EXPECT_EQ(List.GetCount(), 4);
}

TEST_F(SongWatcherTest, TheSongBeingSungStaysUntilLater) {
  Write("Sung/sung.txt", "sung");
  Write("Other/other.txt", "other");
  List.LoadSongsFromDir(Root.string());
  const TSong* Sung = nullptr;
  for (const auto& Song : List.Songs)
    if (Song->Header.Title == "sung") Sung = Song.get();
  ASSERT_NE(Sung, nullptr);
  TSongChanges Changes;
  Changes.Files = {At("Sung/sung.txt")};
  Changes.GoneDirs = {At("Sung"), At("Other")};
  fs::remove_all(Root / "Sung");
  TSongChanges Deferred;
  const TSongUpdateCounts Counts = List.ApplyChanges(Changes, Sung, Deferred);
  EXPECT_EQ(Counts.Removed, 1);
  ASSERT_EQ(List.GetCount(), 1);
  EXPECT_EQ(List.Songs[0].get(), Sung);
  EXPECT_EQ(Deferred.Files, (std::set<std::string>{At("Sung/sung.txt")}));
  EXPECT_EQ(Deferred.GoneDirs, (std::set<std::string>{At("Sung")}));
  // Once it is no longer sung the deferred changes take it away.
  EXPECT_EQ(List.ApplyChanges(Deferred, nullptr, Changes).Removed, 1);
  EXPECT_EQ(List.GetCount(), 0);
}

TEST_F(SongWatcherTest, SeveralFoldersScanEachSongOnce) {
  Write("Music/Inner/a.txt", "a");
  Write("Music/b.txt", "b");
  fs::create_directory_symlink(Root / "Music", Root / "Link");
  List.LoadSongsFromDirs({(Root / "Music/Inner").string(), (Root / "Music").string(), (Root / "Link").string(),
                          (Root / "Music").string()});
  EXPECT_EQ(ListedTitles(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace

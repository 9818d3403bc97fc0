/*
 * These tests cover TCategoryCovers, which loads category pictures from the folders under a root
 * path and from covers.ini there. GetCover then answers a category name with a full path, or an
 * empty string when there is none. Each test first sets the path, then writes files with Touch and
 * Ini, then calls Load before any query. The expectations fix the rules: name matching ignores
 * case, only .jpg files in any letter case count, earlier folders and picture files win over later
 * ones and over INI entries, and INI paths must stay inside their folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Log.h"
#include "songs/CategoryCovers.h"

namespace fs = std::filesystem;

namespace {
class CategoryCoversFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name give each test its own root, so runs and tests do not share
    // files. Clearing the root first removes files left by an interrupted run.
    Root = fs::temp_directory_path() / ("cantovo-catcovers-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Root);
    fs::create_directories(Root);
    Covers.SetPath(Root.string());
  }
  void TearDown() override { fs::remove_all(Root); }

  void Touch(const std::string& ARelative) {
    fs::create_directories((Root / ARelative).parent_path());
    // The file holds a few bytes, because only its name and extension are checked.
    std::ofstream(Root / ARelative) << "jpg";
  }
  void Ini(const std::string& AText) { std::ofstream(Root / "covers.ini") << AText; }
  // The expected full paths join the root and the relative path with "/".
  std::string Full(const std::string& ARelative) const { return Root.string() + "/" + ARelative; }

  fs::path Root;
  TCategoryCovers Covers;
};

TEST_F(CategoryCoversFolder, PicturesAreFoundByLowerCasedNameInAnyExtensionCase) {
  Touch("artist/B.JPG");
  Touch("artist/a.jpg");
  Touch("genre/Rock.Jpg");
  Touch("genre/notes.txt");
  Touch("genre/cover.jpeg");
  Touch("language/#.jpg");
  // A directory named like a picture must not count as one.
  fs::create_directories(Root / "edition/folder.jpg");
  Covers.Load();
  EXPECT_EQ(Covers.GetCover("B"), Full("artist/B.JPG"));  // the stored path keeps the real case
  EXPECT_EQ(Covers.GetCover("b"), Full("artist/B.JPG"));
  EXPECT_EQ(Covers.GetCover("A"), Full("artist/a.jpg"));
  EXPECT_EQ(Covers.GetCover("ROCK"), Full("genre/Rock.Jpg"));
  EXPECT_EQ(Covers.GetCover("#"), Full("language/#.jpg"));
  EXPECT_EQ(Covers.GetCover("notes"), "");
  EXPECT_EQ(Covers.GetCover("cover"), "");
  EXPECT_EQ(Covers.GetCover("folder"), "");
  // The four entries are a, b, rock and #. The .txt, .jpeg and directory entries add none.
  ASSERT_EQ(Covers.Entries().size(), 4u);
  EXPECT_EQ(Covers.Entries()[0].Name, "a");  // folder order, names sorted within a folder
  EXPECT_EQ(Covers.Entries()[1].Name, "b");
  EXPECT_EQ(Covers.Entries()[2].Name, "rock");
}

TEST_F(CategoryCoversFolder, IniEntriesFollowThePicturesOfTheirFolder) {
  Touch("genre/rock.jpg");
  Touch("genre/Rock-Music.jpg");
  Touch("genre/pop-art.jpg");
  Touch("edition/singstar.jpg");
  // Section names ignore case ([Genre], [edition]), and spaces around "=" are trimmed, so "Pop =
  // pop-art.jpg" is found as "pop".
  Ini("; category pictures\n[Genre]\nRock=rock-music.jpg\nPop = pop-art.jpg\n\n[edition]\nSingStar 80s=singstar.jpg\n"
      "Missing=nothere.jpg\n[artist]\nEvil=../../secret.jpg\nAbs=/etc/passwd\n");
  Covers.Load();
  // The picture rock.jpg is loaded first, so it wins over the INI entry.
  EXPECT_EQ(Covers.GetCover("Rock"), Full("genre/rock.jpg"));
  EXPECT_EQ(Covers.GetCover("pop"), Full("genre/pop-art.jpg"));
  EXPECT_EQ(Covers.GetCover("singstar 80s"), Full("edition/singstar.jpg"));
  // A value without a file is kept as written; one leading out of the folder is not.
  EXPECT_EQ(Covers.GetCover("missing"), Full("edition/nothere.jpg"));
  // The "../../" and absolute values are dropped, so these names have no cover.
  EXPECT_EQ(Covers.GetCover("evil"), "");
  EXPECT_EQ(Covers.GetCover("abs"), "");
  // The INI value is matched to the file's real letter case.
  bool FoundRockEntry = false;
  for (const auto& Entry : Covers.Entries())
    if (Entry.Name == "Rock") FoundRockEntry = Entry.Cover == "genre/Rock-Music.jpg";
  EXPECT_TRUE(FoundRockEntry);
}

TEST_F(CategoryCoversFolder, NamesAreSharedAcrossFoldersFirstOneWins) {
  Touch("artist/pop.jpg");
  Touch("genre/pop.jpg");
  Touch("edition/e.jpg");
  Covers.Load();
  // The artist folder is loaded before the genre folder, so a name in both takes the artist
  // picture.
  EXPECT_EQ(Covers.GetCover("Pop"), Full("artist/pop.jpg"));
  EXPECT_EQ(Covers.GetCover("E"), Full("edition/e.jpg"));  // an edition named like an artist letter
}

TEST_F(CategoryCoversFolder, MissingFoldersAndIniGiveNoEntries) {
  Covers.Load();
  EXPECT_TRUE(Covers.Entries().empty());
  EXPECT_EQ(Covers.GetCover("a"), "");
  TCategoryCovers Elsewhere;
  // A path that does not exist gives no entries, the same as an empty folder.
  Elsewhere.SetPath((Root / "does-not-exist").string());
  Elsewhere.Load();
  EXPECT_TRUE(Elsewhere.Entries().empty());
}

TEST_F(CategoryCoversFolder, DebugLinesNameFoundAndMissingCovers) {
  Touch("artist/X.jpg");
  Ini("[language]\nDeutsch=de.jpg\n");
  std::vector<std::string> Lines;
  // Log is shared by all tests, so its listener, level and enabled state are captured here and
  // restored before the checks.
  Log.SetListener([&](TLogLevel ALevel, const std::string& AText) {
    if (ALevel == llDebug) Lines.push_back(AText);
  });
  const bool WasEnabled = Log.Enabled();
  Log.SetEnabled(true);
  Log.SetLevel(llDebug);
  Covers.Load();
  Covers.GetCover("Nope");
  Covers.SetLogEnabled(false);
  // With logging turned off on Covers, the lookup of "Quiet" adds no line. The expected lines show
  // the names lower-cased ("x.jpg", "nope").
  Covers.GetCover("Quiet");
  Log.SetLevel(llInfo);
  Log.SetEnabled(WasEnabled);
  Log.SetListener(nullptr);
  EXPECT_EQ(Lines, (std::vector<std::string>{"TCategoryCovers.LoadFromFiles Found: \"x.jpg\"",
                                             "TCategoryCovers.LoadFromIni Importing: \"Deutsch\"",
                                             "TCategoryCovers.GetCover Missing \"nope\""}));
}

}  // namespace

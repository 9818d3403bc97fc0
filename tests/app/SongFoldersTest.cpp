/*
 * Tests for building the song folder list. Folders are read from the keys of a config section,
 * written back as a replacement section, derived from the path layout plus the older Songs=
 * setting, and finally reduced to distinct, normalised paths with notes on what was dropped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Ini.h"
#include "app/PathLayout.h"
#include "app/SongFolders.h"
#include "EnvSetting.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(SongFolders, SectionKeysInFileOrder) {
  // Keys named FolderN count whatever their case; other keys and empty values are dropped, and
  // file order is kept.
  EXPECT_EQ(SongFoldersFromSection({{"Folder1", "/b"}, {"Other", "/x"}, {"folder2", "/a"}, {"Folder3", ""}}),
            (std::vector<std::string>{"/b", "/a"}));
}

TEST(SongFolders, WrittenListReplacesTheOldOneAndKeepsTheRest) {
  TTempDir Dir("songfolders-ini");
  // Three folders and a second section; the write must shrink the list and leave [Game] alone.
  std::ofstream(Dir.Path() / "config.ini") << "; mine\n[SongPaths]\nFolder1=/a\nFolder2=/b\nFolder3=/c\n[Game]\nTabs=On\n";
  TIni Ini;
  Ini.SetPath(Dir.Path().string());
  ASSERT_TRUE(Ini.OpenIniFileWrite());
  // Written while the file is open for writing; the old Folder3 must not survive.
  WriteSongFolders(Ini, {"/c", "/d"});
  ASSERT_TRUE(Ini.CloseIniFile());
  ASSERT_TRUE(Ini.OpenIniFileRead());
  EXPECT_EQ(SongFoldersFromSection(Ini.SectionValues(SongPathsSection)), (std::vector<std::string>{"/c", "/d"}));
  std::string Tabs;
  Ini.ReadString("Game", "Tabs", Tabs);
  EXPECT_EQ(Tabs, "On");
  Ini.CloseIniFile();
}

struct TListedCase {
  const char* Name;
  std::vector<std::string> Configured;
  std::string Legacy;
  std::vector<std::string> Expected;
};

TEST(SongFolders, ListedFoldersFromConfigDefaultsAndTheOlderSongsSetting) {
  TPathLayout Installed;
  Installed.Kind = plInstalled;
  Installed.DataPath = "/usr/share/cantovo/";
  Installed.UserDataPath = "/home/ann/.local/share/cantovo/";
  // Defaults are the data and user Songs folders with a trailing slash. The older Songs= value is
  // added with a slash, unless it is already listed.
  const TListedCase Cases[] = {
      {"defaults", {}, "", {"/usr/share/cantovo/Songs/", "/home/ann/.local/share/cantovo/Songs/"}},
      {"older Songs= is one more folder",
       {},
       "/media/stick",
       {"/usr/share/cantovo/Songs/", "/home/ann/.local/share/cantovo/Songs/", "/media/stick/"}},
      {"configured list", {"/music", "/more"}, "", {"/music", "/more"}},
      {"older Songs= already listed", {"/music/"}, "/music", {"/music/"}},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(ListedSongFolders(Case.Configured, Case.Legacy, Installed), Case.Expected) << Case.Name;
  // A portable layout has only the one Songs folder below its root.
  EXPECT_EQ(ListedSongFolders({}, "", PortableLayout("/games/cantovo")),
            (std::vector<std::string>{"/games/cantovo/Songs/"}));
}

TEST(SongFolders, DuplicatesAndNestedFoldersAreScannedOnce) {
  TTempDir Dir("songfolders-distinct");
  const fs::path Root = Dir.Path();
  fs::create_directories(Root / "Music/Inner");
  fs::create_directories(Root / "Other");
  fs::create_directory_symlink(Root / "Music", Root / "Link");
  const TEnvSetting Home("HOME", Root.c_str());
  std::vector<std::string> Notes;
  // Inner lies inside Music, Music/../Music and the Link symlink both resolve to Music, ~ expands
  // through HOME, the empty entry is dropped, and a folder that does not exist is kept.
  const std::vector<std::string> Folders = DistinctSongFolders(
      {(Root / "Music/Inner").string(), (Root / "Music").string(), (Root / "Other").string() + "/",
       (Root / "Music/../Music").string(), (Root / "Link").string(), "~/Other", "", (Root / "unplugged").string()},
      Notes);
  EXPECT_EQ(Folders, (std::vector<std::string>{(Root / "Music/").string(), (Root / "Other/").string(),
                                               (Root / "unplugged/").string()}));
  // One note for each dropped entry; only the first two are checked by their wording.
  ASSERT_EQ(Notes.size(), 4u);
  EXPECT_NE(Notes[0].find("lies inside"), std::string::npos) << Notes[0];
  EXPECT_NE(Notes[1].find("listed twice"), std::string::npos) << Notes[1];
}

}  // namespace

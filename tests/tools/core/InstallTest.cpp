/*
 * Tests where the install record lives, how it is written, and how the game folder is resolved
 * from the record and the tools' own folder. It also covers version padding and the maintenance
 * helpers that clear Temp and the covers cache. Filesystem tests work under Root from
 * TProfileTestFolder, and symlinks there check that deletes and folder comparisons stay where they
 * belong.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/app/EnvSetting.h"
#include "tests/app/ProfileTestFolder.h"
#include "tools/core/Install.h"
#include "tools/core/Maintenance.h"
#include "tools/core/Version.h"

namespace fs = std::filesystem;

namespace {

class InstallTest : public TProfileTestFolder {};

TEST_F(InstallTest, RecordFileFollowsTheBaseDirectoryRules) {
  // HOME is fixed so every fallback path below is known.
  TEnvSetting Home("HOME", "/home/singer");
  struct TCase {
    const char* Xdg;
    std::string File;
  };
  // Only an absolute XDG_CONFIG_HOME is used. Unset, empty or relative values fall back to .config
  // under HOME, as the base directory rules require.
  const TCase Cases[] = {
      {"/etc/xdg-user", "/etc/xdg-user/cantovo/install.ini"},
      {nullptr, "/home/singer/.config/cantovo/install.ini"},
      {"", "/home/singer/.config/cantovo/install.ini"},
      {"relative/dir", "/home/singer/.config/cantovo/install.ini"},
  };
  for (const TCase& Case : Cases) {
    TEnvSetting Xdg("XDG_CONFIG_HOME", Case.Xdg);
    EXPECT_EQ(InstallRecordFile(), fs::path(Case.File));
  }
}

TEST_F(InstallTest, RecordIsWrittenKeepingOtherLines) {
  const fs::path File = Root / "config/cantovo/install.ini";
  // There is no file yet, so there is no record.
  EXPECT_FALSE(ReadInstallRecord(File));
  // Writing to a missing file creates it under folders that did not exist yet. Only InstallDir is
  // written, so InstallVer reads back empty.
  ASSERT_TRUE(WriteInstallDir(File, "/opt/cantovo"));
  auto Record = ReadInstallRecord(File);
  ASSERT_TRUE(Record);
  EXPECT_EQ(Record->InstallDir, "/opt/cantovo");
  EXPECT_EQ(Record->InstallVer, "");
  Write("config/cantovo/install.ini", "; by the installer\n[Cantovo]\nInstallVer=1.1\nInstallDir=/old\n");
  // Only the InstallDir value changes in place; the comment, the section and InstallVer stay as
  // they were.
  ASSERT_TRUE(WriteInstallDir(File, "/games/cantovo"));
  EXPECT_EQ(Read("config/cantovo/install.ini"),
            "; by the installer\n[Cantovo]\nInstallVer=1.1\nInstallDir=/games/cantovo\n");
}

TEST_F(InstallTest, Resolve) {
  Write("game/cantovo", "");
  Write("tools/cantovo-tools", "");
  // Gives the game folder a second name, so that paths which differ as text but are the same real
  // folder can be checked.
  fs::create_directory_symlink(Root / "game", Root / "game-link");
  const std::string Game = (Root / "game").string();
  struct TCase {
    fs::path OwnDir;
    std::optional<TInstallRecord> Record;
    std::string Dir, Ver;
    bool Usable;
    std::string Error;
  };
  // The error for a record naming a folder that does not exist quotes that path.
  const std::string Bad = "Found path (" + (Root / "nowhere").string() +
                          ") to Cantovo but this directory doesnt exist! Please reinstall Cantovo.";
  // OwnDir is where the tools run, and Root/game holds the game file written above. When neither
  // the folder nor the record works, InstallDir is WrongDirectory and Usable is false, while the
  // record's version still passes through.
  const TCase Cases[] = {
      // The record names the game.
      {Root / "tools", TInstallRecord{Game, "1.1.2"}, Game, "1.1.2", true, ""},
      // The tools beside the game: their folder wins over another record...
      {Root / "game", TInstallRecord{(Root / "tools").string(), "1.0"}, Game, NonDefaultVersion, true, ""},
      {Root / "game", std::nullopt, Game, NonDefaultVersion, true, ""},
      // ...but not over the same folder written another way (compared as real paths).
      {Root / "game", TInstallRecord{(Root / "game-link/").string(), "1.1.2"}, (Root / "game-link/").string(), "1.1.2",
       true, ""},
      {Root / "game", TInstallRecord{(Root / "tools/../game").string(), "1.1.2"}, (Root / "tools/../game").string(),
       "1.1.2", true, ""},
      // Nothing found.
      {Root / "tools", TInstallRecord{(Root / "nowhere").string(), "1.0"}, WrongDirectory, "1.0", false, Bad},
      {Root / "tools", std::nullopt, WrongDirectory, "", false,
       "Found path () to Cantovo but this directory doesnt exist! Please reinstall Cantovo."},
  };
  for (const TCase& Case : Cases) {
    const TInstallState State = ResolveInstall(Case.OwnDir, Case.Record);
    EXPECT_EQ(State.InstallDir, Case.Dir) << Case.OwnDir;
    EXPECT_EQ(State.InstallVer, Case.Ver) << Case.OwnDir;
    EXPECT_EQ(State.Usable, Case.Usable) << Case.OwnDir;
    EXPECT_EQ(State.Error, Case.Error) << Case.OwnDir;
  }
  // Upper case is another folder on this system.
  EXPECT_FALSE(SameFolder(Root / "game", Root / "GAME"));
}

TEST(ToolsVersion, FourParts) {
  // Missing parts are filled with zeros up to four, and a four-part version is unchanged.
  EXPECT_EQ(FourPartVersion("1.1.2"), "1.1.2.0");
  EXPECT_EQ(FourPartVersion("2"), "2.0.0.0");
  EXPECT_EQ(FourPartVersion("1.2.3.4"), "1.2.3.4");
}

class MaintenanceTest : public TProfileTestFolder {};

TEST_F(MaintenanceTest, ClearTempAndCovers) {
  // Before anything exists, both helpers report that they found nothing.
  EXPECT_EQ(ClearTempFolder(Root), "Temp directory not found.");
  EXPECT_EQ(ClearCoversCache(Root), "Covers cache not found.");
  Write("outside/precious.txt", "keep me");
  Write("Temp/a.txt", "");
  Write("Temp/Online/b/c.txt", "");
  // A link inside Temp points outside. Clearing must remove the link itself and leave its target
  // alone.
  fs::create_directory_symlink(Root / "outside", Root / "Temp/link");
  Write("covers.cache", "cache");
  EXPECT_EQ(ClearTempFolder(Root), "Temp directory cleanup complete!");
  // Temp itself survives, emptied, nested Online folder included.
  EXPECT_TRUE(fs::is_directory(Root / "Temp"));
  EXPECT_TRUE(fs::is_empty(Root / "Temp"));
  EXPECT_EQ(Read("outside/precious.txt"), "keep me");
  EXPECT_EQ(ClearCoversCache(Root), "Covers cache deleted!");
  EXPECT_FALSE(Exists("covers.cache"));
}

// A Temp that is a link to somewhere else is not the game's folder: nothing there is touched.
TEST_F(MaintenanceTest, TempLinkIsNotFollowed) {
  Write("outside/precious.txt", "keep me");
  fs::create_directory_symlink(Root / "outside", Root / "Temp");
  EXPECT_EQ(ClearTempFolder(Root), "Temp directory not found.");
  EXPECT_EQ(Read("outside/precious.txt"), "keep me");
}

TEST_F(MaintenanceTest, ReadOnlyFoldersAreOpenedFirst) {
  Write("tree/sub/file.txt", "");
  // Without write permission on sub its file could not be removed, so RemoveTree has to give it
  // back first.
  fs::permissions(Root / "tree/sub", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_TRUE(RemoveTree(Root / "tree"));
  EXPECT_FALSE(Exists("tree"));
}

}  // namespace

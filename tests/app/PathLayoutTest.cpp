/*
 * Tests how the program chooses its folders. ResolvePathLayout makes the layout portable when the
 * executable's folder has a writable config.ini file or a portable.txt, and installed otherwise.
 * InstalledLayout derives the data folder from the executable's folder and the user folders from
 * the XDG variables. TPath builds named subfolders from a layout, and CreateUserFolders makes them
 * and returns what it could not make. The environment is replaced by EnvOf, so results do not
 * depend on the machine running the tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/Path.h"
#include "app/PathLayout.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// The map is moved into the lambda. An absent name gives nullopt, while a name set to "" returns
// an empty string; the two are distinct.
TEnvLookup EnvOf(std::map<std::string, std::string> AVars) {
  return [Vars = std::move(AVars)](const std::string& AName) -> std::optional<std::string> {
    const auto It = Vars.find(AName);
    if (It == Vars.end()) return std::nullopt;
    return It->second;
  };
}

struct TLayoutRuleCase {
  const char* Name;
  std::vector<const char*> Files;  // made in the executable's folder
  TPathLayoutKind Expected;
};

TEST(PathLayout, PortableWhenConfigOrMarkerBesideTheExecutable) {
  const TLayoutRuleCase Cases[] = {
      {"empty folder", {}, plInstalled},
      {"marker", {"portable.txt"}, plPortable},
      {"config", {"config.ini"}, plPortable},
      {"both", {"config.ini", "portable.txt"}, plPortable},
      {"other files only", {"cantovo", "Cantovo.log"}, plInstalled},
  };
  for (const auto& Case : Cases) {
    // The case's position in the array names its folder, so each case gets its own folder.
    TTempDir Dir(std::string("layout-") + std::to_string(&Case - Cases));
    for (const char* File : Case.Files) std::ofstream(Dir.Path() / File) << "x";
    const TPathLayout L = ResolvePathLayout(Dir.Path().string(), EnvOf({{"HOME", "/home/ann"}}));
    EXPECT_EQ(L.Kind, Case.Expected) << Case.Name;
  }
}

TEST(PathLayout, ConfigFolderThatIsNotAFileIsNoMarker) {
  TTempDir Dir("layout-dir");
  // A folder named config.ini is not a file, so it marks nothing.
  fs::create_directories(Dir.Path() / "config.ini");
  EXPECT_FALSE(IsPortableFolder(Dir.Path().string()));
}

TEST(PathLayout, ReadOnlyConfigDoesNotMakeTheFolderPortable) {
  // The superuser may write any file, so only an ordinary user sees this rule at work.
  if (::geteuid() == 0) GTEST_SKIP() << "runs as root";
  TTempDir Dir("layout-ro");
  std::ofstream(Dir.Path() / "config.ini") << "[Game]\n";
  fs::permissions(Dir.Path() / "config.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(IsPortableFolder(Dir.Path().string()));
}

struct TXdgCase {
  const char* Name;
  std::map<std::string, std::string> Env;
  const char* Config;
  const char* Data;
  const char* Cache;
  const char* State;
};

TEST(PathLayout, InstalledFoldersFollowXdgWithDefaults) {
  // An XDG value is used only if it is nonempty and absolute; otherwise HOME plus the standard
  // suffix is used. "/d/" gains no second slash. Without HOME the paths start at the root.
  // DataPath is the executable folder's parent plus share/cantovo.
  const TXdgCase Cases[] = {
      {"defaults",
       {{"HOME", "/home/ann"}},
       "/home/ann/.config/cantovo/",
       "/home/ann/.local/share/cantovo/",
       "/home/ann/.cache/cantovo/",
       "/home/ann/.local/state/cantovo/"},
      {"all set",
       {{"HOME", "/home/ann"},
        {"XDG_CONFIG_HOME", "/c"},
        {"XDG_DATA_HOME", "/d/"},
        {"XDG_CACHE_HOME", "/k"},
        {"XDG_STATE_HOME", "/s"}},
       "/c/cantovo/",
       "/d/cantovo/",
       "/k/cantovo/",
       "/s/cantovo/"},
      {"empty and relative values are ignored",
       {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", "rel/data"}},
       "/home/ann/.config/cantovo/",
       "/home/ann/.local/share/cantovo/",
       "/home/ann/.cache/cantovo/",
       "/home/ann/.local/state/cantovo/"},
      {"no home", {}, "/.config/cantovo/", "/.local/share/cantovo/", "/.cache/cantovo/", "/.local/state/cantovo/"},
  };
  for (const auto& Case : Cases) {
    const TPathLayout L = InstalledLayout("/usr/local/bin", EnvOf(Case.Env));
    EXPECT_EQ(L.ConfigPath, Case.Config) << Case.Name;
    EXPECT_EQ(L.UserDataPath, Case.Data) << Case.Name;
    EXPECT_EQ(L.CachePath, Case.Cache) << Case.Name;
    EXPECT_EQ(L.StatePath, Case.State) << Case.Name;
    EXPECT_EQ(L.DataPath, "/usr/local/share/cantovo/") << Case.Name;
  }
}

TEST(PathLayout, TPathSplitsDataFromThePlayersFiles) {
  // A trailing slash on the executable folder still resolves its parent to /opt/x.
  const TPath Installed(InstalledLayout("/opt/x/bin/", EnvOf({{"HOME", "/h"}})));
  EXPECT_EQ(Installed.ThemePath, "/opt/x/share/cantovo/Themes/");
  EXPECT_EQ(Installed.ResourcesPath, "/opt/x/share/cantovo/Resources/");
  EXPECT_EQ(Installed.SongPath, "/opt/x/share/cantovo/Songs/");
  EXPECT_EQ(Installed.ProfilesPath, "/h/.local/share/cantovo/Profiles/");
  EXPECT_EQ(Installed.ScreenshotsPath, "/h/.local/share/cantovo/Screenshots/");
  EXPECT_EQ(Installed.CoversPath, "/h/.local/share/cantovo/Covers/");
  EXPECT_EQ(Installed.ConfigPath, "/h/.config/cantovo/");
  EXPECT_EQ(Installed.CachePath, "/h/.cache/cantovo/");
  EXPECT_EQ(Installed.LogFile, "/h/.local/state/cantovo/Cantovo.log");
  EXPECT_EQ(Installed.LogPath, "/h/.local/state/cantovo/");

  const TPath Portable(PortableLayout("/games/cantovo"));
  // In a portable layout, config, cache and log all use the folder itself.
  for (const std::string& Folder : {Portable.ConfigPath, Portable.CachePath, Portable.LogPath})
    EXPECT_EQ(Folder, "/games/cantovo/");
  EXPECT_EQ(Portable.ProfilesPath, "/games/cantovo/Profiles/");
  // The portable log stays in the current directory.
  EXPECT_EQ(Portable.LogFile, "Cantovo.log");
}

TEST(PathLayout, CreatesThePlayersFoldersAndNamesTheOnesItCannot) {
  TTempDir Dir("layout-create");
  // The cache path under /proc cannot be created, so it gives exactly one error naming it; every
  // other folder is created under the temporary HOME.
  const TPathLayout L = InstalledLayout((Dir.Path() / "bin").string(),
                                       EnvOf({{"HOME", Dir.Path().string()}, {"XDG_CACHE_HOME", "/proc/cantovo-nope"}}));
  const std::vector<std::string> Errors = CreateUserFolders(L);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("/proc/cantovo-nope/cantovo/"), std::string::npos);
  for (const std::string& Folder : {L.ConfigPath, L.StatePath, L.UserDataPath + "Profiles", L.UserDataPath + "Songs"})
    EXPECT_TRUE(fs::is_directory(Folder)) << Folder;
  // A portable layout asks for no folders, so even a folder under /proc gives no errors.
  EXPECT_TRUE(CreateUserFolders(PortableLayout("/proc/cantovo-nope")).empty());
}

}  // namespace

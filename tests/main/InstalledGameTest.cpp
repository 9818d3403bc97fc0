// The game as a distribution installs it: `cmake --install` with DESTDIR into a scratch root,
// the prefix made read-only, and the installed game run with a home folder of its own. It starts
// into the main menu, a changed setting and a sung score land in the player's XDG folders, and
// nothing under the prefix changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "SingVoice.h"

namespace {

// Every file and folder below ARoot with its size and modification time.
std::map<std::string, std::string> Snapshot(const fs::path& ARoot) {
  std::map<std::string, std::string> Out;
  for (const auto& Entry : fs::recursive_directory_iterator(ARoot)) {
    struct stat Info {};
    ::lstat(Entry.path().c_str(), &Info);
    Out[Entry.path().lexically_relative(ARoot).string()] =
        std::to_string(Info.st_size) + "@" + std::to_string(Info.st_mtim.tv_sec) + "." +
        std::to_string(Info.st_mtim.tv_nsec) + " mode " + std::to_string(Info.st_mode);
  }
  return Out;
}

class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = fs::temp_directory_path() / ("cantovo-installed-" + std::to_string(::getpid()));
    fs::remove_all(Root);
    fs::create_directories(Root / "home");
    const std::string Command = "DESTDIR=\"" + (Root / "dest").string() + "\" \"" + CMAKE_PROGRAM +
                                "\" --install \"" + CANTOVO_BUILD + "\" --prefix /usr > \"" +
                                (Root / "install.txt").string() + "\" 2>&1";
    ASSERT_EQ(std::system(Command.c_str()), 0) << ReadFile(Root / "install.txt");
    Prefix = Root / "dest" / "usr";
    // Read-only for everyone (the superuser still could write, so the snapshot is the proof).
    ASSERT_EQ(std::system(("chmod -R a-w \"" + Prefix.string() + "\"").c_str()), 0);
  }
  void TearDown() override {
    std::system(("chmod -R u+w \"" + Root.string() + "\"").c_str());
    std::error_code Ignored;
    fs::remove_all(Root, Ignored);
  }
  fs::path Root, Prefix;
};

TEST_F(InstalledGame, StartsFromAReadOnlyPrefixAndKeepsThePlayersFilesInXdgFolders) {
  ASSERT_TRUE(fs::exists(Prefix / CANTOVO_INSTALL_BINDIR / "cantovo"));
  ASSERT_TRUE(fs::is_directory(Prefix / "share" / "cantovo" / "Themes"));
  ASSERT_FALSE(fs::exists(Prefix / CANTOVO_INSTALL_BINDIR / "portable.txt"));
  const auto Before = Snapshot(Prefix);
  const fs::path Home = Root / "home";
  // Options, Game, Sorting one step (Folder -> Title), back to the menu (which saves); then a
  // normal game: the set-up makes a profile, the synthetic singer sings for a few seconds, and
  // leaving the song through the pause menu scores what was sung.
  const std::string Script = "waitscreen screenmain 60\n"
                             "dump main.json\n"
                             "key Down\nkey Down\nkey Return\nwaitscreen screenoptions\n"
                             "key Return\nwaitscreen screenoptionsgame\n"
                             "key Down\nkey Down\nkey Down\nkey Right\n"
                             "key Escape\nwaitscreen screenoptions\nkey Escape\nwaitscreen screenmain\n"
                             "key Up\nkey Up\n" +
                             ChainToSongSelection.substr(ChainToSongSelection.find('\n') + 1) +
                             "type yank\nwait 0.5\nkey Return\nwait 0.2\nsing 1 voice.wav\nkey Return\n"
                             "waitscreen screensing 10\nwait 8\n"
                             "key Space\nwait 0.5\nkey Right\nkey Right\nkey Return\n"
                             "waitscreen screenscore 30\ndump score.json\nquit\n";
  TGameProcess Game({"-640x480", "-script", "installed.txt", "-fixedstep", SingStep},
                    {{"SDL_VIDEODRIVER", "offscreen"},
                     {"HOME", Home.string()},
                     {"XDG_CONFIG_HOME", ""},
                     {"XDG_DATA_HOME", ""},
                     {"XDG_CACHE_HOME", ""},
                     {"XDG_STATE_HOME", ""}},
                    false, {{"installed.txt", Script}, {"voice.wav", VoiceBytes()}}, Prefix / CANTOVO_INSTALL_BINDIR / "cantovo");
  ASSERT_TRUE(Game.Started());
  const int Exit = Game.WaitForExit(600);
  const std::string Log = ReadFile(Home / ".local/state/cantovo/Cantovo.log");
  ASSERT_EQ(Exit, 0) << Game.StdErr() << Log;

  EXPECT_EQ(nlohmann::json::parse(ReadFile(Game.Dir() / "main.json"))["screen"], "screenmain");
  EXPECT_NE(Log.find("Screen: screenmain"), std::string::npos) << Log;
  EXPECT_EQ(Log.find("ERROR"), std::string::npos) << Log;
  const std::string Config = ReadFile(Home / ".config/cantovo/config.ini");
  EXPECT_NE(Config.find("Sorting=Title"), std::string::npos) << Config;
  const nlohmann::json Score = nlohmann::json::parse(ReadFile(Game.Dir() / "score.json"));
  ASSERT_EQ(Score["screen"], "screenscore") << Score;
  ASSERT_EQ(Score["score"]["players"].size(), 1u) << Score;
  EXPECT_GT(Score["score"]["players"][0]["ScoreTotalI"].get<int>(), 0) << Score;
  const std::string Profile = ReadFile(Home / ".local/share/cantovo/Profiles/New Plr 001/profile.cvp");
  EXPECT_NE(Profile.find("Yankee"), std::string::npos) << Profile;
  EXPECT_TRUE(fs::is_directory(Home / ".local/share/cantovo/Songs"));
  EXPECT_TRUE(fs::exists(Home / ".cache/cantovo/covers.cache"));

  // Nothing was written under the prefix, nor beside the game's working folder.
  EXPECT_EQ(Snapshot(Prefix), Before);
  for (const char* Stray : {"config.ini", "Cantovo.log", "Profiles", "covers.cache"})
    EXPECT_FALSE(fs::exists(Game.Dir() / Stray)) << Stray;
}

}  // namespace

/*
 * Runs `cantovo-cli config <folder>` against a per-process temporary folder and reads the JSON it
 * prints. The tests cover every setting by name with its defaults, values loaded from a
 * hand-written config.ini, what --save writes back, the --language fallback, and refusals with
 * exit 2. Each test starts from an empty folder and writes config.ini itself when it needs one.
 * Run checks the exit code before it parses the output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/cli/RunCli.h"

namespace {

namespace fs = std::filesystem;

class ConfigCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // Removing first clears a folder left by an earlier process with the same pid that did not
    // reach TearDown.
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }
  // Binary mode keeps "\n" as written, so Read can compare the file after a save byte for byte.
  void Write(const std::string& AText) { std::ofstream(Dir / "config.ini", std::ios::binary) << AText; }
  std::string Read() {
    std::ifstream In(Dir / "config.ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
  }
  nlohmann::json Run(const std::string& AArgs, int AExpectedExit = 0) {
    const TCliResult Result = RunCli("config '" + Dir.string() + "' " + AArgs);
    EXPECT_EQ(Result.ExitCode, AExpectedExit) << AArgs;
    // With exceptions turned off, output that is not JSON, including empty output, parses to a
    // discarded value instead of throwing.
    return nlohmann::json::parse(Result.Out, nullptr, false);
  }

  // The pid in the name keeps test processes that run at the same time from sharing a folder.
  fs::path Dir = fs::temp_directory_path() / ("cantovo-configcli-" + std::to_string(::getpid()));
};

TEST_F(ConfigCli, PrintsEverySettingByName) {
  const nlohmann::json Json = Run("--language English");
  ASSERT_TRUE(Json.is_object());
  std::vector<std::string> Members;
  for (const auto& Item : Json.items()) Members.push_back(Item.key());
  const std::vector<std::string> Expected = {
      "Name", "ProfileNum", "Difficulty", "SongDisplay", "Language", "Tabs", "Sorting", "Debug", "Screens",
      "Resolution", "Quality", "TextureFiltering", "FullScreen", "TextureSize", "Oscilloscope", "MovieSize",
      "TextureFormat", "MicBoost", "ClickAssist", "BeatClick", "SavePlayback", "Threshold", "Echo", "PreviewVolume",
      "Buffer", "MicDelay", "PitchDetector", "LyricsFont", "LyricsEffect", "Solmization", "ThemeI", "SkinNo", "Color", "Card", "CardList",
      "Joypad", "SoundCard", "LPT", "VersionCheck", "NetworkSongs", "AutoSongUpdates", "Profile", "ActProfile",
      "QuitConfirmation", "FadeTime", "ClapometerTime", "Songs", "KeySortPrev", "KeySortNext", "Null"};
  std::vector<std::string> SortedExpected = Expected;
  // Both lists are sorted before the comparison, so the order of keys in the output does not
  // matter, but any missing or extra key fails.
  std::sort(SortedExpected.begin(), SortedExpected.end());
  std::sort(Members.begin(), Members.end());
  EXPECT_EQ(Members, SortedExpected);
  // No config.ini was written beforehand, so every value checked here is a default.
  EXPECT_EQ(Json["Name"], nlohmann::json::array({"", "", "", "", "", ""}));
  EXPECT_EQ(Json["SoundCard"].size(), 8u);
  EXPECT_EQ(Json["SoundCard"][0], nlohmann::json::array({0, 0}));
  EXPECT_EQ(Json["Sorting"], 3);
  EXPECT_EQ(Json["PreviewVolume"], 7);
  EXPECT_EQ(Json["MicDelay"], 6);  // 60 ms
  EXPECT_EQ(Json["KeySortPrev"], 273);
  EXPECT_EQ(Json["CardList"], nlohmann::json::array());
  EXPECT_FALSE(fs::exists(Dir / "config.ini"));  // reading creates nothing
}

TEST_F(ConfigCli, LoadsLikeStartUpAndSavesBack) {
  Write("; mine\n[Game]\nSorting=Title\nLanguage=Polish\n[Graphics]\nResolution=1366x768\n"
        "[Record]\nDeviceName1=USB Mic\nInput1=1\nChannelL1=2\nChannelR1=3\n"
        "[SoundCards]\nSoundCard2L=4\n[Keys]\nSortNext=Key_PageDown\n"
        "[Name]\nP1=Ann\nP2=Zo\xC3\xAB\n[Net]\nVersionCheck=Off\nUpdateChannel=1\n");
  nlohmann::json Json = Run("--language German");
  EXPECT_EQ(Json["Sorting"], 4);
  EXPECT_EQ(Json["Resolution"], 0);  // the custom resolution, registered and chosen
  // The name's non-ASCII UTF-8 bytes come back unchanged in the JSON string.
  EXPECT_EQ(Json["Name"][1], "Zo\xC3\xAB");
  EXPECT_EQ(Json["VersionCheck"], 0);
  EXPECT_EQ(Json["KeySortNext"], 281);
  EXPECT_EQ(Json["SoundCard"][1], nlohmann::json::array({4, 0}));
  EXPECT_EQ(Json["CardList"], nlohmann::json::parse(
                                  R"([{"DeviceName":"USB Mic","Input":1,"ChannelL":2,"ChannelR":3,"Present":false}])"));
  // Languages sorted by name: English 0, German 1, Polish 2; the stored one wins over the default.
  EXPECT_EQ(Json["Language"], 2);

  const std::string Before = Read();
  // The checks below require the existing lines to stay, including the leading comment and keys
  // such as UpdateChannel that the JSON does not list. Settings the file lacked, such as P6 and
  // SongDisplay, must be added.
  Json = Run("--save --language German");
  EXPECT_EQ(Json["Sorting"], 4);
  const std::string After = Read();
  EXPECT_EQ(After.rfind("; mine\n[Game]\nSorting=Title\nLanguage=Polish\n", 0), 0u) << After;
  for (const char* Kept : {"Resolution=1366x768\n", "DeviceName1=USB Mic\n", "[SoundCards]\nSoundCard2L=4\n",
                           "UpdateChannel=1\n", "VersionCheck=Off\n", "P2=Zo\xC3\xAB\n", "P6=\n", "SongDisplay=Chessboard"})
    EXPECT_NE(After.find(Kept), std::string::npos) << Kept << "\n" << After;
  // Loading the saved file must give the same JSON that the save run printed.
  EXPECT_EQ(Run("--language German"), Json);  // saving changed no value
}

TEST_F(ConfigCli, DefaultLanguageWhenNoneStored) {
  EXPECT_EQ(Run("--language German")["Language"], 1);
  // A language name that does not exist falls back to index 0.
  EXPECT_EQ(Run("--language Klingon")["Language"], 0);
}

TEST_F(ConfigCli, UnusableFolderOrArguments) {
  const std::pair<std::string, int> Cases[] = {
      {"config /nonexistent/cantovo", 2},
      {"config", 2},
      {"config '" + Dir.string() + "' --bogus", 2},
      {"config '" + Dir.string() + "' --language", 2},
  };
  for (const auto& [Args, Exit] : Cases) {
    const TCliResult Result = RunCli(Args);
    EXPECT_EQ(Result.ExitCode, Exit) << Args;
    // Each refusal also prints nothing on stdout.
    EXPECT_TRUE(Result.Out.empty()) << Args;
  }
  // A directory named config.ini exists but cannot be read as a file, and that must also give exit
  // 2.
  fs::create_directories(Dir / "config.ini");  // there, but not a readable file
  EXPECT_EQ(RunCli("config '" + Dir.string() + "'").ExitCode, 2);
}

}  // namespace

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/app/ProfileTestFolder.h"
#include "tools/core/ConfigEdit.h"

namespace {

class ConfigEditTest : public TProfileTestFolder {};

TEST_F(ConfigEditTest, LoadsTheFormValues) {
  struct TCase {
    std::string Text;
    TToolsConfig Expected;
  };
  auto Config = [](std::optional<int> AScreens, std::optional<bool> AFull, std::string AW, std::string AH,
                   std::string ASongs, std::optional<int> AChannel) {
    return TToolsConfig{AScreens, AFull, std::move(AW), std::move(AH), std::move(ASongs), AChannel, {}};
  };
  const TCase Cases[] = {
      // Nothing in the file: desktop size, "Default", channel 0 and no screens or full-screen choice.
      {"", Config({}, {}, "1920", "1080", "Default", 0)},
      {"[Graphics]\nScreens=2\nFullScreen=oFF\nResolution=800X600\n[Path]\nSongs=/music/"
       "songs\n[Net]\nUpdateChannel=1\n",
       Config(2, false, "800", "600", "/music/songs", 1)},
      {"[graphics]\nscreens=1\nfullscreen=ON\nresolution=1280x720\n[net]\nupdatechannel=2\n",
       Config(1, true, "1280", "720", "Default", 2)},
      // Values the form has no button for leave both buttons unchecked.
      {"[Graphics]\nScreens=3\nFullScreen=yes\nResolution=big\n[Net]\nUpdateChannel=7\n",
       Config({}, {}, "1920", "1080", "Default", {})},
  };
  for (const TCase& Case : Cases) {
    Write("config.ini", Case.Text);
    const auto Loaded = LoadToolsConfig(Root / "config.ini", 1920, 1080);
    ASSERT_TRUE(Loaded) << Case.Text;
    EXPECT_EQ(*Loaded, Case.Expected) << Case.Text;
  }
  const auto Missing = LoadToolsConfig(Root / "none.ini", 640, 480);
  ASSERT_TRUE(Missing);
  EXPECT_EQ(*Missing, Config({}, {}, "640", "480", "Default", 0));
}

// Only the edited keys change; comments, unknown keys, other sections and line endings stay. New
// sections go at the end after a blank line.
TEST_F(ConfigEditTest, SaveKeepsTheRestOfTheFile) {
  struct TCase {
    std::string Before;
    TToolsConfig Values;
    std::string After;
  };
  const std::string Rest = "; my settings\r\n[Game]\r\nSorting=Title\r\nMyOwnKey=42\r\n";
  const TCase Cases[] = {
      {Rest + "[Graphics]\r\nResolution=800x600\r\nFullScreen=On\r\n[Path]\r\nSongs=/old\r\n",
       TToolsConfig{2, false, "1024", "768", "Default", 1, {}},
       Rest + "[Graphics]\r\nResolution=1024x768\r\nFullScreen=Off\r\nScreens=2\r\n[Path]\r\n\r\n[Net]"
              "\r\nUpdateChannel=1\r\n"},
      // Nothing chosen for screens, full screen and channel: those keys are not written.
      {Rest, TToolsConfig{{}, {}, "640", "480", "/songs", {}, {}},
       Rest + "\r\n[Graphics]\r\nResolution=640x480\r\n\r\n[Path]\r\nSongs=/songs\r\n"},
      // A missing file is created.
      {"", TToolsConfig{1, true, "800", "600", "Default", 0, {}},
       "[Graphics]\nResolution=800x600\nFullScreen=On\nScreens=1\n\n[Net]\nUpdateChannel=0\n"},
  };
  for (const TCase& Case : Cases) {
    std::filesystem::remove(Root / "config.ini");
    if (!Case.Before.empty()) Write("config.ini", Case.Before);
    ASSERT_TRUE(SaveToolsConfig(Root / "config.ini", Case.Values));
    EXPECT_EQ(Read("config.ini"), Case.After);
  }
}

TEST_F(ConfigEditTest, DefaultSongsFolderRemovesTheKey) {
  Write("config.ini", "[Path]\nSongs=/somewhere\nOther=1\n");
  ASSERT_TRUE(SaveToolsConfig(Root / "config.ini", TToolsConfig{{}, {}, "800", "600", "Default", {}, {}}));
  EXPECT_EQ(Read("config.ini"), "[Path]\nOther=1\n\n[Graphics]\nResolution=800x600\n");
}

// A file that exists but cannot be read is never replaced by the few keys the tools know.
TEST_F(ConfigEditTest, UnreadableFileIsNotWritten) {
  std::filesystem::create_directories(Root / "config.ini");  // a folder where the file should be
  EXPECT_FALSE(LoadToolsConfig(Root / "config.ini", 800, 600));
  EXPECT_FALSE(SaveToolsConfig(Root / "config.ini", TToolsConfig{}));
  EXPECT_TRUE(std::filesystem::is_directory(Root / "config.ini"));
}

TEST_F(ConfigEditTest, ResolutionText) {
  const std::pair<std::string, std::string> Cases[] = {
      {"800", ""},
      {" 1024 ", ""},
      {"0", "Resolution must be bigger than 0"},
      {"-5", "Resolution must be bigger than 0"},
      {"abc", "'abc' is not a valid integer value"},
      {"", "'' is not a valid integer value"},
      {"12x", "'12x' is not a valid integer value"},
  };
  for (const auto& [Text, Message] : Cases) EXPECT_EQ(CheckResolutionText(Text), Message) << Text;
}

TEST_F(ConfigEditTest, Reset) {
  Write("config.ini", "[Game]\n");
  EXPECT_TRUE(DeleteConfig(Root / "config.ini"));
  EXPECT_FALSE(Exists("config.ini"));
  EXPECT_TRUE(DeleteConfig(Root / "config.ini"));  // already gone is fine
}

}  // namespace

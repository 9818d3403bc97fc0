/*
 * Exercises screenshot saving. ScreenshotFileName pads the number to at least four digits.
 * WriteScreenshot creates the folder, takes the first free number, leaves existing files and links
 * alone, and on failure returns an empty path with a message. FlipRowsDropAlpha turns bottom-up
 * RGBA rows into top-down RGB. The fixture gives each process its own temporary folder and removes
 * it afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ui/display/Screenshot.h"

namespace {

namespace fs = std::filesystem;

class Screenshots : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart, and remove_all clears anything left by
    // an earlier run with the same id.
    Dir = fs::temp_directory_path() / ("cantovo-shots-" + std::to_string(::getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  void TearDown() override {
    // Owner permissions are set back first so remove_all can delete the folder.
    fs::permissions(Dir, fs::perms::owner_all);
    fs::remove_all(Dir);
  }
  static std::string Read(const fs::path& AFile) {
    std::ifstream In(AFile);
    return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  }
  fs::path Dir;
  const std::vector<std::uint8_t> Data{'j', 'p', 'g'};
};

TEST(ScreenshotName, FourDigitsAtLeast) {
  EXPECT_EQ(ScreenshotFileName(1), "screenshot0001.jpg");
  EXPECT_EQ(ScreenshotFileName(999), "screenshot0999.jpg");
  EXPECT_EQ(ScreenshotFileName(1000), "screenshot1000.jpg");
  EXPECT_EQ(ScreenshotFileName(9999), "screenshot9999.jpg");
}

TEST_F(Screenshots, TakesTheNextFreeNumberInAFolderItCreates) {
  std::string Error;
  const fs::path Folder = Dir / "Screenshots";
  EXPECT_EQ(WriteScreenshot(Folder, Data, Error), Folder / "screenshot0001.jpg");
  // An existing 0002 is skipped, so the next write lands on 0003 and the old file keeps its text.
  std::ofstream(Folder / "screenshot0002.jpg") << "old";
  EXPECT_EQ(WriteScreenshot(Folder, Data, Error), Folder / "screenshot0003.jpg");
  EXPECT_EQ(Read(Folder / "screenshot0002.jpg"), "old");
  EXPECT_EQ(Read(Folder / "screenshot0003.jpg"), "jpg");
}

TEST_F(Screenshots, ALinkIsNeverFollowed) {
  std::ofstream(Dir / "target") << "precious";
  // A symbolic link on the first name counts as taken: the write goes to 0002 and the target is
  // untouched.
  fs::create_symlink(Dir / "target", Dir / "screenshot0001.jpg");
  std::string Error;
  EXPECT_EQ(WriteScreenshot(Dir, Data, Error), Dir / "screenshot0002.jpg");
  EXPECT_EQ(Read(Dir / "target"), "precious");
}

TEST_F(Screenshots, AFolderThatCannotBeWrittenIsReportedNotFatal) {
  // A file where the folder should be fails for root too (a read-only folder would not).
  std::ofstream(Dir / "Screenshots") << "a file";
  std::string Error;
  // An empty path signals failure, and the message names the file that could not be written.
  EXPECT_TRUE(WriteScreenshot(Dir / "Screenshots", Data, Error).empty());
  EXPECT_NE(Error.find("screenshot0001.jpg"), std::string::npos) << Error;
}

TEST_F(Screenshots, WhenEveryNameIsUsedNothingIsOverwritten) {
  // Fills every name from 1 to 9999, so no number is left to take.
  for (int N = 1; N <= 9999; ++N) std::ofstream(Dir / ScreenshotFileName(N)) << "x";
  std::string Error;
  EXPECT_TRUE(WriteScreenshot(Dir, Data, Error).empty());
  EXPECT_FALSE(Error.empty());
  EXPECT_EQ(Read(Dir / "screenshot9999.jpg"), "x");
}

TEST(FlipRows, TopRowFirstWithoutAlpha) {
  // Two rows of one pixel, bottom row first as OpenGL reads them.
  const std::vector<std::uint8_t> RGBA{1, 2, 3, 255, 4, 5, 6, 255};
  // The top row (4,5,6) comes first, and each pixel loses its alpha byte.
  EXPECT_EQ(FlipRowsDropAlpha(RGBA, 1, 2), (std::vector<std::uint8_t>{4, 5, 6, 1, 2, 3}));
}

}  // namespace

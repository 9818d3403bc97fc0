/*
 * Checks the text-decoding helpers and the file helpers. DecodeText passes valid UTF-8 through and
 * reads anything else as Windows-1252, while HasUtf8Bom needs the full mark. A fixture gives each
 * test a fresh per-process temporary folder with mixed-case files, where ResolveInFolder,
 * WriteFileAtomically and ReadWholeFile are exercised.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/FileUtil.h"
#include "app/TextEncoding.h"

namespace {

namespace fs = std::filesystem;

struct TDecodeCase {
  std::string Bytes;
  std::string Expected;
};

TEST(TextEncoding, DecodesUtf8OrWindows1252) {
  // Rows map input bytes to expected UTF-8; overlong and surrogate sequences are not accepted as
  // UTF-8 and are decoded byte by byte instead.
  const TDecodeCase Cases[] = {
      {"plain", "plain"},
      {"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"},  // valid UTF-8 stays
      {"caf\xE9", "caf\xC3\xA9"},                                                   // 1252 é
      {"\x80 \x9F", "\xE2\x82\xAC \xC5\xB8"},                                       // euro sign, Ÿ
      {"\x81", "\xEF\xBF\xBD"},                                                     // undefined byte
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                                             // overlong: not UTF-8
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},                             // surrogate: not UTF-8
  };
  // Printing Bytes labels a failing row.
  for (const auto& Case : Cases) EXPECT_EQ(DecodeText(Case.Bytes), Case.Expected) << Case.Bytes;
  EXPECT_TRUE(HasUtf8Bom("\xEF\xBB\xBFx"));
  // Two bytes are not the whole mark.
  EXPECT_FALSE(HasUtf8Bom("\xEF\xBB"));
}

class FileUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pid keeps parallel test processes apart; remove_all first clears leftovers of an earlier
    // run.
    Dir = fs::temp_directory_path() / ("cantovo-fileutil-" + std::to_string(::getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir / "Sub");
    // The temporary stream writes and closes at the end of the statement.
    std::ofstream(Dir / "Cover.JPG") << "x";
    std::ofstream(Dir / "Sub" / "Back.png") << "y";
  }
  void TearDown() override { fs::remove_all(Dir); }
  fs::path Dir;
};

TEST_F(FileUtilTest, ResolvesCaseInsensitivelyInsideFolder) {
  EXPECT_EQ(ResolveInFolder(Dir, "Cover.JPG"), Dir / "Cover.JPG");
  EXPECT_EQ(ResolveInFolder(Dir, "cover.jpg"), Dir / "Cover.JPG");
  // Matching ignores case and accepts a backslash separator; the result uses the spelling on disk.
  EXPECT_EQ(ResolveInFolder(Dir, "sub\\BACK.PNG"), Dir / "Sub" / "Back.png");
  EXPECT_FALSE(ResolveInFolder(Dir, "missing.jpg"));
  // Paths leaving the folder, absolute paths, a folder name and empty text all give an empty
  // result.
  EXPECT_FALSE(ResolveInFolder(Dir, "../etc/passwd"));
  EXPECT_FALSE(ResolveInFolder(Dir, "/etc/passwd"));
  EXPECT_FALSE(ResolveInFolder(Dir, "Sub"));
  EXPECT_FALSE(ResolveInFolder(Dir, ""));
}

TEST_F(FileUtilTest, AtomicWriteReplacesWholeOrNothing) {
  const fs::path File = Dir / "config.ini";
  ASSERT_TRUE(WriteFileAtomically(File, "a=1\n"));
  ASSERT_TRUE(WriteFileAtomically(File, "b=2\n"));
  // The second write replaces the first whole.
  EXPECT_EQ(ReadWholeFile(File).value(), "b=2\n");
  // A missing parent folder makes the write fail.
  EXPECT_FALSE(WriteFileAtomically(Dir / "nofolder" / "x.ini", "c"));
  size_t Count = 0;
  for ([[maybe_unused]] const auto& Entry : fs::directory_iterator(Dir)) ++Count;
  EXPECT_EQ(Count, 3u);  // Cover.JPG, Sub, config.ini: no temporary left behind
  // A second argument of 2, below the file's 4 bytes, makes the read fail.
  EXPECT_FALSE(ReadWholeFile(File, 2));
  EXPECT_FALSE(ReadWholeFile(Dir / "none"));
}

}  // namespace

/*
 * Loads songs from fixture files and from temporary files through TSong. It checks what a full
 * load and a header-only load fill in, which files are turned down and with which log lines, the
 * file size limit, the cover check and FindMp3InDir. Fixtures come from CANTOVO_FIXTURES; written
 * files go under TestTempDir().
 */
#include <gtest/gtest.h>

#include <functional>

#include "songs/model/Song.h"
#include "tests/songs/SongTestUtil.h"

namespace fs = std::filesystem;

namespace {

const fs::path SongFixtures = fs::path(CANTOVO_FIXTURES) / "songs";

TEST(SongFile, LoadFromFileReadsHeaderAndNotes) {
  TSong Song;
  ASSERT_TRUE(Song.LoadFromFile((SongFixtures / "Pop/Simple Song/simple.txt").string()));
  // ExtData fields such as Finish, Value and SingableSentencesCount are checked only after
  // RefreshExtData is called.
  Song.RefreshExtData();
  EXPECT_EQ(Song.Header.Artist, "Test Choir");
  EXPECT_EQ(Song.Header2.FileName, "simple.txt");
  EXPECT_EQ(Song.Header2.Dir, (SongFixtures / "Pop/Simple Song").string());
  EXPECT_EQ(Song.Header2.Folder, "Pop");
  EXPECT_TRUE(Song.Header2.CoverExists);  // "cover.png" names the file "Cover.PNG"
  ASSERT_TRUE(Song.Part);
  ASSERT_EQ(Song.Part->GetSentencesCount(), 3);  // the line at beat 20 has no notes
  EXPECT_EQ(Song.Part->Sentences[1].ExtData.Finish, 21);
  EXPECT_DOUBLE_EQ(Song.Part->ExtData.Value, 13);
  EXPECT_EQ(Song.Part->ExtData.SingableSentencesCount, 3);
}

TEST(SongFile, RelativeFileIsReadInRelativeMode) {
  TSong Song;
  ASSERT_TRUE(Song.LoadFromFile((SongFixtures / "relative.txt").string()));
  Song.RefreshExtData();
  ASSERT_EQ(Song.Part->GetSentencesCount(), 3);
  EXPECT_EQ(Song.Part->Sentences[1].Notes[0].BeatStart, 8);
  EXPECT_EQ(Song.Part->Sentences[2].Start, 12);
  EXPECT_EQ(Song.Part->Sentences[2].Notes[0].BeatStart, 15);
  // LastBeat is the absolute beat 15 after the relative shifts, not the 1 written in the file.
  EXPECT_EQ(Song.Part->ExtData.LastBeat, 15);
}

TEST(SongFile, HeaderOnlyBuildsNoPart) {
  TSong Song;
  EXPECT_TRUE(Song.LoadFromFileHeaderOnly((SongFixtures / "Pop/Simple Song/simple.txt").string()));
  // A header-only load leaves Part empty but still fills the header and Folder.
  EXPECT_FALSE(Song.Part);
  EXPECT_EQ(Song.Header.MP3, "simple.mp3");
  EXPECT_EQ(Song.Header2.Folder, "Pop");
}

struct TRejectedFile {
  const char* Name;
  std::function<fs::path()> File;  // made when the case runs
  std::vector<std::string> Logs;
};

class RejectedFileTest : public testing::TestWithParam<TRejectedFile> {};

TEST_P(RejectedFileTest, NoSongAndNoNotes) {
  const TRejectedFile& C = GetParam();
  // Each rejected file is tried with both loaders; both must fail, leave Part empty and log the
  // same lines.
  for (const bool HeaderOnly : {false, true}) {
    TLogCapture Capture;
    TSong Song;
    // C.File() is called for each loader, so LargeFile writes its file anew each time.
    EXPECT_FALSE(HeaderOnly ? Song.LoadFromFileHeaderOnly(C.File().string()) : Song.LoadFromFile(C.File().string()));
    EXPECT_FALSE(Song.Part);
    // The NoArtist case expects no log line at all.
    ASSERT_EQ(Capture.Lines.size(), C.Logs.size());
    for (std::size_t I = 0; I < C.Logs.size(); ++I)
      EXPECT_NE(Capture.Lines[I].find(C.Logs[I]), std::string::npos) << Capture.Lines[I];
  }
}

fs::path LargeFile() {
  // Sparse, so that making it costs nothing; the reader must turn it down by its size.
  const fs::path File = WriteTestFile(TestTempDir() / "large.txt", "#ARTIST:A\n#TITLE:T\n");
  // One byte over the limit; the TooLarge case expects the log to give 4194305 bytes.
  fs::resize_file(File, TSimFile::MaxFileSize + 1);
  return File;
}

INSTANTIATE_TEST_SUITE_P(Files, RejectedFileTest,
                         testing::Values(TRejectedFile{"NoArtist", [] { return SongFixtures / "no_artist.txt"; }, {}},
                                         TRejectedFile{"BadTempo", [] { return SongFixtures / "bad_bpm.txt"; },
                                                       {"Wrong #BPM in song."}},
                                         TRejectedFile{"Missing", [] { return SongFixtures / "missing.txt"; },
                                                       {"cannot read"}},
                                         TRejectedFile{"Folder", [] { return SongFixtures; }, {"cannot read"}},
                                         TRejectedFile{"TooLarge", LargeFile, {"too large for a song (4194305 bytes)"}}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(SongFile, LargestSongIsStillRead) {
  std::string Text = "#ARTIST:A\n#TITLE:T\n: 0 1 0 a\n";
  // Exactly MaxFileSize bytes, padded with line breaks, still loads: the limit itself is allowed.
  Text.resize(TSimFile::MaxFileSize, '\n');
  const fs::path File = WriteTestFile(TestTempDir() / "largest.txt", Text);
  TSong Song;
  EXPECT_TRUE(Song.LoadFromFile(File.string()));
}

TEST(SongFile, MissingCoverAndCoverOutsideTheFolder) {
  const fs::path Dir = TestTempDir() / "Rock" / "Other Song";
  WriteTestFile(Dir.parent_path() / "outside.jpg", "x");
  // An empty cover, a missing file and a path leading out of the song's folder all leave
  // CoverExists false, even though "outside.jpg" exists.
  for (const char* Cover : {"", "nothing.jpg", "../outside.jpg"}) {
    const fs::path File = WriteTestFile(Dir / "song.txt", std::string("#ARTIST:A\n#TITLE:T\n#COVER:") + Cover + "\n");
    TSong Song;
    ASSERT_TRUE(Song.LoadFromFileHeaderOnly(File.string()));
    EXPECT_EQ(Song.Header2.Folder, "Rock");
    EXPECT_FALSE(Song.Header2.CoverExists) << Cover;
  }
}

TEST(SongFile, FindMp3InDir) {
  const fs::path Dir = TestTempDir() / "mp3s";
  EXPECT_EQ(FindMp3InDir(Dir.string()), "");  // no such folder
  WriteTestFile(Dir / "notes.txt", "x");
  fs::create_directories(Dir / "a.mp3");  // a folder, not a file
  // A folder named "a.mp3" and a ".txt" file are both passed over, giving "".
  EXPECT_EQ(FindMp3InDir(Dir.string()), "");
  WriteTestFile(Dir / "z.mp3", "x");
  WriteTestFile(Dir / "b.MP3", "x");
  // "b.MP3" is returned rather than "z.mp3": the extension matches in any case.
  EXPECT_EQ(FindMp3InDir(Dir.string()), "b.MP3");
}

}  // namespace

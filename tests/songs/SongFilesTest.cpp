/*
 * Tests picking a song's cover, background and single audio file from a list of file names. It
 * then tests the header-only load, which keeps named files that exist, finds replacements for
 * missing ones, and logs each replacement into the vector the caller passes.
 */
#include <gtest/gtest.h>

#include "songs/model/Song.h"
#include "songs/model/SongFiles.h"
#include "tests/songs/SongsTestLibrary.h"

namespace {

namespace fs = std::filesystem;

struct TPickCase {
  const char* Name;
  std::vector<std::string> Files;
  std::string Cover, Background, Audio;
};

class PickTest : public testing::TestWithParam<TPickCase> {};

TEST_P(PickTest, Picks) {
  const TPickCase& C = GetParam();
  EXPECT_EQ(PickCoverFile(C.Files), C.Cover);
  EXPECT_EQ(PickBackgroundFile(C.Files), C.Background);
  // PickOnlyFile gives a name only when exactly one file has an audio extension, so "x.ogg" with
  // "y.opus" gives "". Neither "cover.txt" nor "covers.jpg" is picked as a cover.
  EXPECT_EQ(PickOnlyFile(C.Files, SongAudioExtensions()), C.Audio);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PickTest,
    testing::Values(TPickCase{"Marks", {"A - B [BG].jpg", "A - B [CO].JPG", "A - B.m4a", "A - B.txt"},
                              "A - B [CO].JPG", "A - B [BG].jpg", "A - B.m4a"},
                    TPickCase{"Words", {"My Background.png", "song.flac", "the cover.jpeg"}, "the cover.jpeg",
                              "My Background.png", "song.flac"},
                    TPickCase{"NoPictureByName", {"cover.txt", "covers.jpg", "x.ogg", "y.opus"}, "", "", ""},
                    TPickCase{"Empty", {}, "", "", ""}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

class FindFiles : public TSongFolderTest {
 protected:
  // Writes each listed file with content "x" next to "song.txt", loads the header only, and
  // collects messages into ALogs.
  TSong Load(const std::string& AHeader, const std::vector<std::string>& AFiles, std::vector<std::string>& ALogs) {
    for (const std::string& File : AFiles) WriteTestFile(Root / File, "x");
    const fs::path SongFile = WriteTestFile(Root / "song.txt", SongText("A", "T", AHeader));
    TSong Song;
    EXPECT_TRUE(Song.LoadFromFileHeaderOnly(SongFile.string(), &ALogs));
    return Song;
  }
};

TEST_F(FindFiles, NamedFilesThatExistStay) {
  std::vector<std::string> Logs;
  const TSong Song = Load("#MP3:a.mp3\n#COVER:c.jpg\n#BACKGROUND:b.jpg\n", {"a.mp3", "c.jpg", "b.jpg", "x [CO].jpg"}, Logs);
  EXPECT_EQ(Song.Header.MP3, "a.mp3");
  EXPECT_EQ(Song.Header.Cover, "c.jpg");
  EXPECT_TRUE(Song.Header2.CoverExists);
  EXPECT_FALSE(Song.Header2.AudioMissing);
  EXPECT_TRUE(Logs.empty());
}

TEST_F(FindFiles, MissingFilesAreFoundByTheNamesPeopleUse) {
  std::vector<std::string> Logs;
  const TSong Song = Load("#VERSION:1.0.0\n#AUDIO:gone.mp3\n#COVER:gone.jpg\n#BACKGROUND:gone.png\n",
                          {"A - T.ogg", "A - T [CO].jpg", "A - T [BG].jpg", "notes.pdf"}, Logs);
  // The only audio file replaces the missing AUDIO entry and "notes.pdf" is ignored. There is one
  // log per replaced name.
  EXPECT_EQ(Song.Header.MP3, "A - T.ogg");
  EXPECT_EQ(Song.Header.Cover, "A - T [CO].jpg");
  EXPECT_EQ(Song.Header.Background, "A - T [BG].jpg");
  EXPECT_TRUE(Song.Header2.CoverExists);
  EXPECT_FALSE(Song.Header2.AudioMissing);
  ASSERT_EQ(Logs.size(), 3u);
  EXPECT_NE(Logs[0].find("song.txt: cover \"gone.jpg\" is missing; \"A - T [CO].jpg\" is used."), std::string::npos);
}

TEST_F(FindFiles, NoAudioIsListedButMarked) {
  std::vector<std::string> Logs;
  const TSong Song = Load("#MP3:gone.mp3\n#INSTRUMENTAL:inst.ogg\n", {"one.mp3", "two.ogg"}, Logs);
  EXPECT_TRUE(Song.Header2.AudioMissing);  // two audio files: neither is the song's for sure
  EXPECT_EQ(Song.Header.MP3, "gone.mp3");    // kept as written
  // The missing instrumental is cleared to "", unlike MP3, which is kept as written.
  EXPECT_EQ(Song.Header.Instrumental, "");
  EXPECT_FALSE(Song.Header2.CoverExists);
  // Both missing names are logged, the music and the instrumental.
  EXPECT_EQ(Logs.size(), 2u);
}

TEST_F(FindFiles, SeparateTracksAreNoMusicCandidates) {
  std::vector<std::string> Logs;
  const TSong Song = Load("#VOCALS:voc.ogg\n#INSTRUMENTAL:inst.ogg\n", {"voc.ogg", "inst.ogg", "song.opus"}, Logs);
  // The files named as vocals and instrumental tracks are not counted, which leaves "song.opus" as
  // the one audio file.
  EXPECT_EQ(Song.Header.MP3, "song.opus");
  EXPECT_EQ(Song.Header.Instrumental, "inst.ogg");
  EXPECT_TRUE(Logs.empty());
}

}  // namespace

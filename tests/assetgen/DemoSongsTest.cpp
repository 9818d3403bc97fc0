// The shipped demo songs: they load, meet the content rules (golden and
// freestyle notes, tempo and gap extremes, long and short lines, glides within
// lines), and their music and pictures are there and follow the notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <filesystem>

#include <jpeglib.h>

#include "SongSynthTestUtil.h"
#include "assetgen/songsynth/Melody.h"
#include "songs/model/Song.h"

using namespace songsynth_test;
namespace fs = std::filesystem;

namespace {

// Computed once when the program starts. Every test in this file resolves song folders below this
// path.
const fs::path SongsDir = DemoSongsDir();

// Returns null both when the file does not load and when it has no Part, so a single ASSERT_NE in
// each test covers both. The tests read the first and last note of each line and the ExtData
// counts, so both calls run before the song is returned.
std::unique_ptr<TSong> LoadDemo(const TDemo& ADemo) {
  auto Song = std::make_unique<TSong>();
  if (!Song->LoadFromFile((SongsDir / ADemo.Folder / ADemo.File).string()) || !Song->Part) return nullptr;
  Song->Part->DropEmptySentences();
  Song->RefreshExtData();
  return Song;
}

// Seconds from the start of the music: GAP is in milliseconds, plus the beat times 60 over the
// first tempo. For example, GAP 3000 and BPM 300 put beat 100 at 3 + 100 × 0.2 = 23 s. Only the
// first tempo entry is used.
double TimeOfBeat(const TSong& ASong, double ABeat) { return ASong.Header.GAP / 1000.0 + ABeat * 60.0 / ASong.Header.BPM[0].BPM; }

// Width and height of a JPEG file, 0 x 0 when it does not decode.
struct TJpegSize {
  int Width = 0, Height = 0;
};
// Manager is the first member, so the error pointer that libjpeg passes back can be cast to the
// whole struct to reach Jump.
struct TJpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};
// Reads only the header, not the pixels. A missing file returns 0 x 0 right away, and a decode
// error jumps back to setjmp instead of running libjpeg's default exit, which also leaves 0 x 0.
TJpegSize ReadJpegSize(const std::string& AFileName) {
  TJpegSize Size;
  FILE* File = std::fopen(AFileName.c_str(), "rb");
  if (!File) return Size;
  jpeg_decompress_struct Info;
  TJpegError Error;
  Info.err = jpeg_std_error(&Error.Manager);
  // The lambda captures nothing, so it converts to the plain function pointer that libjpeg
  // expects.
  Error.Manager.error_exit = [](j_common_ptr AInfo) { std::longjmp(reinterpret_cast<TJpegError*>(AInfo->err)->Jump, 1); };
  // setjmp returns 0 on the direct pass. After error_exit jumps back it returns 1, and the header
  // read is skipped.
  if (!setjmp(Error.Jump)) {
    jpeg_create_decompress(&Info);
    jpeg_stdio_src(&Info, File);
    if (jpeg_read_header(&Info, TRUE) == JPEG_HEADER_OK) Size = {static_cast<int>(Info.image_width), static_cast<int>(Info.image_height)};
  }
  // Runs on both the normal and the error path, so the decompressor and the file are always
  // released.
  jpeg_destroy_decompress(&Info);
  std::fclose(File);
  return Size;
}

class DemoSongTest : public ::testing::TestWithParam<TDemo> {};

TEST_P(DemoSongTest, LoadsWithOneTempoAndSingableLines) {
  const auto Song = LoadDemo(GetParam());
  ASSERT_NE(Song, nullptr);
  EXPECT_EQ(Song->Header.Artist, "Traditional");
  EXPECT_FALSE(Song->Header.Title.empty());
  ASSERT_EQ(Song->Header.BPM.size(), 1u);
  // Requires more than three lines that count as singable, beyond the one-tempo check above.
  EXPECT_GT(Song->Part->ExtData.SingableSentencesCount, 3);
  for (const TSentence& Line : Song->Part->Sentences) EXPECT_GT(Line.GetNotesCount(), 0);
}

// Within a line each note must start exactly where the previous one ends, and each line must begin
// strictly after the previous line's last note ends.
TEST_P(DemoSongTest, NotesGlideWithinLinesAndLinesAreSeparatedByRests) {
  const auto Song = LoadDemo(GetParam());
  ASSERT_NE(Song, nullptr);
  // Starts far below zero so that the first line passes even when it starts at beat 0.
  int PreviousEnd = -1000;
  for (const TSentence& Line : Song->Part->Sentences) {
    EXPECT_LE(Line.Start, Line.Notes.front().BeatStart);
    EXPECT_GT(Line.Notes.front().BeatStart, PreviousEnd) << "no breath before " << Line.Notes.front().Text;
    for (std::size_t i = 1; i < Line.Notes.size(); ++i)
      EXPECT_EQ(Line.Notes[i].BeatStart, Line.Notes[i - 1].BeatStart + Line.Notes[i - 1].BeatLength) << Line.Notes[i].Text;
    for (const TNote& Note : Line.Notes) {
      EXPECT_GT(Note.BeatLength, 0);
      // A comfortable range, within reach of the pitch grid an octave down too.
      if (!Note.FreeStyle()) {
        EXPECT_TRUE(Note.Tone >= -12 && Note.Tone <= 12) << Note.Text << " " << Note.Tone;
      }
    }
    // For example, a last note at beat 12 with length 6 sets this to 18, so the next line must
    // start at beat 19 or later.
    PreviousEnd = Line.Notes.back().BeatStart + Line.Notes.back().BeatLength;
  }
}

// A cover or background that fails to decode reads as 0 x 0, and the size checks below then fail.
TEST_P(DemoSongTest, MusicCoverAndBackgroundAreThere) {
  const auto Song = LoadDemo(GetParam());
  ASSERT_NE(Song, nullptr);
  const fs::path Dir = SongsDir / GetParam().Folder;
  ASSERT_TRUE(fs::exists(Dir / Song->Header.MP3)) << Song->Header.MP3;
  EXPECT_EQ(fs::path(Song->Header.MP3).extension(), ".ogg");
  int Rate = 0;
  const auto Music = DecodeMono((Dir / Song->Header.MP3).string(), Rate);
  ASSERT_EQ(Rate, 44100);
  const double Seconds = static_cast<double>(Music.size()) / Rate;
  EXPECT_GE(Seconds, 40.0);
  EXPECT_LE(Seconds, 70.0);
  // Beat LastBeat + 1 is the end of the last sung beat, and the music must run at least one more
  // second past it.
  EXPECT_GE(Seconds, TimeOfBeat(*Song, Song->Part->ExtData.LastBeat + 1) + 1.0);
  // The decoded samples are floats, so 0.3 is a fraction of full scale.
  EXPECT_GT(MaxAbs(Music, 0, static_cast<long>(Music.size())), 0.3);

  const TJpegSize Cover = ReadJpegSize((Dir / Song->Header.Cover).string());
  EXPECT_GE(Cover.Width, 256);
  EXPECT_EQ(Cover.Width, Cover.Height);
  const TJpegSize Background = ReadJpegSize((Dir / Song->Header.Background).string());
  EXPECT_GE(Background.Width, 800);
  EXPECT_GE(Background.Height, 600);
}

// The lead instrument plays each note an octave above the sung pitch.
TEST_P(DemoSongTest, MusicPlaysTheMelody) {
  const auto Song = LoadDemo(GetParam());
  ASSERT_NE(Song, nullptr);
  int Rate = 0;
  const auto Music = DecodeMono((SongsDir / GetParam().Folder / Song->Header.MP3).string(), Rate);
  ASSERT_FALSE(Music.empty());
  int Checked = 0, Heard = 0;
  for (const TSentence& Line : Song->Part->Sentences)
    for (const TNote& Note : Line.Notes) {
      // Freestyle notes and notes shorter than four beats are skipped. Only the middle 60% of each
      // checked note is analysed, which keeps the onset and the release out of the window.
      if (Note.FreeStyle() || Note.BeatLength < 4) continue;
      const double From = TimeOfBeat(*Song, Note.BeatStart + Note.BeatLength * 0.2);
      const double To = TimeOfBeat(*Song, Note.BeatStart + Note.BeatLength * 0.8);
      const long First = std::lround(From * Rate), Count = std::lround((To - From) * Rate);
      // Adding 12 to the tone matches the lead an octave above the sung pitch.
      const double F = cantovo::songsynth::ToneFrequency(Note.Tone + 12);
      const double Lead = ToneStrength(Music, First, Count, F);
      ++Checked;
      // 1.0595 is about one semitone (2^(1/12)). A note counts as heard when its frequency is more
      // than twice as strong as both neighbouring semitones.
      if (Lead > 2 * ToneStrength(Music, First, Count, F * 1.0595) && Lead > 2 * ToneStrength(Music, First, Count, F / 1.0595)) ++Heard;
    }
  ASSERT_GT(Checked, 20);
  // Integer division sets the 90% bar. For example, 45 checked notes need 40 heard.
  EXPECT_GE(Heard, Checked * 9 / 10) << Heard << " of " << Checked;
}

// Every bar starts with an accent (bass, chord and drum or click together).
TEST_P(DemoSongTest, MusicAccentsTheBars) {
  const auto Song = LoadDemo(GetParam());
  ASSERT_NE(Song, nullptr);
  int Rate = 0;
  const auto Music = DecodeMono((SongsDir / GetParam().Folder / Song->Header.MP3).string(), Rate);
  ASSERT_FALSE(Music.empty());
  // Bar grid of each song: the first downbeat and the bar length in beats.
  const int Anchor = std::string(GetParam().Folder).find("Grace") != std::string::npos ? 4 : 0;
  // For the Grace song the bars fall on beats 4, 16, 28 and so on. For the other songs they fall
  // on 0, 16, 32 and so on.
  const int BarBeats = std::string(GetParam().Folder).find("Grace") != std::string::npos ? 12 : 16;
  int Bars = 0, Accented = 0;
  for (int Beat = Anchor; Beat < Song->Part->ExtData.LastBeat; Beat += BarBeats) {
    // The window is Rate / 25, which is 1764 samples or 40 ms at 44100 Hz. A bar is accented when
    // the RMS of the 40 ms after the downbeat exceeds 1.3 times the RMS of the 40 ms before it.
    const long At = std::lround(TimeOfBeat(*Song, Beat) * Rate), Window = Rate / 25;
    ++Bars;
    if (Rms(Music, At, At + Window) > 1.3 * Rms(Music, At - Window, At)) ++Accented;
  }
  ASSERT_GT(Bars, 10);
  EXPECT_GE(Accented, Bars * 9 / 10) << Accented << " of " << Bars;
}

// Test names come from the file names, for example TwinkleTwinkleLittleStar.
INSTANTIATE_TEST_SUITE_P(DemoSongs, DemoSongTest, ::testing::ValuesIn(Demos),
                         [](const auto& AInfo) { return DemoTestName(AInfo.param); });

TEST(DemoSongs, TogetherCoverTheNoteKindsTemposAndLineLengths) {
  bool Golden = false, Freestyle = false, FastGrid = false, LongGap = false, LongLine = false, ShortLine = false;
  for (const TDemo& Demo : Demos) {
    const auto Song = LoadDemo(Demo);
    ASSERT_NE(Song, nullptr) << Demo.File;
    // The flag is set when the stored first tempo divided by four exceeds 200. For example, a
    // stored 1000 gives 250.
    FastGrid |= Song->Header.BPM[0].BPM / 4 > 200;
    LongGap |= Song->Header.GAP >= 3000;
    for (const TSentence& Line : Song->Part->Sentences) {
      int Singable = 0;
      for (const TNote& Note : Line.Notes) {
        Golden |= Note.Golden();
        Freestyle |= Note.FreeStyle();
        Singable += Note.FreeStyle() ? 0 : 1;
      }
      LongLine |= Singable >= 12;
      // Only non-freestyle notes count, so a line made of freestyle notes alone is neither long
      // nor short.
      ShortLine |= Singable > 0 && Singable <= 2;
    }
  }
  EXPECT_TRUE(Golden);
  EXPECT_TRUE(Freestyle);
  EXPECT_TRUE(FastGrid) << "a song with a file BPM above 200";
  EXPECT_TRUE(LongGap) << "a song with a gap of several seconds";
  EXPECT_TRUE(LongLine);
  EXPECT_TRUE(ShortLine);
}

TEST(DemoSongs, StaySmall) {
  std::uintmax_t Total = 0;
  // Adds up every regular file at any depth below the songs folder, and the total must stay under
  // 3 MiB.
  for (const auto& Entry : fs::recursive_directory_iterator(SongsDir))
    if (Entry.is_regular_file()) Total += Entry.file_size();
  EXPECT_LT(Total, 3u * 1024 * 1024);
}

}  // namespace

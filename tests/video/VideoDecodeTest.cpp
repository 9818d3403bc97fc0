#include <gtest/gtest.h>

#include <filesystem>

#include "tests/songs/SongTestUtil.h"
#include "tests/video/TestVideos.h"
#include "tests/video/VideoTestUtil.h"
#include "video/VideoFFmpeg.h"
#include "video/VideoTiming.h"

namespace fs = std::filesystem;

namespace {

class VideoDecode : public ::testing::Test {
 protected:
  // The number of the picture in the buffer, read at its centre.
  int Shown() const {
    return PictureNumber(BufferPixel(Config, Decoder.Width(), Decoder.Width() / 2, Decoder.Height() / 2));
  }
  TMessageRecorder Messages;
  TVideoConfig Config;
  TVideoFFmpeg Decoder{Config};
};

TEST_F(VideoDecode, OpenFailuresAreReportedAndLeaveNothingToDrive) {
  const fs::path Folder = TestTempDir() / "broken";
  const std::string Garbage = WriteTestFile(Folder / "garbage.avi", std::string(4096, 'x')).string();
  // A WAV file: a real media file, without any picture.
  std::string Wav = "RIFF";
  const auto Le32 = [&](std::uint32_t V) {
    for (int I = 0; I < 4; ++I) Wav += static_cast<char>((V >> (8 * I)) & 0xff);
  };
  Le32(36 + 8000);
  Wav += "WAVEfmt ";
  Le32(16);
  Wav += std::string("\x01\x00\x01\x00", 4);
  Le32(8000);
  Le32(16000);
  Wav += std::string("\x02\x00\x10\x00", 4);
  Wav += "data";
  Le32(8000);
  Wav += std::string(8000, '\0');
  const std::string Audio = WriteTestFile(Folder / "song.mp4", Wav).string();

  struct TCase {
    std::string File, Message;
  };
  const TCase Cases[] = {
      {(Folder / "missing.avi").string(), "Couldn't open file. Error #"},
      {Garbage, "Couldn't open file. Error #"},
      {Audio, "Couldn't find a video stream"},
  };
  for (const TCase& C : Cases) {
    // One log line naming the file and the reason, and no message box: the song goes on.
    TLogCapture Logged;
    EXPECT_FALSE(Decoder.Open(C.File)) << C.File;
    EXPECT_FALSE(Decoder.IsOpen());
    EXPECT_TRUE(Messages.Shown.empty()) << C.File;
    ASSERT_EQ(Logged.Errors.size(), 1u) << C.File;
    EXPECT_NE(Logged.Errors[0].find(C.File + ": " + C.Message), std::string::npos) << Logged.Errors[0];
    // Nothing to seek or decode.
    EXPECT_FALSE(Decoder.Seek(5));
    Decoder.Update(5);
    EXPECT_EQ(Decoder.PicturesDecoded(), 0);
    EXPECT_EQ(Decoder.PicturePosition(), -1);
  }
  // A good file opens after the failures.
  EXPECT_TRUE(Decoder.Open(TestVideo("avi")));
}

TEST_F(VideoDecode, SeekPositionsFollowTheStreamClock) {
  ASSERT_TRUE(Decoder.Open(TestVideo("avi")));
  EXPECT_DOUBLE_EQ(Decoder.TicksPerSecond(), 25);
  EXPECT_TRUE(Decoder.Seek(2));
  EXPECT_EQ(Decoder.Position(), 0);
  EXPECT_TRUE(Decoder.Seek(10));
  EXPECT_EQ(Decoder.Position(), 175);
  EXPECT_EQ(Decoder.Width(), 160);
  EXPECT_EQ(Decoder.Height(), 120);
  EXPECT_FLOAT_EQ(Decoder.Aspect(), 160.0f / 120);
}

// Every container: after a seek the picture of the asked time shows, also when the seek goes
// back over pictures already decoded (the decoder is flushed) and when the stream's clock does
// not start at 0 (the program stream).
TEST_F(VideoDecode, PictureAfterSeekIsTheOneOfTheTime) {
  for (const char* Name : {"avi", "mkv", "mp4", "mpg"}) {
    ASSERT_TRUE(Decoder.Open(TestVideo(Name))) << Name;
    for (double Seconds : {4.0, 6.5, 1.0, 7.2, 0.0}) {
      EXPECT_TRUE(Decoder.Seek(Seconds)) << Name;
      Decoder.Update(Seconds);
      EXPECT_EQ(Shown(), static_cast<int>(Seconds * 25 + 0.05)) << Name << " at " << Seconds << " s";
    }
  }
}

TEST_F(VideoDecode, UpdatesFollowTheSongTimeAndDecodeOnlyWhatIsNew) {
  ASSERT_TRUE(Decoder.Open(TestVideo("mkv")));
  ASSERT_TRUE(Decoder.Seek(0));
  // 30 updates a second for three seconds: each shows the latest picture due, none is skipped
  // in decoding and none decoded twice.
  for (int Step = 0; Step <= 90; ++Step) {
    const double Seconds = Step / 30.0;
    Decoder.Update(Seconds);
    ASSERT_EQ(Shown(), static_cast<int>(Seconds * 25 + 0.05)) << Seconds;
  }
  EXPECT_EQ(Decoder.PicturesDecoded(), 76);  // pictures 0..75: 75 is exactly due at 3 s
  EXPECT_EQ(Decoder.SeekCount(), 1);
  // The same time again decodes nothing.
  const int Decoded = Decoder.PicturesDecoded();
  Decoder.Update(3.0);
  Decoder.Update(3.0);
  EXPECT_EQ(Decoder.PicturesDecoded(), Decoded);
  EXPECT_EQ(Decoder.Position(), 3000);  // milliseconds, the Matroska clock
}

TEST_F(VideoDecode, JumpsOfMoreThanTwoSecondsSeekInsteadOfDecodingThrough) {
  ASSERT_TRUE(Decoder.Open(TestVideo("avi")));
  ASSERT_TRUE(Decoder.Seek(0));
  Decoder.Update(0.5);
  const int Before = Decoder.PicturesDecoded();
  Decoder.Update(7.0);
  EXPECT_EQ(Shown(), 175);
  EXPECT_EQ(Decoder.SeekCount(), 2);
  // From the key picture at or before 175 (every 12th), not the 160 pictures in between.
  EXPECT_LE(Decoder.PicturesDecoded() - Before, 13);
  // Back by more than two seconds (a rewind) seeks back too.
  Decoder.Update(1.0);
  EXPECT_EQ(Shown(), 25);
  EXPECT_EQ(Decoder.SeekCount(), 3);
  // Back by less waits: the picture stays until its time comes again.
  Decoder.Update(2.0);
  Decoder.Update(1.5);
  EXPECT_EQ(Shown(), 50);
  EXPECT_EQ(Decoder.SeekCount(), 3);
}

TEST_F(VideoDecode, PrerollDecodesUpToTheTargetWithoutSeekingAgain) {
  ASSERT_TRUE(Decoder.Open(TestVideo("avi")));
  ASSERT_TRUE(Decoder.Seek(6));  // lands at 3 s, three seconds before
  Decoder.Update(6);
  EXPECT_EQ(Shown(), 150);
  EXPECT_EQ(Decoder.SeekCount(), 1);
}

TEST_F(VideoDecode, TheVideoGapShiftsSeekAndUpdates) {
  ASSERT_TRUE(Decoder.Open(TestVideo("avi")));
  // A negative gap: the video starts a second after the song.
  const double Early = -1.0;
  ASSERT_TRUE(Decoder.Seek(VideoTime(0, Early)));
  Decoder.Update(VideoTime(0.5, Early));
  EXPECT_EQ(Decoder.PicturePosition(), -1);
  Decoder.Update(VideoTime(3.0, Early));
  EXPECT_EQ(Shown(), 50);
  // A large gap: the video is five seconds ahead from the song's start and moves on with it.
  const double Late = 5.0;
  ASSERT_TRUE(Decoder.Seek(VideoTime(0, Late)));
  Decoder.Update(VideoTime(0, Late));
  EXPECT_EQ(Shown(), 125);
  Decoder.Update(VideoTime(0.4, Late));
  EXPECT_EQ(Shown(), 135);
}

TEST_F(VideoDecode, TheEndOfTheVideoKeepsTheLastPicture) {
  ASSERT_TRUE(Decoder.Open(TestVideo("avi")));
  ASSERT_TRUE(Decoder.Seek(7.5));
  Decoder.Update(7.5);
  Decoder.Update(9.0);
  EXPECT_EQ(Shown(), 199);
  const int Decoded = Decoder.PicturesDecoded();
  Decoder.Update(9.5);
  EXPECT_EQ(Decoder.PicturesDecoded(), Decoded);
  EXPECT_EQ(Shown(), 199);
}

TEST_F(VideoDecode, PicturesLargerThanTheTextureAreScaledDownEachAtItsOwnSize) {
  ASSERT_TRUE(Decoder.Open(TestVideo("large")));
  EXPECT_EQ(Decoder.Width(), 2048);
  EXPECT_EQ(Decoder.Height(), 683);
  EXPECT_FLOAT_EQ(Decoder.Aspect(), 3.0f);
  Decoder.Seek(0);
  Decoder.Update(0.08);
  EXPECT_EQ(Shown(), 2);
  EXPECT_EQ(PictureNumber(BufferPixel(Config, 2048, 2047, 682)), 2);  // the last pixel is inside

  ASSERT_TRUE(Decoder.Open(TestVideo("growing")));
  Decoder.Seek(0);
  Decoder.Update(0.1);
  EXPECT_EQ(Decoder.Width(), 320);
  EXPECT_EQ(Decoder.Height(), 240);
  EXPECT_EQ(Shown(), 2);
  Decoder.Update(0.25);
  EXPECT_EQ(Decoder.Width(), 2048);
  EXPECT_EQ(Decoder.Height(), 1024);
  EXPECT_EQ(Shown(), 6);
  EXPECT_TRUE(Config.TextureNeedRefresh);
}

}  // namespace

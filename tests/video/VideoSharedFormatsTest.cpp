#include <gtest/gtest.h>

#include <ostream>

#include "tests/songs/SongTestUtil.h"
#include "tests/video/VideoMaker.h"
#include "tests/video/VideoTestUtil.h"
#include "video/VideoFFmpeg.h"

namespace {

// The video formats of shared song folders beside the ones every decode test uses (avi, mkv and
// mp4 of MPEG-4 part 2), written at test time with FFmpeg's own encoders (skipped where the build
// has no such encoder).
struct TSharedVideo {
  const char* Name;
  const char* Extension;
  const char* Format;
  const char* Codec;
  std::vector<std::pair<std::string, std::string>> Options;
};

void PrintTo(const TSharedVideo& AVideo, std::ostream* AOut) { *AOut << AVideo.Name; }

class VideoSharedFormats : public testing::TestWithParam<TSharedVideo> {
 protected:
  int Shown() const {
    return PictureNumber(BufferPixel(Config, Decoder.Width(), Decoder.Width() / 2, Decoder.Height() / 2));
  }
  TMessageRecorder Messages;
  TVideoConfig Config;
  TVideoFFmpeg Decoder{Config};
};

TEST_P(VideoSharedFormats, SeekShowsThePictureOfTheTime) {
  const TSharedVideo& V = GetParam();
  TVideoRecipe Recipe;
  Recipe.Format = V.Format;
  Recipe.Codec = V.Codec;
  Recipe.Pictures = 200;
  Recipe.Quality = 0;  // these encoders take their quality from their own options
  Recipe.BitRate = 4000000;
  Recipe.Options = V.Options;
  Recipe.BFrames = std::string(V.Codec) == "libx264" ? 2 : 0;
  const std::string File = (TestTempDir() / (std::string("shared-") + V.Name + V.Extension)).string();
  std::string Error;
  if (!WriteVideo(File, Recipe, Error)) GTEST_SKIP() << V.Name << ": " << Error;
  ASSERT_TRUE(Decoder.Open(File));
  for (double Seconds : {4.0, 6.5, 1.0, 7.2, 0.0}) {
    EXPECT_TRUE(Decoder.Seek(Seconds));
    Decoder.Update(Seconds);
    EXPECT_EQ(Shown(), static_cast<int>(Seconds * 25 + 0.05)) << " at " << Seconds << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shared, VideoSharedFormats,
    testing::Values(TSharedVideo{"mp4_h264", ".mp4", "mp4", "libx264", {{"qp", "2"}, {"preset", "ultrafast"}}},
                    TSharedVideo{"mkv_h264", ".mkv", "matroska", "libx264", {{"qp", "2"}, {"preset", "ultrafast"}}},
                    TSharedVideo{"webm_vp8", ".webm", "webm", "libvpx", {{"deadline", "realtime"}, {"crf", "4"}}},
                    TSharedVideo{"webm_vp9", ".webm", "webm", "libvpx-vp9",
                                 {{"deadline", "realtime"}, {"cpu-used", "8"}, {"lossless", "1"}}}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace

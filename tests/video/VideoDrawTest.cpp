#include <gtest/gtest.h>

#include "graphics/draw/DrawObject.h"
#include "tests/graphics/GLFixture.h"
#include "tests/songs/SongTestUtil.h"
#include "tests/video/TestVideos.h"
#include "tests/video/VideoTestUtil.h"
#include "video/Video.h"

namespace {

class VideoDrawTest : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    DrawScreen.ScreenAspectW = 1;  // a 4:3 screen
    Player = std::make_unique<TVideo>();
  }
  void TearDown() override {
    Player.reset();
    GLTest::TearDown();
  }
  // Clears the frame to green, draws the video and reads a virtual-screen pixel.
  TRgb Drawn(float AX, float AY) {
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Player->View();
    const TPixel P = VirtualPixel(AX, AY);
    return {P[0], P[1], P[2]};
  }
  TMessageRecorder Messages;
  std::unique_ptr<TVideo> Player;
};

TEST_F(VideoDrawTest, ShowsThePictureOfTheSongTimeOverTheScreen) {
  ASSERT_TRUE(Player->Open(TestVideo("avi")));
  EXPECT_TRUE(Player->Loaded());
  EXPECT_EQ(Player->Engine(), veFFmpeg);
  // Black until the first picture is decoded.
  EXPECT_EQ(Drawn(400, 300), (TRgb{0, 0, 0}));
  EXPECT_TRUE(Player->Seek(2));
  Player->Update(2);
  EXPECT_EQ(PictureNumber(Drawn(400, 300)), 50);
  EXPECT_EQ(PictureNumber(Drawn(5, 5)), 50);
  EXPECT_EQ(PictureNumber(Drawn(795, 595)), 50);
  Player->Update(2.5);
  EXPECT_EQ(PictureNumber(Drawn(400, 300)), 62);
  // Closed: nothing is drawn; the next video starts from black.
  Player->Close();
  EXPECT_FALSE(Player->Loaded());
  EXPECT_EQ(Drawn(400, 300), (TRgb{0, 255, 0}));
  ASSERT_TRUE(Player->Open(TestVideo("mkv")));
  EXPECT_EQ(Drawn(400, 300), (TRgb{0, 0, 0}));
}

TEST_F(VideoDrawTest, AFailedOpenLeavesNothingToSeekUpdateOrDraw) {
  ASSERT_TRUE(Player->Open(TestVideo("avi")));
  Player->Seek(1);
  Player->Update(1);
  const std::string Garbage = WriteTestFile(TestTempDir() / "draw" / "garbage.mkv", "no video at all").string();
  EXPECT_FALSE(Player->Open(Garbage));
  EXPECT_FALSE(Player->Loaded());
  EXPECT_EQ(Player->Engine(), veNone);
  EXPECT_TRUE(Messages.Shown.empty());
  EXPECT_FALSE(Player->Seek(1));
  Player->Update(3);
  // The earlier video's picture is not shown either.
  EXPECT_EQ(Drawn(400, 300), (TRgb{0, 255, 0}));
}

// The 16:9 picture has a red strip on its left tenth: crop on a 4:3 screen cuts it away,
// stretch shows it.
TEST_F(VideoDrawTest, CropCutsTheSidesOfAWidePictureStretchKeepsThem) {
  ASSERT_TRUE(Player->Open(TestVideo("wide")));
  Player->Seek(0);
  Player->Update(0.04);
  EXPECT_EQ(Player->Config().DrawType, vdtCrop);
  EXPECT_EQ(PictureNumber(Drawn(2, 300)), 1);
  EXPECT_EQ(PictureNumber(Drawn(400, 300)), 1);
  Player->Config().DrawType = vdtStretch;
  const TRgb Left = Drawn(2, 300);
  EXPECT_GT(Left[0], 200);
  EXPECT_LT(Left[1], 60);
  EXPECT_EQ(PictureNumber(Drawn(400, 300)), 1);
}

}  // namespace

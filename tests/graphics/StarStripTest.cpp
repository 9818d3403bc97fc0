// The shipped skin's note-star strip: sixteen frames side by side, the sparkle growing from the
// dying frame 0 to the new frame 15, and the skin entry that names it.
#include <gtest/gtest.h>

#include "graphics/colors/Skin.h"
#include "image/Image.h"

namespace {

TEST(StarStrip, SixteenGrowingFrames) {
  TSkin Skin(std::string(CANTOVO_DATA) + "/Skins/");
  Skin.LoadSkin("Modern");
  ASSERT_TRUE(Skin.IsTexture("NoteStarStrip"));
  const auto Strip = LoadImageFile(Skin.GetTextureFileName("NoteStarStrip"));
  ASSERT_TRUE(Strip);
  ASSERT_EQ(Strip->Width, 16 * 64);
  ASSERT_EQ(Strip->Height, 64);
  // "Font black": the star is what is dark.
  long Previous = 0;
  for (int Frame = 0; Frame < 16; ++Frame) {
    long Ink = 0;
    for (int Y = 0; Y < 64; ++Y)
      for (int X = 0; X < 64; ++X) Ink += 255 - Strip->Pixel(Frame * 64 + X, Y)[0];
    EXPECT_GT(Ink, Previous) << Frame;
    Previous = Ink;
    // Nothing of a frame bleeds over its edges.
    for (int Y = 0; Y < 64; ++Y) EXPECT_GT(Strip->Pixel(Frame * 64, Y)[0], 200) << Frame;
  }
}

}  // namespace

/*
 * Draws real textured quads through the GL fixture and samples the frame with VirtualPixel to
 * check placement, slicing, reflection, alpha blending and skin textures. SetUp writes two small
 * PNGs into a folder for this process and resets DrawScreen. Object loads one of these PNGs
 * through TextureManager as a draw object with nearest filtering. TearDown resets DrawScreen
 * again, shuts GL down and removes the folder. The last test loads a skin, colours and basic
 * textures, then frees them itself so that later tests start without them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "graphics/colors/Colors.h"
#include "graphics/colors/Skin.h"
#include "graphics/draw/DrawObject.h"
#include "graphics/textures/BasicTextures.h"
#include "graphics/textures/TextureManager.h"
#include "tests/graphics/GLFixture.h"

namespace {

namespace fs = std::filesystem;

class DrawObjectTest : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    Gfx->InitializeTextures();
    // The process id in the folder name keeps test processes that run at the same time from
    // sharing or deleting each other's files.
    Dir = fs::temp_directory_path() / ("cantovo-draw-" + std::to_string(::getpid()));
    fs::create_directories(Dir);
    // 4 x 1: red, green, green, blue, so slice caps are told apart from the middle.
    TImage Stripes = TImage::Blank(4, 1, 3);
    // Three bytes per pixel, four pixels: red, green, green, blue, in row order.
    const std::uint8_t Colours[] = {255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255};
    std::copy(std::begin(Colours), std::end(Colours), Stripes.Pixels.begin());
    Write("stripes.png", Stripes);
    TImage White = TImage::Blank(2, 2, 3);
    std::fill(White.Pixels.begin(), White.Pixels.end(), 255);
    Write("white.png", White);
    // ScreenAspectW is changed by a test, so DrawScreen is reset here so that no setting leaks
    // into the next test.
    DrawScreen = TDrawScreen{};
  }
  void TearDown() override {
    // Reset before GLTest::TearDown, so nothing drawing-related outlives the GL context.
    DrawScreen = TDrawScreen{};
    GLTest::TearDown();
    fs::remove_all(Dir);
  }
  void Write(const std::string& AName, const TImage& AImage) {
    const auto Bytes = EncodePNG(AImage);
    std::ofstream((Dir / AName), std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
  }
  TDrawObject Object(const std::string& AName, float X, float Y, float W, float H) {
    TDrawObject D = TextureManager->GetDrawObject((Dir / AName).string(), "Plain", false, 0, 0);
    D.X = X, D.Y = Y, D.W = W, D.H = H;
    // Nearest filtering keeps each stripe's colour solid up to its edge, so that the sampled
    // points never fall on a blend.
    D.Filter = "nearest";
    return D;
  }
  // A red channel above 128 counts as drawn. This works for white shapes on the black background
  // used with it.
  bool Drawn(float X, float Y) const { return VirtualPixel(X, Y)[0] > 128; }
  // Saves the frame for a look when CANTOVO_SAVE_FRAMES names a folder.
  void SaveFrame(const std::string& AName) const {
    const char* Folder = std::getenv("CANTOVO_SAVE_FRAMES");
    if (!Folder) return;
    // glReadPixels returns rows bottom-up, so the loop copies row Height - 1 - Y into row Y to
    // store the image top-down.
    TImage Frame = TImage::Blank(Geometry.ScreenW, Geometry.ScreenH, 3);
    std::vector<std::uint8_t> Rows(Frame.Pixels.size());
    glReadPixels(0, 0, Frame.Width, Frame.Height, GL_RGB, GL_UNSIGNED_BYTE, Rows.data());
    for (int Y = 0; Y < Frame.Height; ++Y)
      std::copy_n(&Rows[static_cast<std::size_t>(Frame.Height - 1 - Y) * Frame.RowBytes()], Frame.RowBytes(),
                  Frame.Pixel(0, Y));
    const auto Png = EncodePNG(Frame);
    std::ofstream(fs::path(Folder) / (AName + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(Png.data()), static_cast<std::streamsize>(Png.size()));
  }
  fs::path Dir;
};

TEST_F(DrawObjectTest, AlignmentSizeAndAspect) {
  Gfx->ClearBackground({0, 0, 0});
  TDrawObject D = Object("white.png", 400, 100, 200, 100);
  D.Align = 1;
  DrawObject(D, 0, 0);
  // Align 1 centres on X: 400 with W 200 spans 300 to 500, so 310 is inside and 290 is outside.
  EXPECT_TRUE(Drawn(310, 150));
  EXPECT_FALSE(Drawn(290, 150));
  EXPECT_TRUE(Drawn(490, 150));
  EXPECT_FALSE(Drawn(510, 150));
  EXPECT_FLOAT_EQ(D.TexW, 1);  // written back from the entry (2 x 2: no padding)

  Gfx->ClearBackground({0, 0, 0});
  D.Size = 2;
  DrawObject(D, 0, 100);  // offset moves it down
  // At Size 2 the width spans 200 to 600, and the height runs from Y - H/2 = 50 to Y + 3H/2 = 250.
  // The offset of 100 moves that to 150..350.
  EXPECT_TRUE(Drawn(210, 160));
  EXPECT_FALSE(Drawn(190, 160));
  EXPECT_TRUE(Drawn(590, 340));
  EXPECT_FALSE(Drawn(400, 140));  // top at Y - H/2 = 50, moved to 150

  Gfx->ClearBackground({0, 0, 0});
  DrawScreen.ScreenAspectW = 4.0f / 3;
  TDrawObject Wide = Object("white.png", 100, 300, 100, 50);
  Wide.XS = 40;
  DrawObject(Wide, 0, 0);
  // With aspect 4/3, XS 40 moves the box by 30 units, so the span 100..200 becomes 130..230.
  EXPECT_FALSE(Drawn(125, 320));
  EXPECT_TRUE(Drawn(135, 320));
  EXPECT_TRUE(Drawn(225, 320));
  EXPECT_FALSE(Drawn(235, 320));
  SaveFrame("draw-aspect");
}

TEST_F(DrawObjectTest, SlicesAndReflection) {
  Gfx->ClearBackground({0, 0, 0});
  TDrawObject Plain = Object("stripes.png", 0, 0, 400, 50);
  DrawObject(Plain, 0, 0);
  // Unsliced, each of the four texels stretches to 100 units, so x = 50 lies in the red one.
  EXPECT_EQ(VirtualPixel(50, 25), Rgb(255, 0, 0));  // a quarter of 400
  TDrawObject Sliced = Object("stripes.png", 0, 100, 400, 50);
  Sliced.Slice = "width";
  DrawObject(Sliced, 0, 0);
  // Sliced by width, the caps are 25 wide (half of H = 50): red at 10, the middle green at 50,
  // blue at 390.
  EXPECT_EQ(VirtualPixel(10, 125), Rgb(255, 0, 0));   // cap: half the height wide
  EXPECT_EQ(VirtualPixel(50, 125), Rgb(0, 255, 0));
  EXPECT_EQ(VirtualPixel(390, 125), Rgb(0, 0, 255));
  TDrawObject Unknown = Object("stripes.png", 0, 200, 400, 50);
  Unknown.Slice = "Width";  // not a slice name: nothing drawn
  DrawObject(Unknown, 0, 0);
  EXPECT_EQ(VirtualPixel(200, 225), Rgb(0, 0, 0));

  TDrawObject Mirror = Object("white.png", 500, 300, 200, 100);
  Mirror.Reflection = 1;
  Mirror.ReflectionSpacing = 10;
  DrawObject(Mirror, 0, 0);
  // The white box ends at y 400, and the spacing of 10 puts the reflection's top at 410. At 411 it
  // shows about half of 255, and at 458 it has nearly faded.
  const TPixel Top = VirtualPixel(600, 411);
  const TPixel Bottom = VirtualPixel(600, 458);
  EXPECT_NEAR(Top[0], 125, 6);  // starts at alpha 0.5 and fades out downwards
  EXPECT_LT(Bottom[0], 10);
  EXPECT_EQ(VirtualPixel(600, 405), Rgb(0, 0, 0));  // the spacing
  SaveFrame("draw-slices");
}

TEST_F(DrawObjectTest, RectanglesAndAFullFrame) {
  Gfx->ClearBackground({0, 0, 0});
  // The green rectangle covers 10..110 and the half-alpha red one covers 60..160. At 80 they mix
  // to about 128 red and 127 green, and at 140 the red over black gives about 128.
  DrawRect(10, 10, 100, 50, 0, 1, 0);
  DrawRectAlpha(60, 10, 100, 50, 1, 0, 0, 0.5f);
  EXPECT_EQ(VirtualPixel(30, 30), Rgb(0, 255, 0));
  const TPixel Mixed = VirtualPixel(80, 30);
  EXPECT_NEAR(Mixed[0], 128, 2);
  EXPECT_NEAR(Mixed[1], 127, 2);
  EXPECT_NEAR(VirtualPixel(140, 30)[0], 128, 2);

  // The shipped note-lane pictures and a generated popup, for a look at the whole frame.
  Skin = std::make_unique<TSkin>(std::string(CANTOVO_DATA) + "/Skins");
  Skin->LoadSkin("Modern");
  Colors = std::make_unique<TColors>();
  Gfx->LoadBasicTextures();
  Gfx->ClearBackground({0.1f, 0.1f, 0.15f});
  TDrawObject Popup = TextureManager->GetDrawObject("popupform", "Plain", false, 0, 0);
  Popup.X = 150, Popup.Y = 300, Popup.W = 500, Popup.H = 250;
  DrawObject(Popup, 0, 0);
  for (int P = 1; P <= 6; ++P) {
    const float Y = 20 + P * 40.0f;
    for (auto* Set : {&NoteBGTexLeft, &NoteBGTexMid, &NoteBGTexRight, &NoteTexLeft, &NoteTexMid, &NoteTexRight}) {
      const TTextureEntry& E = *(*Set)[P];
      const bool Left = Set == &NoteBGTexLeft || Set == &NoteTexLeft;
      const bool Right = Set == &NoteBGTexRight || Set == &NoteTexRight;
      // Left cap at 100 with width 16, middle at 116 with width 284, right cap at 400 with width
      // 16, so the three pieces join into one lane from 100 to 416.
      const float X = Left ? 100 : Right ? 400 : 116;
      const float W = Left || Right ? 16 : 284;
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(E.GrTexNum));
      TexturedQuad(X, Y, W, 32, E.TexW(), E.TexH());
    }
  }
  // Player 1's row spans y 60..92, so y 76 samples the middle of its lane.
  EXPECT_GT(VirtualPixel(250, 76)[2], 200);  // P1's lane is blue
  EXPECT_GT(VirtualPixel(250, 116)[0], 200);  // P2's is red
  SaveFrame("draw-frame");
  // Frees what this test loaded, so that the next test starts without lane textures, skin or
  // colours.
  FreeNoteLaneTextures();
  Skin.reset();
  Colors.reset();
}

}  // namespace

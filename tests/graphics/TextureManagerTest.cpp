/*
 * Checks the texture manager on a live GL context provided by GLTest. SetUp initialises the
 * textures, points ExportPath at a temporary folder and collects every error-level log line in
 * Errors. The tests write pictures as PNG or 24-bit BMP, load them through GetDrawObject or
 * GetTextureEntry, draw them with nearest sampling and read pixels back. They cover the upload of
 * each texture type, error entries for failed loads, downscaling, database lookup and removal, the
 * covers cache, recolouring after a theme change, and the basic textures of the shipped skin.
 * Tests that set the global Skin, Colors or Covers reset them at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Log.h"
#include "graphics/colors/Colors.h"
#include "graphics/colors/Skin.h"
#include "graphics/draw/DrawObject.h"
#include "graphics/textures/BasicTextures.h"
#include "graphics/textures/TextureManager.h"
#include "songs/Covers.h"
#include "tests/graphics/GLFixture.h"

namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& AFile, const std::vector<std::uint8_t>& ABytes) {
  std::ofstream(AFile, std::ios::binary).write(reinterpret_cast<const char*>(ABytes.data()),
                                                static_cast<std::streamsize>(ABytes.size()));
}

// A 24-bit BMP, the form skin pictures are shipped in.
void WriteBmp(const fs::path& AFile, const TImage& AImage) {
  // The copy has exactly 3 channels, which matches the RGB24 format and the pitch of Width * 3
  // given below.
  TImage Copy = ConvertChannels(AImage, 3);
  // The surface uses Copy's pixel buffer without copying it, so Copy has to stay alive until
  // SDL_SaveBMP has finished.
  SDL_Surface* S = SDL_CreateRGBSurfaceWithFormatFrom(Copy.Pixels.data(), Copy.Width, Copy.Height, 24,
                                                      Copy.Width * 3, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(S, nullptr);
  ASSERT_EQ(SDL_SaveBMP(S, AFile.string().c_str()), 0);
  SDL_FreeSurface(S);
}

// The bytes fill the picture row by row from the top-left corner, Channels bytes per pixel. Bytes
// that are not given keep what TImage::Blank put there.
TImage TexturePicture(int W, int H, int Channels, std::initializer_list<std::uint8_t> APixels) {
  TImage Image = TImage::Blank(W, H, Channels);
  std::copy(APixels.begin(), APixels.end(), Image.Pixels.begin());
  return Image;
}

class TextureManagerTest : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    Dir = fs::temp_directory_path() / ("cantovo-textures-" + std::to_string(::getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    // InitializeTextures has to run before TextureManager is used; the assert checks that it
    // created one.
    Gfx->InitializeTextures();
    ASSERT_NE(TextureManager, nullptr);
    // DumpDatabase writes below this path, so the trailing slash is needed; the
    // DatabaseLookupsAndRemoval test reads the dump from there.
    TextureManager->ExportPath = Dir.string() + "/";
    Log.SetListener([this](TLogLevel ALevel, const std::string& AText) {
      if (ALevel == llError) Errors.push_back(AText);
    });
  }
  void TearDown() override {
    // The listener captures this, so it is removed before the fixture goes away.
    Log.SetListener(nullptr);
    GLTest::TearDown();
    fs::remove_all(Dir);
  }
  std::string File(const std::string& AName) const { return (Dir / AName).string(); }

  // Draws the texture of AName over (0, 0)-(AW, AH) with nearest sampling.
  void Show(const std::string& AName, const std::string& AType, float AW, float AH, std::int32_t AColor = 0) {
    // Every call goes through GetDrawObject, so the lookup and loading path is the same one the
    // program uses.
    TDrawObject D = TextureManager->GetDrawObject(AName, AType, false, AColor, 0);
    D.W = AW;
    D.H = AH;
    D.Filter = "nearest";
    DrawObject(D, 0, 0);
  }

  fs::path Dir;
  std::vector<std::string> Errors;
};

TEST_F(TextureManagerTest, UploadsEachTypeFamily) {
  // 3 x 2 pictures: the width is no power of two, so any shear of the rows would show.
  const TImage Colours = TexturePicture(3, 2, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 0, 255});
  // Drawn 300 x 200 from a 3 x 2 picture, each source pixel covers a 100 x 100 cell, so (50, 50)
  // samples pixel 0 and (250, 150) samples pixel 5.
  WriteBytes(File("plain.png"), EncodePNG(Colours));
  Gfx->ClearBackground({0, 0, 0});
  Show(File("plain.png"), "Plain", 300, 200);
  EXPECT_EQ(VirtualPixel(50, 50), Rgb(255, 0, 0));
  EXPECT_EQ(VirtualPixel(150, 50), Rgb(0, 255, 0));
  EXPECT_EQ(VirtualPixel(250, 50), Rgb(0, 0, 255));
  EXPECT_EQ(VirtualPixel(50, 150), Rgb(255, 255, 0));
  EXPECT_EQ(VirtualPixel(250, 150), Rgb(255, 0, 255));
  const TTextureEntry* Plain = TextureManager->FindTextureEntry(File("plain.png"), false);
  ASSERT_NE(Plain, nullptr);
  EXPECT_EQ(Plain->Typ, "rgb");
  // The width of 3 is padded up to a full texture width of 4; the height of 2 stays.
  EXPECT_EQ(Plain->TexWFullPix, 4);
  EXPECT_EQ(Plain->TexHFullPix, 2);

  // "font": luminance 255 with the blue channel as alpha, drawn over blue.
  const TImage Font = TexturePicture(3, 1, 3, {0, 0, 255, 0, 0, 0, 0, 0, 128});
  WriteBytes(File("font.png"), EncodePNG(Font));
  Gfx->ClearBackground({0, 0, 1});
  Show(File("font.png"), "Font", 300, 100);
  EXPECT_EQ(VirtualPixel(50, 50), Rgb(255, 255, 255));
  EXPECT_EQ(VirtualPixel(150, 50), Rgb(0, 0, 255));
  const TPixel Half = VirtualPixel(250, 50);
  EXPECT_NEAR(Half[0], 128, 2);

  // "rgba" with alpha over black, and "ba colored" from a 24-bit BMP.
  const TImage Alpha = TexturePicture(2, 1, 4, {255, 255, 255, 255, 255, 255, 255, 0});
  WriteBytes(File("alpha.png"), EncodePNG(Alpha));
  const TImage Ba = TexturePicture(2, 1, 3, {192, 255, 0, 96, 255, 0});
  WriteBmp(Dir / "lane.bmp", Ba);
  Gfx->ClearBackground({0, 0, 0});
  Show(File("alpha.png"), "RGBA", 200, 100);
  EXPECT_EQ(VirtualPixel(50, 50), Rgb(255, 255, 255));
  // An alpha of 0 leaves the black background visible.
  EXPECT_EQ(VirtualPixel(150, 50), Rgb(0, 0, 0));
  // The given colour 0xFF8000 is drawn at full strength where the first channel is 192 and at half
  // strength where it is 96.
  Show(File("lane.bmp"), "BA Colored", 200, 100, 0xFF8000);
  EXPECT_EQ(VirtualPixel(50, 50), Rgb(255, 128, 0));
  EXPECT_EQ(VirtualPixel(150, 50), Rgb(128, 64, 0));

  // "note transparent": no padding; "transparent": magenta is see-through.
  const TImage Note = TexturePicture(3, 1, 3, {0, 0, 192, 0, 0, 0, 0, 0, 255});
  WriteBmp(Dir / "note.bmp", Note);
  const TImage Keyed = TexturePicture(2, 1, 3, {255, 0, 255, 10, 200, 30});
  WriteBmp(Dir / "ball.bmp", Keyed);
  Gfx->ClearBackground({0, 0, 0});
  Show(File("note.bmp"), "Note Transparent", 300, 100, 0x3399FF);
  EXPECT_EQ(VirtualPixel(50, 50), Rgb(0x33, 0x99, 0xFF));
  EXPECT_EQ(VirtualPixel(150, 50), Rgb(0, 0, 0));
  EXPECT_EQ(VirtualPixel(250, 50), Rgb(255, 255, 255));
  // A full width of 3, not 4: this type is stored without padding.
  EXPECT_EQ(TextureManager->FindTextureEntry(File("note.bmp"), false)->TexWFullPix, 3);
  Gfx->ClearBackground({0, 0, 1});
  Show(File("ball.bmp"), "Transparent", 200, 100, 0xFF00FF);
  // The magenta pixel lets the blue background through, while the other pixel keeps its own
  // colour.
  EXPECT_EQ(VirtualPixel(50, 50), Rgb(0, 0, 255));
  EXPECT_EQ(VirtualPixel(150, 50), Rgb(10, 200, 30));
  std::string Error;
  EXPECT_TRUE(Gfx->GraphicsOpenGL->CheckForErrors(Error)) << Error;
  // gtest evaluates the streamed message only when the check fails, so front() is called only when
  // Errors is not empty.
  EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(TextureManagerTest, FailuresAreErrorEntries) {
  // Entries are counted from here, so entries left by SetUp do not matter.
  const int Before = TextureManager->Count();
  TextureManager->GetDrawObject(File("missing.png"), "Plain", false, 0, 0);
  TextureManager->GetDrawObject(File("missing.png"), "Plain", false, 0, 0);
  ASSERT_EQ(Errors.size(), 2u);  // logged on every request, one more "error" entry each time
  EXPECT_EQ(Errors[0], "File not exists: " + File("missing.png"));
  EXPECT_EQ(TextureManager->Count(), Before + 2);
  // The first entry added for the missing file sits at index Before.
  EXPECT_EQ(TextureManager->Entry(Before)->Name, "error");

  WriteBytes(File("broken.png"), {0x89, 'P', 'N', 'G', 1, 2, 3});
  WriteBytes(File("broken.jpg"), {0xFF, 0xD8, 0xFF, 1, 2});
  WriteBytes(File("picture.gif"), {'G', 'I', 'F'});
  for (const char* Name : {"broken.png", "broken.jpg", "picture.gif"}) {
    // All three files are requested as "jpg", so the PNG and GIF headers fail as well; each
    // failure still returns an entry, named "error" and with no GL texture.
    const auto Entry = TextureManager->GetTextureEntry(false, File(Name), "jpg", "Plain", 0, 0);
    EXPECT_EQ(Entry->Name, "error") << Name;
    EXPECT_FALSE(Entry->HasGraphicsTexture()) << Name;
  }
  // Two errors for the missing file and three for these files; index 3 is the second file of the
  // loop.
  ASSERT_EQ(Errors.size(), 5u);
  EXPECT_EQ(Errors[3], "Texture \"" + File("broken.jpg") + "\" cannot be loaded as jpeg texture; probably not a jpeg file");

  // A BMP 1025 pixels wide is refused with a size error instead of being uploaded.
  WriteBmp(Dir / "wide.bmp", TImage::Blank(1025, 10, 3));
  const auto Wide = TextureManager->GetTextureEntry(false, File("wide.bmp"), "bmp", "BA", 0, 0);
  EXPECT_FALSE(Wide->HasGraphicsTexture());
  EXPECT_EQ(Errors.back(), "Image " + File("wide.bmp") + " is too big (1025x10)");
  // An empty texture type throws ETextureType instead of adding an error entry.
  EXPECT_THROW(TextureManager->GetDrawObject("x", "", false, 0, 0), ETextureType);
}

TEST_F(TextureManagerTest, LargePicturesAreScaledDown) {
  // With the limit lowered to 64, the 200 x 100 picture is scaled by 64 / 200 on both axes, which
  // gives 64 x 32.
  TextureManager->MaxTextureSize = 64;
  TImage Big = TImage::Blank(200, 100, 3);
  std::fill(Big.Pixels.begin(), Big.Pixels.end(), 77);
  WriteBytes(File("big.png"), EncodePNG(Big));
  const auto Entry = TextureManager->GetTextureEntry(false, File("big.png"), "png", "Plain", 0, 0);
  EXPECT_TRUE(Entry->HasGraphicsTexture());
  EXPECT_EQ(Entry->TexWPix, 64);
  EXPECT_EQ(Entry->TexHPix, 32);
  EXPECT_TRUE(Errors.empty());
}

// One picture is loaded once and is then found by exact name and cache flag, removed without
// regard to case, and dumped together with a generated texture.
TEST_F(TextureManagerTest, DatabaseLookupsAndRemoval) {
  WriteBytes(File("a.png"), EncodePNG(TexturePicture(1, 1, 3, {1, 2, 3})));
  TextureManager->GetDrawObject(File("a.png"), "Plain", false, 0, 0);
  TextureManager->GetDrawObject(File("a.png"), "plain", false, 0, 0);  // found, not loaded again
  const int Count = TextureManager->Count();
  TTextureEntry* First = TextureManager->FindTextureEntry(File("a.png"), false);
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(TextureManager->FindTextureEntry(File("A.PNG"), false), nullptr);  // case-sensitive
  EXPECT_EQ(TextureManager->FindTextureEntry(File("a.png"), true), nullptr);
  // A second entry of the same name (a reload that failed before, say): the first one still wins.
  auto Same = TextureManager->GetTextureEntry(false, File("a.png"), "png", "Plain", 0, 0);
  EXPECT_EQ(Same->Name, File("a.png"));

  // Generated textures come from the generator, named in lower case.
  const TDrawObject Popup = TextureManager->GetDrawObject("PopupForm", "Plain", false, 0, 0);
  EXPECT_EQ(Popup.Name, "popupform");
  TTextureEntry* Generated = TextureManager->FindTextureEntry("popupform", false);
  ASSERT_NE(Generated, nullptr);
  EXPECT_TRUE(Generated->HasGraphicsTexture());
  // The generated texture is uploaded to GL and keeps no pixel data in the entry.
  EXPECT_TRUE(Generated->Data.empty());

  TextureManager->RemoveTexture(File("A.PNG"), false);  // removal ignores case
  EXPECT_EQ(TextureManager->FindTextureEntry(File("a.png"), false), nullptr);
  EXPECT_EQ(TextureManager->Count(), Count);  // the generated entry was added, the picture removed

  // Each entry becomes one text file in "Texture Database" under ExportPath, named after its index
  // padded to width three and its name, with CRLF line endings.
  TextureManager->DumpDatabase();
  std::ifstream In(Dir / "Texture Database" / "  1 - popupform.txt");
  std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Text.substr(0, Text.find("GrTexNum")),
            "Name: popupform\r\nTyp: \r\nHue: 0\r\nFromCache: False\r\n");
  // The generated popupform has a full width of 512.
  EXPECT_NE(Text.find("TexWFullPix: 512\r\n"), std::string::npos);
}

TEST_F(TextureManagerTest, CoversComeFromTheCoversCache) {
  // Covers is global; it is reset at the end so that later tests do not find this cache.
  Covers = std::make_unique<TCovers>();
  auto Cover = std::make_unique<TCover>(4, 4, 24);
  Cover->Name = "/songs/a/cover.jpg";
  // 24 bits means 3 bytes per pixel; only the second byte of each pixel is set, so the cover is
  // green.
  for (std::size_t I = 0; I < Cover->Data.size(); I += 3) Cover->Data[I + 1] = 200;  // green
  ASSERT_TRUE(Covers->AddCover(std::move(Cover)));
  TDrawObject D = TextureManager->GetDrawObject("/songs/a/cover.jpg", "Plain", true, 0, 0);
  EXPECT_TRUE(D.FromCache);
  TTextureEntry* Entry = TextureManager->FindTextureEntry("/songs/a/cover.jpg", true);
  ASSERT_NE(Entry, nullptr);
  EXPECT_EQ(Entry->Typ, "plain");
  EXPECT_EQ(Entry->TexWFullPix, 4);
  // The cache flag is part of the lookup, so the same name without it is not found.
  EXPECT_EQ(TextureManager->FindTextureEntry("/songs/a/cover.jpg", false), nullptr);
  D.W = D.H = 100;
  Gfx->ClearBackground({0, 0, 0});
  DrawObject(D, 0, 0);
  EXPECT_EQ(VirtualPixel(50, 50), Rgb(0, 200, 0));
  // Not in the cache: loaded from the file as usual (here: missing).
  TextureManager->GetDrawObject("/songs/b/cover.jpg", "Plain", true, 0, 0);
  // A name missing from the cache goes down the file path and logs the usual error.
  EXPECT_EQ(Errors.back(), "File not exists: /songs/b/cover.jpg");
  Covers.reset();
}

TEST_F(TextureManagerTest, ReloadTakesTheNewThemeColour) {
  const TImage Red = TexturePicture(1, 1, 3, {255, 0, 0});
  WriteBytes(File("red.png"), EncodePNG(Red));
  Colors = std::make_unique<TColors>();
  Colors->SetThemeColor(11);  // green
  // The red picture is requested as "Plain Color", so it is drawn in the theme colour set above
  // instead of red.
  TDrawObject D = TextureManager->GetDrawObject(File("red.png"), "Plain Color", false, 0, -1);
  D.W = D.H = 100;
  Gfx->ClearBackground({0, 0, 0});
  DrawObject(D, 0, 0);
  const TPixel Green = VirtualPixel(50, 50);
  EXPECT_GT(Green[1], 200);
  EXPECT_LT(Green[0], 10);
  Colors->SetThemeColor(18);  // blue
  // ReloadAllColored changes the existing texture in place, so drawing the same D again shows the
  // new theme colour without another GetDrawObject.
  TextureManager->ReloadAllColored();
  DrawObject(D, 0, 0);
  const TPixel Blue = VirtualPixel(50, 50);
  EXPECT_GT(Blue[2], 200);
  EXPECT_LT(Blue[1], 10);
  Colors.reset();
}

TEST_F(TextureManagerTest, BasicTexturesLoadFromTheShippedSkin) {
  Skin = std::make_unique<TSkin>(std::string(CANTOVO_DATA) + "/Skins");
  Skin->LoadSkin("Modern");
  Colors = std::make_unique<TColors>();
  Gfx->LoadBasicTextures();
  // The three note sets use indices 0 to 6, and the background set below from 1 to 6.
  for (int I = 0; I <= 6; ++I)
    for (auto* Set : {&NoteTexLeft, &NoteTexMid, &NoteTexRight}) {
      ASSERT_NE((*Set)[I], nullptr);
      EXPECT_TRUE((*Set)[I]->HasGraphicsTexture()) << I;
      EXPECT_EQ((*Set)[I]->Typ, "ba colored");
    }
  for (int I = 1; I <= 6; ++I) EXPECT_TRUE(NoteBGTexMid[I]->HasGraphicsTexture()) << I;
  for (auto* Tex : {&NoteStarTex, &LineBonusTex, &BallTex}) EXPECT_TRUE((*Tex)->HasGraphicsTexture());
  EXPECT_EQ(BallTex->Typ, "transparent");
  EXPECT_EQ(NoteStarTex->Typ, "font black");
  EXPECT_TRUE(Errors.empty()) << Errors.front();
  // Loading the basic textures leaves mipmapping switched on.
  EXPECT_TRUE(Gfx->Mipmapping);

  // Player 1's lane piece drawn: the middle of the bar is P1's colour, slightly lit.
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(NoteTexMid[1]->GrTexNum));
  Gfx->ClearBackground({0, 0, 0});
  TexturedQuad(0, 0, 320, 320);
  const TPixel Mid = VirtualPixel(160, 170);
  EXPECT_NEAR(Mid[0], 51, 12);
  EXPECT_NEAR(Mid[1], 153, 12);
  EXPECT_GT(Mid[2], 240);
  // The note lane textures are freed before Skin and Colors are reset.
  FreeNoteLaneTextures();
  Skin.reset();
  Colors.reset();
}

}  // namespace

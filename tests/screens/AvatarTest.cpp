// Profiles' avatars through the texture manager, and the data box that shows one in place of
// the theme's default picture and label.
#include <gtest/gtest.h>

#include <fstream>

#include "app/Options.h"
#include "graphics/textures/TextureManager.h"
#include "image/Image.h"
#include "screens/sing/AvatarTexture.h"
#include "screens/sing/NotesGeometry.h"
#include "screens/sing/SingData.h"
#include "tests/app/TempDir.h"
#include "tests/graphics/GLFixture.h"
#include "tests/ui/WidgetTestUtil.h"

namespace {

// Each test starts with a GL fixture, its textures initialised, and two loaded profiles in a
// temporary folder.
class AvatarTest : public GLTest {
 protected:
  // Anna's avatar is an 8x8 blank picture encoded as PNG; Bob's names a file that is never
  // written, so it must load as no texture.
  void SetUp() override {
    GLTest::SetUp();
    Gfx->InitializeTextures();
    ASSERT_NE(TextureManager, nullptr);
    Temp = std::make_unique<TTempDir>("avatars");
    const auto Root = Temp->Path();
    Write(Root / "a" / "profile.cvp", "[profile]\nname=Anna\navatar=face.png\n");
    Write(Root / "b" / "profile.cvp", "[profile]\nname=Bob\navatar=missing.png\n");
    TImage Face = TImage::Blank(8, 8, 3);
    const auto Png = EncodePNG(Face);
    Write(Root / "a" / "face.png", std::string(Png.begin(), Png.end()));
    Profile = std::make_unique<TProfile>(Root.string() + "/");
    Profile->LoadProfiles();
    ASSERT_EQ(Profile->GetProfilesCount(), 2);
  }
  // Profile, Options and Temp are cleared before the GL fixture ends, so no later test sees this
  // test's profiles, options or files.
  void TearDown() override {
    Profile.reset();
    Options.reset();
    Temp.reset();
    GLTest::TearDown();
  }
  static void Write(const std::filesystem::path& AFile, const std::string& AText) {
    std::filesystem::create_directories(AFile.parent_path());
    std::ofstream(AFile, std::ios::binary) << AText;
  }
  std::unique_ptr<TTempDir> Temp;
};

TEST_F(AvatarTest, LoaderMakesTexturesOfReadablePictures) {
  // A path with no file gives no texture.
  EXPECT_EQ(LoadAvatarTexture(*TextureManager, Temp->Path() / "nothing.png"), nullptr);
  Profile->LoadAvatar(0);  // no loader yet
  EXPECT_EQ(Profile->Profile[0].AvatarTexture, nullptr);
  // Until the loader is installed, LoadAvatar leaves the texture empty; after it, only Anna's
  // readable picture becomes an entry with a graphics texture.
  InstallAvatarLoader(*Profile, *TextureManager);
  Profile->LoadAvatar(0);
  Profile->LoadAvatar(1);
  const TTextureEntry* Face = AvatarEntry(Profile->Profile[0].AvatarTexture.get());
  ASSERT_NE(Face, nullptr);
  EXPECT_TRUE(Face->HasGraphicsTexture());
  EXPECT_EQ(AvatarEntry(Profile->Profile[1].AvatarTexture.get()), nullptr);
}

TEST_F(AvatarTest, DataBoxShowsTheSingersAvatar) {
  InstallAvatarLoader(*Profile, *TextureManager);
  Options = std::make_unique<TOptions>();
  // Players 0 and 1 sing as profiles 0 (Anna) and 1 (Bob); -1 leaves the other four without a
  // profile.
  Options->Settings.ProfileNum = {0, 1, -1, -1, -1, -1};
  TThemeCollections Theme;
  for (int I = 0; I < 2; ++I) {
    TThemeCollection C;
    TThemeStatic Bg, Avatar;
    Bg.Tex = "ScoreBG", Avatar.Tex = "Avatar";
    // From this 60x50 box at (10, 20), Anna's picture is drawn 40 wide at (20, 23), while Bob
    // keeps the full width and the theme's Avatar.png.
    Avatar.X = 10, Avatar.Y = 20, Avatar.W = 60, Avatar.H = 50;
    C.Static = {Bg, Avatar};
    C.Text = {TThemeText{}, TThemeText{}};
    Theme.Collections.push_back(C);
  }
  TRecordingBackend Backend;
  TMenuSingData Data(Theme);
  Data.Initialize(1, 2, dEasy);
  const TMenuCollection& Anna = *Data.Collection(0);
  ASSERT_NE(Data.AvatarTexture(0), nullptr);
  // With a picture found, the data box hides the second text of the collection, its label.
  EXPECT_FALSE(Anna.Text[1]->Visible());
  const TMenuStatic& AnnaAvatar = *Anna.Static[1];
  EXPECT_FALSE(AnnaAvatar.FThemeStatic.Visible);  // the box draws the profile's picture itself
  EXPECT_FLOAT_EQ(AnnaAvatar.FDrawObject.X, 20);
  EXPECT_FLOAT_EQ(AnnaAvatar.FDrawObject.Y, 23);
  EXPECT_FLOAT_EQ(AnnaAvatar.FDrawObject.W, 40);
  // Bob's picture is missing: the theme's default and the label.
  const TMenuCollection& Bob = *Data.Collection(1);
  EXPECT_EQ(Data.AvatarTexture(1), nullptr);
  EXPECT_TRUE(Bob.Text[1]->Visible());
  EXPECT_TRUE(Bob.Static[1]->FThemeStatic.Visible);
  EXPECT_FLOAT_EQ(Bob.Static[1]->FDrawObject.W, 60);
  EXPECT_EQ(Bob.Static[1]->FDrawObject.Name, "Avatar.png");
}

}  // namespace

/*
 * Checks TSkin against a skin tree written into a temporary folder. SetUp builds two skin folders
 * plus ini files that must be ignored, and routes every reported message into Messages through
 * SetMessageSink so the error texts can be compared. TearDown restores the previous sink and
 * deletes the tree. The tests cover listing skins, resolving texture names and hues after
 * LoadSkin, reporting missing skins, and the HasFileExtension helper.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/MessageBox.h"
#include "graphics/colors/Skin.h"

namespace {

namespace fs = std::filesystem;

class SkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes running at the same time from sharing
    // one tree.
    Dir = fs::temp_directory_path() / ("cantovo-skin-" + std::to_string(::getpid()));
    // Clears whatever an earlier run with the same process id left behind, so only the files
    // written below exist.
    fs::remove_all(Dir);
    // One ini holds every case the resolver must handle: a key with spaces round the '=', a
    // generated name without extension, a backslash path whose case differs from the file on disk,
    // two values leading out of the folder, a hue section and a section without keys.
    Write("Modern/Modern.ini",
          "[Skin]\nVersion=1.0.0\nTheme=Modern\nName=Modern Blue\n"
          "[Textures]\nGrayLeft = GrayLeft.bmp\nPopupForm=popupform\nSub=Notes\\Star.JPG\n"
          "Escape=../../etc/passwd.png\nRooted=/etc/passwd.png\n"
          "[Ball]\nFile=ball.bmp\nHue=128\n"
          "[Empty]\n");
    Write("Modern/GrayLeft.bmp", "x");
    Write("Modern/notes/star.jpg", "x");
    // A second ini in the same folder with another version; the listing test expects it to be
    // skipped.
    Write("Modern/Other.ini", "[Skin]\nVersion=1.0.1\nTheme=Modern\nName=Future\n");
    Write("Classic/Classic.ini", "[Skin]\nVersion=1.0.0\nTheme=Classic\nName=Classic\n[Textures]\nA=a.png\n");
    Write("Loose.ini", "[Skin]\nVersion=1.0.0\nTheme=Modern\nName=Loose\n");
    // The old sink is kept so TearDown can put it back and later tests see no captured messages.
    OldSink = SetMessageSink([this](const std::string& AText, const std::string& ATitle) {
      Messages.push_back(ATitle + ": " + AText);
    });
  }
  void TearDown() override {
    SetMessageSink(OldSink);
    fs::remove_all(Dir);
  }
  void Write(const std::string& AName, const std::string& AText) {
    // Parent folders are created first because the ofstream on the next line does not create them.
    fs::create_directories((Dir / AName).parent_path());
    std::ofstream(Dir / AName) << AText;
  }

  fs::path Dir;
  TMessageSink OldSink;
  std::vector<std::string> Messages;
};

TEST_F(SkinTest, ListsOnlySkinsOfTheRightVersionInSubFolders) {
  TSkin Skin(Dir.string());
  ASSERT_EQ(Skin.Skin.size(), 2u);  // sorted folders: Classic, Modern; Other.ini (1.0.1) and Loose.ini ignored
  EXPECT_EQ(Skin.Skin[0].Name, "Classic");
  EXPECT_EQ(Skin.Skin[1].Name, "Modern Blue");
  EXPECT_EQ(Skin.Skin[1].Theme, "Modern");
  EXPECT_EQ(Skin.Skin[1].Path, (Dir / "Modern").string() + "/");
  EXPECT_EQ(Skin.Skin[1].FileName, "Modern.ini");
  EXPECT_EQ(Skin.GetSkinNumber("Modern Blue"), 1);
  // Skin names are compared with their exact case.
  EXPECT_EQ(Skin.GetSkinNumber("modern blue"), -1);
  EXPECT_TRUE(Messages.empty());

  const std::string Modern = "Modern", Nothing = "None";
  // OnThemeChange returns the names of the skins whose theme matches; an unknown theme and a null
  // pointer both give an empty list.
  EXPECT_EQ(Skin.OnThemeChange(&Modern), std::vector<std::string>{"Modern Blue"});
  EXPECT_TRUE(Skin.OnThemeChange(&Nothing).empty());
  EXPECT_TRUE(Skin.OnThemeChange(nullptr).empty());
}

TEST_F(SkinTest, ResolvesTextureNamesInsideTheSkinFolder) {
  TSkin Skin(Dir.string());
  Skin.LoadSkin("Modern Blue");
  const std::string Base = (Dir / "Modern").string() + "/";
  EXPECT_EQ(Skin.SkinPath, Base);
  EXPECT_EQ(Skin.GetTextureFileName("GrayLeft"), Base + "GrayLeft.bmp");
  // Backslashes and letter case of files written on other systems.
  EXPECT_EQ(Skin.GetTextureFileName("Sub"), Base + "notes/star.jpg");
  // A generated texture has no extension and no folder.
  EXPECT_EQ(Skin.GetTextureFileName("PopupForm"), "popupform");
  // A name with an extension is a file name already, even when a texture of that name exists.
  EXPECT_EQ(Skin.GetTextureFileName("Buttons\\x.png"), "Buttons\\x.png");
  // An empty name comes back empty instead of throwing.
  EXPECT_EQ(Skin.GetTextureFileName(""), "");
  // Sections other than [Skin] and [Textures] give file and hue, after the [Textures] keys.
  EXPECT_EQ(Skin.GetTextureFileName("Ball"), Base + "ball.bmp");  // missing file: still named in the folder
  // Hue=128 in the ini comes out as 0.5; a texture without a hue, or an unknown name, gives 0.
  EXPECT_FLOAT_EQ(Skin.GetTextureHue("Ball"), 0.5f);
  EXPECT_FLOAT_EQ(Skin.GetTextureHue("GrayLeft"), 0);
  EXPECT_FLOAT_EQ(Skin.GetTextureHue("Unknown"), 0);
  // Order of the [Textures] keys after loading: GrayLeft 0, PopupForm 1, Sub 2, because Escape and
  // Rooted are gone, then Ball from its own section at 3.
  ASSERT_GE(Skin.SkinTexture.size(), 4u);
  EXPECT_EQ(Skin.SkinTexture[0].Name, "GrayLeft");
  EXPECT_EQ(Skin.SkinTexture[2].Name, "Sub");
  EXPECT_EQ(Skin.SkinTexture[3].Name, "Ball");
  // A section with no keys still counts as a texture; names are matched with their exact case.
  EXPECT_TRUE(Skin.IsTexture("Empty"));
  EXPECT_FALSE(Skin.IsTexture("grayleft"));
  // Values that try to leave the skin folder are dropped when the skin loads.
  EXPECT_FALSE(Skin.IsTexture("Escape"));
  EXPECT_FALSE(Skin.IsTexture("Rooted"));
  // A dropped value throws the same exception as a name that was never there.
  EXPECT_THROW(Skin.GetTextureFileName("Escape"), ESkinTexture);
  try {
    Skin.GetTextureFileName("NoSuchTexture");
    FAIL();
  } catch (const ESkinTexture& E) {
    EXPECT_STREQ(E.what(), "Can't resolve texture filename for texture: NoSuchTexture");
  }
}

TEST_F(SkinTest, MissingSkinsAreReported) {
  TSkin Skin(Dir.string());
  // An unknown skin name produces one message and loads no textures.
  Skin.LoadSkin("Nowhere");
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Cantovo Error: Can't find skin \"Nowhere\"");
  EXPECT_TRUE(Skin.SkinTexture.empty());

  // The Classic folder has no sub-folders, so no skin is found and the constructor itself reports
  // it.
  TSkin Empty((Dir / "Classic").string());
  EXPECT_TRUE(Empty.Skin.empty());
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[1], "Cantovo Error: No skins found");
}

// Only the last path component counts, whichever separator comes before it, so a dot in a folder
// name is no extension.
TEST(SkinNames, FileExtension) {
  EXPECT_TRUE(HasFileExtension("a.png"));
  EXPECT_TRUE(HasFileExtension("Buttons\\x.png"));
  EXPECT_FALSE(HasFileExtension("GrayLeft"));
  EXPECT_FALSE(HasFileExtension("some.dir/GrayLeft"));
  EXPECT_FALSE(HasFileExtension("some.dir\\GrayLeft"));
}

}  // namespace

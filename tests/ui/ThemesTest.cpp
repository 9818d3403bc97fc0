/*
 * Integration tests of TThemes against a fixture game folder. They cover the theme list, loading
 * colours, effects and screen records, translation, reloading, and errors reported through the
 * message sink, including LoadStartupTheme falling back to another theme. The fixture installs its
 * sink before loading the skin and the list, so messages from those steps are captured too.
 * ThemesFailure writes its own themes to a temporary folder and lists that folder instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/MessageBox.h"
#include "graphics/colors/Skin.h"
#include "tests/ui/UiTestUtil.h"
#include "ui/element/ElementFactory.h"
#include "ui/theme/ThemeStartup.h"
#include "ui/theme/Themes.h"

namespace {

namespace fs = std::filesystem;

const std::string GameDir = std::string(CANTOVO_FIXTURES) + "/themes/game/";

class ThemesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each message is kept as "Title: Text". The previous sink is saved so TearDown can put it
    // back for other tests.
    Previous = SetMessageSink(
        [this](const std::string& AText, const std::string& ATitle) { Messages.push_back(ATitle + ": " + AText); });
    // Skin is global and is reset in TearDown. Only the "Plain" skin is loaded from the fixtures.
    Skin = std::make_unique<TSkin>(GameDir + "Skins/");
    Skin->LoadSkin("Plain");
    Themes.LoadList(GameDir + "Themes/");
  }
  void TearDown() override {
    SetMessageSink(Previous);
    Skin.reset();
  }
  // Dereferences without a check, so it may only be used after a successful LoadTheme.
  const TThemeBasic& Main() const { return *Themes.Screen("Main"); }

  // Declared before Themes, so the colour table is created first and destroyed last, outliving the
  // themes that use it.
  TColorsScope ColorsScope;
  TThemes Themes;
  std::vector<std::string> Messages;
  TMessageSink Previous;
};

// The list shows themes by their Name, and each entry keeps its file path. A name that is not
// listed gives -1, and listing itself must produce no message.
TEST_F(ThemesTest, ListsVersion112ByFileNameAndKeepsTheFile) {
  EXPECT_EQ(ThemeNames(Themes), (std::vector<std::string>{"Alpha", "../../Escape", "Stage"}));
  EXPECT_EQ(fs::path(Themes.Theme[2].FileName).filename(), "Stage.ini");
  EXPECT_EQ(Themes.FindTheme("Older"), -1);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(ThemesTest, LoadsColoursEffectsAndRecords) {
  ASSERT_TRUE(Themes.LoadTheme(Themes.FindTheme("Stage"), 0));
  EXPECT_FLOAT_EQ(Themes.ColorHSL.H, 0.5f);
  ASSERT_EQ(Themes.ThemeColors.size(), 2u);
  EXPECT_FLOAT_EQ(Colors->GetColor("sky").B, 0.8f);
  ASSERT_EQ(Themes.Effect.size(), 2u);
  EXPECT_TRUE(EffectEmits(Themes.Effect[0]));
  EXPECT_FLOAT_EQ(Themes.Effect[0].X, 10);
  // A negative chance would make an emitter loop for ever: it emits nothing and is reported.
  EXPECT_FALSE(EffectEmits(Themes.Effect[1]));
  EXPECT_FALSE(EffectEmits(TThemeEffect()));  // chance 0, the default
  // Problems name the file, the section and the key, for example "Stage.ini [Menu_2] X".
  const auto Problems = Themes.Problems();
  EXPECT_TRUE(std::any_of(Problems.begin(), Problems.end(),
                          [](const std::string& P) { return P.find("[Effect2] Chance") != std::string::npos; }));
  EXPECT_TRUE(std::any_of(Problems.begin(), Problems.end(),
                          [](const std::string& P) { return P.find("Stage.ini [Menu_2] X") != std::string::npos; }));

  EXPECT_EQ(Main().Music, "menu.mp3");
  ASSERT_EQ(Main().Static.size(), 2u);       // MainStatic4 is after a gap
  EXPECT_EQ(Main().Static[0].Color, "Sky");  // a static takes its template's colour
  EXPECT_FLOAT_EQ(Main().Static[0].W, 200);
  // From the fixture: the text has size 40, 44 when selected and 36 when deselected.
  const auto* Description = Main().Get<TThemeText>("MainTextDescription");
  ASSERT_NE(Description, nullptr);
  EXPECT_EQ(Description->Color, "White");  // a text never does
  EXPECT_FLOAT_EQ(Description->Size, 40);
  EXPECT_FLOAT_EQ(Description->SelectSize, 44);
  EXPECT_FLOAT_EQ(Description->DeselectSize, 36);
  EXPECT_EQ(Description->Text, "SING_SING");  // set by the loader, untranslated here
  const auto* Long = Main().Get<TThemeText>("MainTextDescriptionLong");
  EXPECT_FLOAT_EQ(Long->SelectSize, 30);
  EXPECT_FLOAT_EQ(Long->DeselectSize, 30);
  EXPECT_EQ(Long->Text, "SING_SING_DESC");
  const auto* Solo = Main().Get<TThemeButton>("MainButtonSolo");
  ASSERT_NE(Solo, nullptr);
  // Key links come from the theme, and -1 means no link in that direction.
  EXPECT_EQ(Solo->KeyUp, 103);
  EXPECT_EQ(Solo->KeyDown, 7);
  EXPECT_EQ(Solo->KeyLeft, -1);
  EXPECT_FLOAT_EQ(Solo->SY, 20);
  ASSERT_EQ(Solo->Text.size(), 1u);
  EXPECT_EQ(Solo->Text[0].Text, "SING_SOLO");
  const auto* Select = Themes.Screen("OptionsThemes")->Get<TThemeSelect>("OptionsThemesSelectTheme");
  EXPECT_EQ(Select->Fields, 3);
  EXPECT_EQ(Themes.Screen("Song")->Get<TThemeCover>("SongCover")->Reflections, 1);
  EXPECT_EQ(Themes.Screen("Jukebox")->Get<TThemeCover>("JukeboxCover")->W, 300);
  ASSERT_NE(Themes.ThemeNew, nullptr);
  EXPECT_NE(Themes.ThemeNew->Top()->FindByType("screenmain"), nullptr);
}

TEST_F(ThemesTest, ScreensLoadInOrderAndTranslate) {
  // Wraps each key in angle brackets so the test can see which strings went through translation.
  // It must be set before LoadTheme.
  Themes.Translate = [](const std::string& AKey) { return "<" + AKey + ">"; };
  ASSERT_TRUE(Themes.LoadTheme(Themes.FindTheme("Stage"), 0));
  std::vector<std::string> Order;
  for (const TThemeBasic& Screen : Themes.Screens) Order.push_back(Screen.Prefix);
  // The screens load in a fixed order of 23, with Song, Jukebox and SongMenu at positions 8 to 10
  // and Help last.
  ASSERT_EQ(Order.size(), 23u);
  EXPECT_EQ(Order[8], "Song");
  EXPECT_EQ(Order[9], "Jukebox");
  EXPECT_EQ(Order[10], "SongMenu");
  EXPECT_EQ(Order.back(), "Help");
  EXPECT_EQ(Main().Get<TThemeButton>("MainButtonSolo")->Text[0].Text, "<SING_SOLO>");
  EXPECT_EQ(Themes.Screen("Options")->Description.size(), 8u);
}

// The theme's own Name must not choose the file: "../" would leave the folder.
TEST_F(ThemesTest, TheListedFileLoadsAndNamesStayInTheirFolder) {
  // The listed name comes from the theme's own Name key. The file that loads is the listed
  // Escape.ini, not a path built from that name.
  ASSERT_TRUE(Themes.LoadTheme(Themes.FindTheme("../../Escape"), 0));
  EXPECT_EQ(fs::path(Themes.FileName()).filename(), "Escape.ini");
  EXPECT_EQ(Main().Music, "");
}

TEST_F(ThemesTest, LoadingIsRepeatable) {
  ASSERT_TRUE(Themes.LoadTheme(Themes.FindTheme("Stage"), 0));
  ASSERT_TRUE(Themes.LoadTheme(Themes.FindTheme("Alpha"), 0));
  // Loading Alpha after Stage must drop Stage's colours and music, and loading Stage again must
  // restore them.
  EXPECT_TRUE(Themes.ThemeColors.empty());
  EXPECT_EQ(Main().Music, "");
  ASSERT_TRUE(Themes.LoadTheme(Themes.FindTheme("Stage"), 0));
  EXPECT_EQ(Main().Music, "menu.mp3");
  // Element trees read the loaded theme.
  ASSERT_TRUE(TElementFactory::SectionReader);
  EXPECT_EQ(TElementFactory::SectionReader("Menu_1").Name, "Title");
}

// Copies Alpha.ini and writes a Broken.ini whose static names an unknown texture. The base SetUp
// runs after these files exist; then the fixture list is emptied and the temporary folder is
// listed instead.
class ThemesFailure : public ThemesTest {
 protected:
  void SetUp() override {
    fs::create_directories(Dir / "Themes");
    fs::copy_file(GameDir + "Themes/Alpha.ini", Dir / "Themes/Alpha.ini");
    std::ofstream(Dir / "Themes/Broken.ini")
        << "[Theme]\nVersion=1.1.2\nName=Broken\n[MainStatic1]\nTex=NoSuchTexture\n";
    ThemesTest::SetUp();
    Themes.Theme.clear();
    Themes.LoadList((Dir / "Themes").string());
  }
  void TearDown() override {
    ThemesTest::TearDown();
    fs::remove_all(Dir);
  }
  // The process id keeps test processes running at the same time from sharing one folder.
  fs::path Dir = fs::temp_directory_path() / ("cantovo-themes-" + std::to_string(::getpid()));
};

// A texture that cannot be resolved used to raise an error nobody caught.
TEST_F(ThemesFailure, UnresolvableTextureNamesSectionAndKeyThenFallsBack) {
  // The failed load gives exactly one message, naming the file, the section and the key.
  EXPECT_FALSE(Themes.LoadTheme(Themes.FindTheme("Broken"), 0));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("Cantovo error: Cannot load theme"), std::string::npos);
  EXPECT_NE(Messages[0].find("[MainStatic1] Tex"), std::string::npos);
  EXPECT_NE(Messages[0].find("Broken.ini"), std::string::npos);
  // LoadStartupTheme falls back to Alpha when Broken cannot load. Once Alpha.ini is deleted, it
  // fails and names the missing file.
  EXPECT_TRUE(LoadStartupTheme(Themes, Themes.FindTheme("Broken"), 0));
  EXPECT_EQ(fs::path(Themes.FileName()).filename(), "Alpha.ini");
  fs::remove(Dir / "Themes/Alpha.ini");
  Messages.clear();
  EXPECT_FALSE(LoadStartupTheme(Themes, 0, 0));  // the listed file is gone
  ASSERT_FALSE(Messages.empty());
  EXPECT_NE(Messages[0].find("Alpha.ini"), std::string::npos);
}

// The second theme's Mark replaces the first one's, and the lookup by "mark" ignores letter case.
// 255 is read as 1.
TEST_F(ThemesFailure, ASecondThemeRedefinesColours) {
  std::ofstream(Dir / "Themes/Red.ini") << "[Theme]\nVersion=1.1.2\nName=Red\n[Colors]\nMark=255 0 0\n";
  std::ofstream(Dir / "Themes/Blue.ini") << "[Theme]\nVersion=1.1.2\nName=Blue\n[Colors]\nMark=0 0 255\n";
  Themes.Theme.clear();
  Themes.LoadList((Dir / "Themes").string());
  ASSERT_TRUE(Themes.LoadTheme(Themes.FindTheme("Red"), 0));
  EXPECT_FLOAT_EQ(Colors->GetColor("mark").R, 1);
  ASSERT_TRUE(Themes.LoadTheme(Themes.FindTheme("Blue"), 0));
  EXPECT_FLOAT_EQ(Colors->GetColor("mark").R, 0);
  EXPECT_FLOAT_EQ(Colors->GetColor("mark").B, 1);
}

// File names in a theme are looked up inside the theme's folder only (any letter case there).
TEST_F(ThemesFailure, TextureFilesStayInsideTheThemeFolder) {
  // Tex=PIC.png finds pic.png inside the folder, while ../secret.png, which exists outside it,
  // must fail with one message.
  std::ofstream(Dir / "Themes/pic.png") << "P";
  std::ofstream(Dir / "secret.png") << "P";
  std::ofstream(Dir / "Themes/Inside.ini") << "[Theme]\nVersion=1.1.2\nName=Inside\n[MainStatic1]\nTex=PIC.png\n";
  std::ofstream(Dir / "Themes/Outside.ini")
      << "[Theme]\nVersion=1.1.2\nName=Outside\n[MainStatic1]\nTex=../secret.png\n";
  Themes.Theme.clear();
  Themes.LoadList((Dir / "Themes").string());
  EXPECT_TRUE(Themes.LoadTheme(Themes.FindTheme("Inside"), 0));
  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(Themes.LoadTheme(Themes.FindTheme("Outside"), 0));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("[MainStatic1] Tex"), std::string::npos);
}

// A folder that does not exist must give exactly the message "No themes found", and starting up
// with an empty list must fail. The sink is restored before the assertions.
TEST(ThemesList, NoThemesIsReportedAndStartUpEnds) {
  std::vector<std::string> Messages;
  const TMessageSink Previous =
      SetMessageSink([&](const std::string& AText, const std::string&) { Messages.push_back(AText); });
  TThemes Empty;
  Empty.LoadList("/nonexistent-folder/");
  SetMessageSink(Previous);
  EXPECT_EQ(Messages, std::vector<std::string>{"No themes found"});
  EXPECT_FALSE(LoadStartupTheme(Empty, 0, 0));
}

}  // namespace

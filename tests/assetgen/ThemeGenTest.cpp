// The default theme is generated: regenerating it must give the committed files byte for byte,
// and the description must keep its own rules (textures it names exist, pictures have alpha
// where they are see-through).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/IniIndex.h"
#include "assetgen/theme/Generate.h"
#include "assetgen/theme/ThemeModel.h"
#include "image/Image.h"

namespace fs = std::filesystem;

namespace {

// Returns the whole file as a string of bytes. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& AFile) {
  std::ifstream In(AFile, std::ios::binary);
  std::ostringstream Out;
  Out << In.rdbuf();
  return Out.str();
}

// Writes the theme into a folder named after the process id. An empty string from WriteModernTheme
// means success. The two ini files and every picture in the model are then compared with the
// committed copies.
TEST(ThemeGen, RegeneratesTheCommittedFilesByteForByte) {
  const fs::path Dir = fs::temp_directory_path() / ("cantovo-theme-gen-" + std::to_string(::getpid()));
  // Clears anything left over from an earlier run with the same process id.
  fs::remove_all(Dir);
  ASSERT_EQ(WriteModernTheme(Dir), "");
  const fs::path Data = CANTOVO_DATA;
  std::vector<fs::path> Files = {fs::path("Themes") / "Modern.ini", fs::path("Skins") / "Modern" / "Modern.ini"};
  const TThemeModel Model = BuildModernTheme();
  for (const TPicture& P : Model.Pictures()) Files.push_back(fs::path("Skins") / "Modern" / P.File);
  for (const fs::path& File : Files) {
    SCOPED_TRACE(File.string());
    ASSERT_TRUE(fs::exists(Data / File)) << "not committed: run gen_theme on data/";
    EXPECT_TRUE(ReadBytes(Dir / File) == ReadBytes(Data / File)) << "differs from the generator's output";
  }
  fs::remove_all(Dir);
}

TEST(ThemeGen, EverySkinFileExistsAndSeeThroughPicturesHaveAlpha) {
  const fs::path Skin = fs::path(CANTOVO_DATA) / "Skins" / "Modern";
  const auto Ini = TIniIndex::LoadFromFile(Skin / "Modern.ini", 1 << 20);
  ASSERT_TRUE(Ini);
  const TIniSection* Textures = Ini->FindSection("Textures");
  ASSERT_NE(Textures, nullptr);
  std::uintmax_t Total = 0;
  for (const TIniKey& Key : Textures->Keys()) {
    // Values without a period name textures the game draws itself, so there is no file to look
    // for.
    if (Key.Value.find('.') == std::string::npos) continue;  // drawn by the game
    SCOPED_TRACE(Key.Name);
    ASSERT_TRUE(fs::exists(Skin / Key.Value));
  }
  const TThemeModel Model = BuildModernTheme();
  for (const TPicture& P : Model.Pictures()) {
    SCOPED_TRACE(P.Name);
    Total += fs::file_size(Skin / P.File);
    const auto Image = LoadImageFile(Skin / P.File);
    ASSERT_TRUE(Image);
    // JPEG pictures and SongCover must have no alpha channel. Every other picture must have one.
    const bool Opaque = P.Format == pfJpeg || P.Name == "SongCover";
    EXPECT_EQ(Image->HasAlpha(), !Opaque);
  }
  // The skin ships in the repository: it stays small.
  EXPECT_LT(Total, 2u << 20);
}

// Tex accepts a name added through Alias and throws on an unknown name. Aliasing a name onto
// itself, aliasing a missing target and adding a section twice all throw as well. In SkinIni an
// alias is written as its own name set to the target's file.
TEST(ThemeGen, TheModelRefusesNamesThatWouldDrift) {
  TThemeModel Model;
  Model.Picture("Plate", pfPng, [] { return TImage::Blank(1, 1, 4); });
  Model.Alias("Plate1", "Plate");
  EXPECT_EQ(Model.Tex("Plate1"), "Plate1");
  EXPECT_THROW(Model.Tex("Plate2"), std::logic_error);
  EXPECT_THROW(Model.Alias("Plate", "Plate"), std::logic_error);
  EXPECT_THROW(Model.Alias("Other", "Missing"), std::logic_error);
  Model.Section("Main");
  EXPECT_THROW(Model.Section("Main"), std::logic_error);
  EXPECT_NE(Model.SkinIni().find("Plate1=Plate.png\n"), std::string::npos);
}

TEST(ThemeGen, NumbersAreShortAndUseAPeriod) {
  const std::pair<double, const char*> Cases[] = {{0, "0"},          {-0.0, "0"},    {12, "12"},      {0.85, "0.85"},
                                                  {1.0 / 3, "0.33"}, {-4.5, "-4.5"}, {2.0 / 3e9, "0"}};
  // At most two decimals are kept, negative zero prints as "0", and values too small to show print
  // as "0".
  for (const auto& [Value, Text] : Cases) EXPECT_EQ(IniNumber(Value), Text) << Value;
}

}  // namespace

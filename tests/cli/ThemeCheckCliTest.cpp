// theme-check on copies of the shipped theme, each broken in one small way: the finding must name
// the file, section and key to fix.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/cli/RunCli.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary, so line endings come back exactly as stored.
std::string ReadText(const fs::path& AFile) {
  std::ifstream In(AFile, std::ios::binary);
  std::ostringstream Out;
  Out << In.rdbuf();
  return Out.str();
}

// Also binary, so an edit changes only the text it targets.
void WriteText(const fs::path& AFile, const std::string& AText) { std::ofstream(AFile, std::ios::binary) << AText; }

// The header line of ASection and the end of its keys (the next header or the end of the text).
std::pair<std::size_t, std::size_t> SectionSpan(const std::string& AText, const std::string& ASection) {
  // The header must stand alone on a line that follows a newline. The span runs from its '[' to
  // just past the newline before the next header, so erasing it keeps the next header whole.
  // Example: in "x\n[A]\nk=1\n[B]" the span of A covers "[A]\nk=1\n".
  const std::size_t Start = AText.find("\n[" + ASection + "]\n");
  if (Start == std::string::npos) throw std::runtime_error("no section " + ASection);
  const std::size_t Next = AText.find("\n[", Start + 1);
  return {Start + 1, Next == std::string::npos ? AText.size() : Next + 1};
}

// Replaces the whole line of AKey when it lies inside the section; otherwise it inserts the key
// right after the header line. The search starts at the header, and a match past End belongs to a
// later section, so it is left alone and the key is inserted instead.
std::string SetKey(std::string AText, const std::string& ASection, const std::string& AKey, const std::string& AValue) {
  const auto [Start, End] = SectionSpan(AText, ASection);
  const std::size_t Key = AText.find("\n" + AKey + "=", Start);
  if (Key != std::string::npos && Key < End) {
    const std::size_t LineEnd = AText.find('\n', Key + 1);
    return AText.replace(Key + 1, LineEnd - Key - 1, AKey + "=" + AValue);
  }
  const std::size_t Header = AText.find('\n', Start);
  return AText.insert(Header + 1, AKey + "=" + AValue + "\n");
}

std::string RemoveSection(std::string AText, const std::string& ASection) {
  const auto [Start, End] = SectionSpan(AText, ASection);
  return AText.erase(Start, End - Start);
}

std::string RemoveLine(std::string AText, const std::string& ALineStart) {
  const std::size_t Line = AText.find("\n" + ALineStart);
  if (Line == std::string::npos) throw std::runtime_error("no line " + ALineStart);
  // Erases from the line's first character through its newline, so the lines on either side join
  // cleanly.
  return AText.erase(Line + 1, AText.find('\n', Line + 1) - Line);
}

// The section of the tree node whose Name is AName.
std::string NodeSection(const std::string& AText, const std::string& AName) {
  // Node sections are found by their content: the Name line is located, and the nearest header
  // above it gives the section name between '[' and ']'.
  const std::size_t Key = AText.find("\nName=" + AName + "\n");
  const std::size_t Header = AText.rfind("\n[", Key);
  return AText.substr(Header + 2, AText.find(']', Header) - Header - 2);
}

class ThemeCheckCli : public ::testing::Test {
 public:
  // Each test gets fresh copies of the Themes, Skins and Languages folders under a name built from
  // the process id and the test name. Anything left from an earlier run is cleared first.
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("cantovo-theme-check-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    for (const char* Folder : {"Themes", "Skins", "Languages"})
      fs::copy(fs::path(CANTOVO_DATA) / Folder, Dir / Folder, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(Dir); }

  fs::path Theme() const { return Dir / "Themes" / "Modern.ini"; }
  fs::path SkinIni() const { return Dir / "Skins" / "Modern" / "Modern.ini"; }
  // Errors give exit 1 and warnings alone exit 0. The output is parsed even when the code is
  // wrong, so the findings still show.
  nlohmann::json Check(int AExpectedExit) {
    const TCliResult Result = RunCli("theme-check '" + Dir.string() + "'");
    EXPECT_EQ(Result.ExitCode, AExpectedExit) << Result.Out;
    return nlohmann::json::parse(Result.Out);
  }

  fs::path Dir;
};

TEST_F(ThemeCheckCli, TheShippedThemeHasNoErrorsAndNoWarnings) {
  const nlohmann::json Json = Check(0);
  EXPECT_EQ(Json["errors"].size(), 0u) << Json["errors"].dump(1);
  EXPECT_EQ(Json["warnings"].size(), 0u) << Json["warnings"].dump(1);
}

// One way to break a theme copy, and where the checker must report it.
struct TBreak {
  const char* What;
  std::function<void(ThemeCheckCli&)> Edit;
  bool InSkin;  // the finding names the skin file, else the theme file
  // A function of the theme text after the edit, because tree nodes are found by their Name and
  // their section headers are not fixed.
  std::function<std::string(const std::string& ATheme)> Section;
  // Empty when the finding concerns the section as a whole.
  const char* Key;
  // Set when the finding is a warning, which leaves the exit code at 0.
  bool Warning = false;
};

// A Section function for findings whose section name is known in advance.
std::function<std::string(const std::string&)> Fixed(const char* ASection) {
  return [ASection](const std::string&) { return std::string(ASection); };
}
// Reads the copied theme, passes it through AEdit and writes it back; this runs after SetUp has
// made a fresh copy.
std::function<void(ThemeCheckCli&)> EditTheme(std::function<std::string(const std::string&)> AEdit) {
  return [AEdit](ThemeCheckCli& T) {
    WriteText(T.Dir / "Themes" / "Modern.ini", AEdit(ReadText(T.Dir / "Themes" / "Modern.ini")));
  };
}
std::function<void(ThemeCheckCli&)> EditSkin(std::function<std::string(const std::string&)> AEdit) {
  const auto File = [](ThemeCheckCli& T) { return T.Dir / "Skins" / "Modern" / "Modern.ini"; };
  return [AEdit, File](ThemeCheckCli& T) { WriteText(File(T), AEdit(ReadText(File(T)))); };
}

TEST_F(ThemeCheckCli, EachBreakIsFoundWhereItIs) {
  // Some edits to the skin are still reported against the theme, where the part that needs them is
  // declared. A missing ScoreCard3 line names the theme's ScoreScoreCollection1Static1 Tex, while
  // a missing IconError line names the skin's Textures.
  const std::vector<TBreak> Breaks = {
      {"name unlike the file", EditTheme([](std::string T) { return SetKey(T, "Theme", "Name", "Modest"); }), false,
       Fixed("Theme"), "Name"},
      {"no skin for the theme", EditSkin([](std::string T) { return SetKey(T, "Skin", "Theme", "Other"); }), false,
       Fixed("Theme"), "Name"},
      {"a screen's section missing", EditTheme([](std::string T) { return RemoveSection(T, "MainButtonSolo"); }), false,
       Fixed("MainButtonSolo"), ""},
      {"a sing box missing", EditTheme([](std::string T) {
         // The sing box goes together with its two statics and two texts; the expected finding
         // names the box's own section.
         for (const char* S :
              {"SingSingDataCollection6Static1", "SingSingDataCollection6Static2", "SingSingDataCollection6Text1",
               "SingSingDataCollection6Text2", "SingSingDataCollection6"})
           T = RemoveSection(T, S);
         return T;
       }),
       false, Fixed("SingSingDataCollection6"), ""},
      {"a score card short of a text",
       EditTheme([](std::string T) { return RemoveSection(T, "ScoreScoreCollection3Text11"); }), false,
       Fixed("ScoreScoreCollection3Text11"), ""},
      {"a selector without its left arrow",
       EditTheme([](std::string T) { return RemoveSection(T, "OptionsGameSelectPlayersArrowLeft"); }), false,
       Fixed("OptionsGameSelectPlayersArrowLeft"), ""},
      {"a popup part renamed", EditTheme([](std::string T) {
         const std::size_t At = T.find("\nName=textmsg\n");
         // 14 is the length of "\nName=textmsg\n". The finding lands on the node named
         // screenpopup, whose section is looked up in the edited text.
         return T.replace(At, 14, "\nName=textmessage\n");
       }),
       false, [](const std::string& T) { return NodeSection(T, "screenpopup"); }, "Name"},
      {"a texture the skin lacks",
       EditTheme([](std::string T) { return SetKey(T, "MainButtonSolo", "Tex", "NoSuchPicture"); }), false,
       Fixed("MainButtonSolo"), "Tex"},
      {"a skin file missing", [](ThemeCheckCli& T) { fs::remove(T.Dir / "Skins" / "Modern" / "ButtonWide.png"); }, true,
       Fixed("Textures"), "ButtonWide"},
      {"a score card texture for player 3 missing",
       EditSkin([](std::string T) { return RemoveLine(T, "ScoreCard3="); }), false,
       Fixed("ScoreScoreCollection1Static1"), "Tex"},
      {"a texture the game names missing", EditSkin([](std::string T) { return RemoveLine(T, "IconError="); }), true,
       Fixed("Textures"), "IconError"},
      {"an unknown colour",
       EditTheme([](std::string T) { return SetKey(T, "MainTextDescription", "Color", "Purple"); }), false,
       Fixed("MainTextDescription"), "Color"},
      {"a number that is not finite", EditTheme([](std::string T) { return SetKey(T, "MainButtonSolo", "X", "nan"); }),
       false, Fixed("MainButtonSolo"), "X"},
      {"a negative chance", EditTheme([](std::string T) { return SetKey(T, "Effect1", "Chance", "-1"); }), false,
       Fixed("Effect1"), "Chance"},
      {"a chance of 0 on an enabled effect",
       EditTheme([](std::string T) { return SetKey(T, "Effect1", "Chance", "0"); }), false, Fixed("Effect1"), "Chance",
       true},
      {"a loop in the tree",
       EditTheme([](std::string T) { return SetKey(T, NodeSection(T, "textnumber"), "FullName", "Top5List"); }), false,
       [](const std::string& T) { return NodeSection(T, "textnumber"); }, "FullName"},
      {"a node nothing reaches", EditTheme([](std::string T) { return T + "\n[Orphan_1]\nName=lost\n"; }), false,
       Fixed("Orphan_1"), ""},
      {"a screen type twice",
       EditTheme([](std::string T) { return SetKey(T, NodeSection(T, "screenmode"), "Type", "screenmain"); }), false,
       [](const std::string& T) { return NodeSection(T, "screenmode"); }, "Type"},
      {"a screen type missing",
       EditTheme([](std::string T) { return SetKey(T, NodeSection(T, "screenhelp"), "Type", "static"); }), false,
       Fixed("Top"), "Type"},
      {"a text without English",
       EditTheme([](std::string T) { return SetKey(T, "MainButtonSoloText1", "Text", "SING_NOPE"); }), false,
       Fixed("MainButtonSoloText1"), "Text"},
      {"a key nothing reads", EditTheme([](std::string T) { return SetKey(T, "MainButtonSolo", "Wobble", "1"); }),
       false, Fixed("MainButtonSolo"), "Wobble", true},
  };
  // Each break runs on its own fresh copy: TearDown and SetUp restore the files, so no earlier
  // edit can hide or cause a finding.
  for (const TBreak& Break : Breaks) {
    SCOPED_TRACE(Break.What);
    TearDown();
    SetUp();
    Break.Edit(*this);
    // Read after the edit, so node sections are resolved in the same text the checker sees.
    const std::string Section = Break.Section(ReadText(Theme()));
    const nlohmann::json Json = Check(Break.Warning ? 0 : 1);
    const nlohmann::json& List = Json[Break.Warning ? "warnings" : "errors"];
    const std::string File = (Break.InSkin ? SkinIni() : Theme()).string();
    // The break passes if any one finding matches file, section and key; other findings in the
    // list are allowed.
    bool Found = false;
    for (const nlohmann::json& F : List)
      Found = Found || (F["file"] == File && F["section"] == Section && F["key"] == Break.Key);
    EXPECT_TRUE(Found) << "expected " << File << " [" << Section << "] " << Break.Key << " in\n" << List.dump(1);
  }
}

// A theme of another version is not listed by the game: the finding names its [Theme] Version with
// both values, and the rest of the theme is still checked.
TEST_F(ThemeCheckCli, AWrongVersionIsFoundInTheThemeAndTheRestIsStillChecked) {
  struct TCase {
    const char* Version;  // nullptr: the key is removed
    const char* Args;
  };
  // An older version, a newer patch and a missing key are checked with the default theme; the last
  // case names the theme with --theme.
  const TCase Cases[] = {{"1.1", ""}, {"1.1.3", ""}, {nullptr, ""}, {"2.0", " --theme Modern"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Version ? Case.Version : "(none)") + Case.Args);
    TearDown();
    SetUp();
    std::string Text = ReadText(Theme());
    Text = Case.Version ? SetKey(Text, "Theme", "Version", Case.Version) : RemoveLine(Text, "Version=");
    // Every case also gets a bad texture, to show that checking goes on past the version.
    WriteText(Theme(), SetKey(Text, "MainButtonSolo", "Tex", "NoSuchPicture"));
    const TCliResult Result = RunCli("theme-check '" + Dir.string() + "'" + Case.Args);
    EXPECT_EQ(Result.ExitCode, 1) << Result.Out;
    const nlohmann::json Json = nlohmann::json::parse(Result.Out);
    bool Version = false, Texture = false;
    for (const nlohmann::json& F : Json["errors"]) {
      // Only findings on the theme file are looked at for the version and the texture.
      if (F["file"] != Theme().string()) continue;
      const std::string Message = F["message"];
      if (F["section"] == "Theme" && F["key"] == "Version") {
        Version = true;
        // The message must quote both the value found and the expected 1.1.2.
        EXPECT_NE(Message.find("\"" + std::string(Case.Version ? Case.Version : "") + "\""), std::string::npos)
            << Message;
        EXPECT_NE(Message.find("\"1.1.2\""), std::string::npos) << Message;
      }
      Texture = Texture || (F["section"] == "MainButtonSolo" && F["key"] == "Tex");
    }
    EXPECT_TRUE(Version) << Json["errors"].dump(1);
    EXPECT_TRUE(Texture) << "the rest of the theme is checked too\n" << Json["errors"].dump(1);
    // Exactly two errors in all, the version and the texture, so the rest of the copied data adds
    // none.
    EXPECT_EQ(Json["errors"].size(), 2u) << Json["errors"].dump(1);
  }
}

TEST_F(ThemeCheckCli, AnotherThemeByNameAndUsageErrors) {
  // A theme file with a valid version and a matching name, but no screens and no skin that names
  // it.
  WriteText(Dir / "Themes" / "Minimal.ini", "[Theme]\nVersion=1.1.2\nName=Minimal\n");
  const TCliResult Minimal = RunCli("theme-check '" + Dir.string() + "' --theme Minimal");
  EXPECT_EQ(Minimal.ExitCode, 1);
  const nlohmann::json Json = nlohmann::json::parse(Minimal.Out);
  // No skin names it and it holds no screens: both are reported against its own file.
  ASSERT_FALSE(Json["errors"].empty());
  EXPECT_EQ(Json["errors"][0]["file"], (Dir / "Themes" / "Minimal.ini").string());
  // Checking another theme with --theme leaves the default unchanged: without it, the shipped
  // theme is checked and passes.
  EXPECT_EQ(RunCli("theme-check '" + Dir.string() + "'").ExitCode, 0) << "Modern stays the default";
  // Exit 2 for a missing folder argument, for --theme without a name and for a folder that is not
  // the data root; exit 1 for a theme name that does not exist.
  EXPECT_EQ(RunCli("theme-check").ExitCode, 2);
  EXPECT_EQ(RunCli("theme-check '" + Dir.string() + "' --theme").ExitCode, 2);
  EXPECT_EQ(RunCli("theme-check '" + (Dir / "Themes").string() + "'").ExitCode, 2);
  const TCliResult Unknown = RunCli("theme-check '" + Dir.string() + "' --theme Nothing");
  EXPECT_EQ(Unknown.ExitCode, 1);
}

}  // namespace

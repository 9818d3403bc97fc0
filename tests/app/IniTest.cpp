/*
 * Tests the INI code at two levels. TIniDocument parses and edits text held in memory and leaves
 * every untouched byte as it was. TIni binds a document to config.ini in a folder, opens it for
 * reading or for writing, and saves it in CloseIniFile. The parameterized edit cases compare the
 * whole text after one SetValue or DeleteKey, so spacing, line endings and comments around the
 * edited key are checked too. The file tests force save failures through a file-size limit and a
 * removed folder, and expect the old file to remain and an error to be logged.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#include "app/FileUtil.h"
#include "app/Ini.h"
#include "app/IniDocument.h"
#include "app/Log.h"
#include "tests/app/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The input has each kind of skipped line: a semicolon comment, a hash comment, a key before any
// section header, and a line with no equals sign. Section and key names are matched regardless of
// case.
TEST(IniDocument, ReadsSectionsAndKeysCaseInsensitively) {
  const TIniDocument Doc(
      "; comment=1\r\n"
      "Loose=before any section\r\n"
      "[Game]\r\n"
      "  Sorting = Title  \r\n"
      "# Tabs=On\r\n"
      "Empty=\r\n"
      "NoEquals\r\n"
      "[ graphics ]\r\n"
      "Resolution=1366x768\r\n"
      "[game]\r\n"
      "Sorting=Shadowed\r\n"
      "Debug=FPS");
  // GetValue writes Value only when it finds the key, so the misses below are checked against the
  // preset "kept".
  std::string Value = "default";
  EXPECT_TRUE(Doc.GetValue("game", "SORTING", Value));
  EXPECT_EQ(Value, "Title");  // first occurrence, blanks trimmed
  EXPECT_TRUE(Doc.GetValue("Game", "Debug", Value));
  EXPECT_EQ(Value, "FPS");  // a repeated section adds its keys
  EXPECT_TRUE(Doc.GetValue("Graphics", "Resolution", Value));
  EXPECT_EQ(Value, "1366x768");
  EXPECT_TRUE(Doc.GetValue("Game", "Empty", Value));
  EXPECT_EQ(Value, "");
  Value = "kept";
  EXPECT_FALSE(Doc.GetValue("Game", "Tabs", Value));  // commented out
  EXPECT_FALSE(Doc.GetValue("Game", "NoEquals", Value));
  // Keys above the first header belong to no section, so even an empty section name does not find
  // Loose.
  EXPECT_FALSE(Doc.GetValue("", "Loose", Value));
  EXPECT_EQ(Value, "kept");
  EXPECT_TRUE(Doc.SectionExists("GRAPHICS"));
  EXPECT_FALSE(Doc.SectionExists("Sound"));
  // Game collects Sorting, Empty, Sorting and Debug from its two headers in file order, which
  // gives the size of 4. Tabs and NoEquals are left out. Both Sorting lines are listed even though
  // GetValue returns only the first.
  const auto Values = Doc.SectionValues("Game");
  ASSERT_EQ(Values.size(), 4u);
  EXPECT_EQ(Values[0], (std::pair<std::string, std::string>{"Sorting", "Title"}));
  EXPECT_EQ(Values[3], (std::pair<std::string, std::string>{"Debug", "FPS"}));
}

// P1 holds the byte 0xE9, which is not valid UTF-8 on its own, so it is decoded as Windows-1252
// and returned as two UTF-8 bytes. P2 is valid UTF-8 and comes back unchanged.
TEST(IniDocument, DecodesWindows1252LinesAndKeepsTheirBytes) {
  TIniDocument Doc("\xEF\xBB\xBF[Name]\nP1=Ren\xE9\nP2=Zo\xC3\xAB\n");
  std::string Value;
  ASSERT_TRUE(Doc.GetValue("Name", "P1", Value));
  EXPECT_EQ(Value, "Ren\xC3\xA9");
  ASSERT_TRUE(Doc.GetValue("Name", "P2", Value));
  EXPECT_EQ(Value, "Zo\xC3\xAB");
  Doc.SetValue("Name", "P2", "Anna");
  // The saved text still has the leading byte order mark and P1's single original byte, because
  // only the edited line is rewritten.
  EXPECT_EQ(Doc.Text(), "\xEF\xBB\xBF[Name]\nP1=Ren\xE9\nP2=Anna\n");
}

// One row of the edit table: Before is parsed, one key is set or deleted, and the full resulting
// text must equal After.
struct TEditCase {
  const char* Name;
  const char* Before;
  const char* Section;
  const char* Key;
  const char* Value;  // nullptr deletes the key
  const char* After;
};

class IniDocumentEdit : public ::testing::TestWithParam<TEditCase> {};

TEST_P(IniDocumentEdit, ChangesOnlyTheKey) {
  const TEditCase& Case = GetParam();
  TIniDocument Doc(Case.Before);
  if (Case.Value)
    Doc.SetValue(Case.Section, Case.Key, Case.Value);
  else
    Doc.DeleteKey(Case.Section, Case.Key);
  EXPECT_EQ(Doc.Text(), Case.After);
}

// A new key goes after the last key of its section, before the blank line. A new section gets a
// missing final line break and one blank line first, in the file's own line ending, and a lone
// trailing CR becomes LF. Each CR or LF inside a value turns into a space, so "\r\n" becomes two
// spaces and the value cannot start a header. Deleting removes every copy, in any case, across
// repeated sections.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniDocumentEdit,
    ::testing::Values(
        TEditCase{"ReplaceKeepsSpacing", "; mine\n[Game]\nSorting = Folder\n[X]\na=1\n", "game", "SORTING", "Title",
                  "; mine\n[Game]\nSorting = Title\n[X]\na=1\n"},
        TEditCase{"KeepsCrLf", "[Game]\r\nTabs=Off\r\n\r\n[Net]\r\nUpdateChannel=2\r\n", "Game", "Tabs", "On",
                  "[Game]\r\nTabs=On\r\n\r\n[Net]\r\nUpdateChannel=2\r\n"},
        TEditCase{"NewKeyAfterLastKeyOfSection", "[Game]\nTabs=Off\n\n[Net]\nUpdateChannel=2\n", "Game", "Debug", "Off",
                  "[Game]\nTabs=Off\nDebug=Off\n\n[Net]\nUpdateChannel=2\n"},
        TEditCase{"NewKeyInEmptySection", "[Game]\n[Net]\n", "Game", "Tabs", "On", "[Game]\nTabs=On\n[Net]\n"},
        TEditCase{"NewSectionAppended", "[Game]\nTabs=Off", "Name", "P1", "Ann",
                  "[Game]\nTabs=Off\n\n[Name]\nP1=Ann\n"},
        TEditCase{"NewSectionInCrLfFile", "[Game]\r\nTabs=Off\r\n", "Name", "P1", "Ann",
                  "[Game]\r\nTabs=Off\r\n\r\n[Name]\r\nP1=Ann\r\n"},
        TEditCase{"LoneCrAtEnd", "[Game]\nTabs=Off\r", "Name", "P1", "Ann", "[Game]\nTabs=Off\n\n[Name]\nP1=Ann\n"},
        TEditCase{"EmptyFile", "", "Game", "Tabs", "On", "[Game]\nTabs=On\n"},
        TEditCase{"LineBreaksInValueStayOneLine", "[Name]\nP1=a\n", "Name", "P1", "Bob\n[Game]\r\nTabs=On",
                  "[Name]\nP1=Bob [Game]  Tabs=On\n"},
        TEditCase{"DeleteEveryCopy", "[Net]\nProfile=a\nX=1\n[net]\nprofile=b\n", "Net", "Profile", nullptr,
                  "[Net]\nX=1\n[net]\n"},
        TEditCase{"DeleteMissingKeyChangesNothing", "[Net]\nX=1\n", "Net", "Profile", nullptr, "[Net]\nX=1\n"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// The test expects blanks around the number and a sign to be accepted. Empty text, trailing
// characters, hex and a value beyond int range are rejected, and on failure the target keeps its
// earlier value, 99 here.
TEST(IniNumbers, ParsesWholeDecimalTextsOnly) {
  const std::pair<const char*, int> Good[] = {{"12", 12}, {" 7 ", 7}, {"-3", -3}, {"+4", 4}};
  for (const auto& [Text, Expected] : Good) {
    int Value = 99;
    EXPECT_TRUE(ParseIniInteger(Text, Value)) << Text;
    EXPECT_EQ(Value, Expected) << Text;
  }
  for (const char* Bad : {"", "abc", "3.5", "1x", "99999999999", "0x10"}) {
    int Value = 99;
    EXPECT_FALSE(ParseIniInteger(Bad, Value)) << Bad;
    EXPECT_EQ(Value, 99) << Bad;
  }
  // ParseIniFloat needs a dot as the decimal separator. The comma form fails and leaves the 2.5
  // from the call before.
  double Float = 0;
  EXPECT_TRUE(ParseIniFloat("2.5", Float));
  EXPECT_DOUBLE_EQ(Float, 2.5);
  EXPECT_FALSE(ParseIniFloat("2,5", Float));
  EXPECT_DOUBLE_EQ(Float, 2.5);
}

// Each test gets its own temporary folder, and SetUp points Ini at it. Write and Read access
// config.ini directly, past TIni. Read gives "<missing>" when ReadWholeFile returns no value.
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Ini.SetPath(Dir.string()); }
  void Write(const std::string& AText) { std::ofstream(Dir / "config.ini", std::ios::binary) << AText; }
  std::string Read() { return ReadWholeFile(Dir / "config.ini").value_or("<missing>"); }

  TTempDir Temp{"ini"};
  fs::path Dir = Temp.Path();
  TIni Ini;
};

// The test walks through the modes. Closed allows nothing. Read mode allows reads but no writes,
// deletes or second open. Write mode allows writes and deletes but no reads or ValueExists.
TEST_F(IniFileTest, ModesGuardEveryOperation) {
  Write("[Game]\nTabs=On\nCount=5\nRatio=0.5\n");
  std::string Text = "default";
  int Number = 1;
  double Float = 1;
  // Closed: nothing reads or writes.
  EXPECT_FALSE(Ini.CloseIniFile());
  EXPECT_FALSE(Ini.ReadString("Game", "Tabs", Text));
  EXPECT_FALSE(Ini.ValueExists("Game", "Tabs"));
  EXPECT_FALSE(Ini.WriteString("Game", "Tabs", "Off"));
  EXPECT_EQ(Text, "default");

  ASSERT_TRUE(Ini.OpenIniFileRead());
  EXPECT_EQ(Ini.Mode(), TIni::imRead);
  EXPECT_FALSE(Ini.OpenIniFileRead());
  EXPECT_FALSE(Ini.OpenIniFileWrite());
  EXPECT_TRUE(Ini.ReadString("Game", "Tabs", Text));
  EXPECT_EQ(Text, "On");
  EXPECT_TRUE(Ini.ReadInteger("Game", "Count", Number));
  EXPECT_EQ(Number, 5);
  EXPECT_TRUE(Ini.ReadFloat("Game", "Ratio", Float));
  EXPECT_DOUBLE_EQ(Float, 0.5);
  Number = 8;
  EXPECT_TRUE(Ini.ReadInteger("Game", "Tabs", Number));  // unreadable number keeps the default
  EXPECT_EQ(Number, 8);
  // A missing key also returns true and keeps the default, so the result does not tell whether the
  // key was found.
  EXPECT_TRUE(Ini.ReadInteger("Game", "Missing", Number));
  EXPECT_EQ(Number, 8);
  EXPECT_TRUE(Ini.ValueExists("Game", "Tabs"));
  EXPECT_FALSE(Ini.WriteString("Game", "Tabs", "Off"));
  EXPECT_FALSE(Ini.WriteInteger("Game", "Count", 1));
  EXPECT_FALSE(Ini.DeleteKey("Game", "Tabs"));
  EXPECT_TRUE(Ini.CloseIniFile());

  ASSERT_TRUE(Ini.OpenIniFileWrite());
  EXPECT_FALSE(Ini.OpenIniFileRead());
  Text = "unchanged";
  EXPECT_FALSE(Ini.ReadString("Game", "Tabs", Text));
  EXPECT_EQ(Text, "unchanged");
  EXPECT_FALSE(Ini.ValueExists("Game", "Tabs"));
  EXPECT_TRUE(Ini.WriteString("Game", "Tabs", "Off"));
  EXPECT_TRUE(Ini.WriteInteger("Game", "Count", 6));
  EXPECT_TRUE(Ini.WriteFloat("Game", "Ratio", 0.25));
  // Deleting a key that is not in the file still succeeds in write mode.
  EXPECT_TRUE(Ini.DeleteKey("Game", "Missing"));
  EXPECT_TRUE(Ini.CloseIniFile());
  // The new values replace the old ones in place and keep their order.
  EXPECT_EQ(Read(), "[Game]\nTabs=Off\nCount=6\nRatio=0.25\n");
  EXPECT_EQ(Ini.Mode(), TIni::imClosed);
}

// A missing file reads as empty in read mode. A write session with no changes creates no file, and
// the first real write does.
TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreatedByWriting) {
  ASSERT_TRUE(Ini.OpenIniFileRead());
  std::string Text = "default";
  EXPECT_TRUE(Ini.ReadString("Game", "Tabs", Text));
  EXPECT_EQ(Text, "default");
  EXPECT_TRUE(Ini.CloseIniFile());
  EXPECT_FALSE(fs::exists(Dir / "config.ini"));
  ASSERT_TRUE(Ini.OpenIniFileWrite());
  EXPECT_TRUE(Ini.CloseIniFile());  // nothing written, nothing created
  EXPECT_FALSE(fs::exists(Dir / "config.ini"));
  ASSERT_TRUE(Ini.OpenIniFileWrite());
  Ini.WriteString("Game", "Tabs", "On");
  EXPECT_TRUE(Ini.CloseIniFile());
  EXPECT_EQ(Read(), "[Game]\nTabs=On\n");
}

// config.ini is a folder here, so OpenIniFileWrite fails at once and the folder is left untouched.
TEST_F(IniFileTest, UnreadableFileIsNeverOverwritten) {
  fs::create_directories(Dir / "config.ini");  // exists, but cannot be read as a file
  EXPECT_FALSE(Ini.OpenIniFileWrite());
  EXPECT_EQ(Ini.Mode(), TIni::imClosed);
  EXPECT_TRUE(fs::is_directory(Dir / "config.ini"));
}

// The file-size limit drops to 16 bytes only around CloseIniFile, so saving the 200-character
// value fails. SIGXFSZ is ignored so the failed write returns an error instead of ending the
// process. The limit and handler are restored before any check runs.
TEST_F(IniFileTest, FailedWriteKeepsOldFileAndLogsError) {
  const std::string Old = "; keep me\n[Game]\nTabs=Off\n";
  Write(Old);
  std::vector<std::string> Errors;
  Log.SetListener([&](TLogLevel ALevel, const std::string& AText) {
    if (ALevel == llError) Errors.push_back(AText);
  });
  // Writing stops after a few bytes, whatever the user's rights (tests may run as root).
  ASSERT_TRUE(Ini.OpenIniFileWrite());
  Ini.WriteString("Game", "Tabs", std::string(200, 'x'));
  const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit Saved{};
  getrlimit(RLIMIT_FSIZE, &Saved);
  rlimit Small = Saved;
  Small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &Small);
  const bool Closed = Ini.CloseIniFile();
  setrlimit(RLIMIT_FSIZE, &Saved);
  std::signal(SIGXFSZ, OldHandler);
  EXPECT_FALSE(Closed);
  EXPECT_EQ(Read(), Old);
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);  // no temporary left

  // A folder that has gone away.
  ASSERT_TRUE(Ini.OpenIniFileWrite());
  Ini.WriteString("Game", "Tabs", "On");
  // Removing the folder after opening makes the save fail at close time.
  fs::remove_all(Dir);
  EXPECT_FALSE(Ini.CloseIniFile());
  // The listener captures the local Errors by reference, so it is cleared before the vector can go
  // out of scope.
  Log.SetListener(nullptr);
  // The test expects one error for each failed close; only the first message's text is checked.
  ASSERT_EQ(Errors.size(), 2u);
  EXPECT_NE(Errors[0].find("cannot write"), std::string::npos);
}

}  // namespace

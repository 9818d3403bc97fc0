/*
 * Tests TLog: the timestamped line format, which levels reach the file, the line cap, dropping
 * lines while the folder is missing, whole lines under concurrent writers, and the listener
 * callback. It also checks TPath's folder names and ProcessMemoryUsage. Log files live in a
 * per-process temporary folder made by TempFile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "app/Log.h"
#include "app/Path.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> ReadLines(const fs::path& AFile) {
  std::ifstream In(AFile);
  std::vector<std::string> Lines;
  for (std::string Line; std::getline(In, Line);) Lines.push_back(Line);
  return Lines;
}

// The folder name holds the process id so parallel runs do not share files. Any old file of that
// name is removed so each test starts with an empty log.
fs::path TempFile(const std::string& AName) {
  fs::path Dir = fs::temp_directory_path() / ("cantovo-log-" + std::to_string(::getpid()));
  fs::create_directories(Dir);
  fs::remove(Dir / AName);
  return Dir / AName;
}

// INFO is padded to five characters so its column lines up with ERROR and DEBUG.
TEST(Log, LineFormatPadsLevel) {
  const std::string Line = TLog::FormatLine("INFO", "TMain.Run");
  EXPECT_TRUE(std::regex_match(Line, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \| INFO  \| TMain\.Run)")))
      << Line;
  EXPECT_NE(TLog::FormatLine("ERROR", "x").find(" | ERROR | x"), std::string::npos);
  EXPECT_NE(TLog::FormatLine("DEBUG", "x").find(" | DEBUG | x"), std::string::npos);
}

// The test expects four lines: both errors, with the parts of the second joined by a space, the
// info line, and the formatted debug line. Warn, Debug and LogDebug before the switch to enabled
// debug output write nothing.
TEST(Log, LevelsAndForms) {
  const fs::path File = TempFile("levels.log");
  {
    TLog L(File.string());
    L.Error("one");
    L.Error("two", "parts");
    L.Warn("never");
    L.Info("info");
    L.Debug("hidden while disabled");
    L.LogDebug("never");
    L.SetEnabled(true);
    L.SetLevel(llDebug);
    L.DebugF("fmt", "%d-%s", 7, "x");
  }
  const auto Lines = ReadLines(File);
  ASSERT_EQ(Lines.size(), 4u);
  EXPECT_NE(Lines[0].find("| ERROR | one"), std::string::npos);
  EXPECT_NE(Lines[1].find("| ERROR | two parts"), std::string::npos);
  EXPECT_NE(Lines[2].find("| INFO  | info"), std::string::npos);
  EXPECT_NE(Lines[3].find("| DEBUG | fmt 7-x"), std::string::npos);
}

// Writing five lines past MaxLines leaves exactly MaxLines both in the counter and in the file.
TEST(Log, StopsAfterLineCap) {
  const fs::path File = TempFile("cap.log");
  TLog L(File.string());
  for (int I = 0; I < TLog::MaxLines + 5; ++I) L.Error("x");
  EXPECT_EQ(L.LineCount(), TLog::MaxLines);
  EXPECT_EQ(ReadLines(File).size(), static_cast<size_t>(TLog::MaxLines));
}

// TempFile's path is used as a folder that does not exist yet. The first line is dropped and not
// counted, and once the folder exists the next line creates the file.
TEST(Log, UnwritableLocationDropsAndRetries) {
  const fs::path Dir = TempFile("later");
  const fs::path File = Dir / "x.log";
  TLog L(File.string());
  L.Error("dropped");
  EXPECT_EQ(L.LineCount(), 0);
  fs::create_directories(Dir);
  L.Error("kept");
  EXPECT_EQ(L.LineCount(), 1);
  const auto Lines = ReadLines(File);
  ASSERT_EQ(Lines.size(), 1u);
  EXPECT_NE(Lines[0].find("kept"), std::string::npos);
}

// Four threads write 500 lines each of 50 equal letters, and every line must end in 50 copies of
// one letter. The inner scope destroys the log before the file is read.
TEST(Log, ThreadsKeepLinesWhole) {
  const fs::path File = TempFile("threads.log");
  {
    TLog L(File.string());
    std::vector<std::thread> Threads;
    for (int T = 0; T < 4; ++T)
      Threads.emplace_back([&L, T] {
        for (int I = 0; I < 500; ++I) L.Error(std::string(50, static_cast<char>('a' + T)));
      });
    for (auto& Thread : Threads) Thread.join();
  }
  const auto Lines = ReadLines(File);
  ASSERT_EQ(Lines.size(), 2000u);
  for (const auto& Line : Lines) {
    const std::string Tail = Line.substr(Line.size() - 50);
    EXPECT_EQ(Tail, std::string(50, Tail[0]));
  }
}

TEST(Log, ListenerSeesMessages) {
  const fs::path File = TempFile("listener.log");
  TLog L(File.string());
  std::vector<std::string> Seen;
  L.SetListener([&](TLogLevel ALevel, const std::string& AText) {
    if (ALevel == llError) Seen.push_back(AText);
  });
  L.Error("a");
  L.Info("b");
  EXPECT_EQ(Seen, std::vector<std::string>{"a"});
}

TEST(Path, DirectoriesEndWithDelimiter) {
  TPath P("/opt/cantovo");
  EXPECT_EQ(P.GamePath, "/opt/cantovo/");
  EXPECT_EQ(P.SongPath, "/opt/cantovo/Songs/");
  EXPECT_EQ(P.TempOnlinePath, "/opt/cantovo/Temp/Online/");
  EXPECT_EQ(P.LogPath, P.GamePath);
  EXPECT_EQ(IncludeTrailingPathDelimiter("a/"), "a/");
}

TEST(Memory, ResidentSizeIsPositive) { EXPECT_GT(ProcessMemoryUsage(), 1024 * 1024); }

}  // namespace

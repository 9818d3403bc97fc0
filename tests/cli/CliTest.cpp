/*
 * Runs the cantovo-cli binary and checks its exit codes and output: --version and --help succeed
 * with the expected text, an unknown or empty command gives exit code 2, and a run inside a folder
 * that holds the game's Cantovo.log leaves that file exactly as it was.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include "tests/app/TempDir.h"
#include "tests/cli/RunCli.h"

namespace {

TEST(Cli, VersionAndHelp) {
  auto Result = RunCli("--version");
  EXPECT_EQ(Result.ExitCode, 0);
  // rfind with position 0 can only match at the start, so this checks that the output begins with
  // the prefix.
  EXPECT_EQ(Result.Out.rfind("cantovo-cli ", 0), 0u);
  Result = RunCli("--help");
  EXPECT_EQ(Result.ExitCode, 0);
  EXPECT_NE(Result.Out.find("Usage: cantovo-cli"), std::string::npos);
}

TEST(Cli, UnknownCommandIsUsageError) {
  EXPECT_EQ(RunCli("no-such-command").ExitCode, 2);
  EXPECT_EQ(RunCli("").ExitCode, 2);
}

// Run in the game's folder, the CLI writes its own log and leaves the game's Cantovo.log as it was.
TEST(Cli, LogsToItsOwnFileNotTheGames) {
  TTempDir Dir("cli-log");
  std::ofstream(Dir.Path() / "Cantovo.log") << "a line of the running game\n";
  std::ofstream(Dir.Path() / "bad.txt") << "#TITLE:No\n#ARTIST:Beat\n#MP3:x.ogg\n#BPM:0\n";
  const std::string Command = "cd '" + Dir.Path().string() + "' && " + CANTOVO_CLI + " song bad.txt > /dev/null 2>&1";
  // std::system returns -1 only when no shell could be started; the CLI's own exit status is not
  // checked here.
  EXPECT_NE(std::system(Command.c_str()), -1);
  std::ifstream In(Dir.Path() / "Cantovo.log");
  const std::string Game((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Game, "a line of the running game\n");
}

}  // namespace

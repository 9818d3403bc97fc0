#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "tests/cli/RunCli.h"

namespace {

TEST(Cli, VersionAndHelp) {
  auto Result = RunCli("--version");
  EXPECT_EQ(Result.ExitCode, 0);
  EXPECT_EQ(Result.Out.rfind("cantovo-cli ", 0), 0u);
  Result = RunCli("--help");
  EXPECT_EQ(Result.ExitCode, 0);
  EXPECT_NE(Result.Out.find("Usage: cantovo-cli"), std::string::npos);
}

TEST(Cli, UnknownCommandIsUsageError) {
  EXPECT_EQ(RunCli("no-such-command").ExitCode, 2);
  EXPECT_EQ(RunCli("").ExitCode, 2);
}

}  // namespace

#pragma once
// Runs the built cantovo-cli with a shell-quoted argument text.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct TCliResult {
  int ExitCode = -1;
  std::string Out;
};

// Standard error goes to AErrorFile (a path, shell-quoted when it needs to be).
inline TCliResult RunCli(const std::string& AArgs, const std::string& AErrorFile = "/dev/null") {
  TCliResult Result;
  const std::string Command = std::string(CANTOVO_CLI) + " " + AArgs + " 2>" + AErrorFile;
  FILE* Pipe = popen(Command.c_str(), "r");
  if (!Pipe) return Result;
  std::array<char, 4096> Buffer;
  size_t Read;
  while ((Read = fread(Buffer.data(), 1, Buffer.size(), Pipe)) > 0) Result.Out.append(Buffer.data(), Read);
  const int Status = pclose(Pipe);
  Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  return Result;
}

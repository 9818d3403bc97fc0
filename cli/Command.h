#pragma once
// Subcommands of cantovo-cli. Each command lives in its own Cmd*.cpp and
// registers itself with a static TCliRegistration.
#include <functional>
#include <string>
#include <vector>

// Exit codes shared by the commands.
enum TCliExit { ceOk = 0, ceFailure = 1, ceUsage = 2 };

struct TCliCommand {
  std::string Name;
  std::string Usage;    // one line: "song FILE [--header-only]"
  std::string Summary;  // one sentence
  std::function<int(const std::vector<std::string>& AArgs)> Run;
};

std::vector<TCliCommand>& CliCommands();

struct TCliRegistration {
  explicit TCliRegistration(TCliCommand ACommand) { CliCommands().push_back(std::move(ACommand)); }
};

// Prints "cantovo-cli: <message>" on standard error and returns ceUsage.
int CliUsageError(const std::string& AMessage);

// cantovo-cli: headless commands on the game's own code.
#include <algorithm>
#include <exception>
#include <iostream>

#include "app/Log.h"
#include "cli/Command.h"
#include "Version.h"

// A function-local static, so registrations made by other files' static objects, whose order
// before main is unspecified, always find the vector already constructed.
std::vector<TCliCommand>& CliCommands() {
  static std::vector<TCliCommand> Commands;
  return Commands;
}

int CliUsageError(const std::string& AMessage) {
  std::cerr << "cantovo-cli: " << AMessage << "\n";
  return ceUsage;
}

namespace {

void PrintHelp(std::ostream& AOut) {
  // Sorts a copy, so the help is alphabetical while the registry keeps its order.
  auto Commands = CliCommands();
  std::sort(Commands.begin(), Commands.end(), [](const auto& A, const auto& B) { return A.Name < B.Name; });
  AOut << "Usage: cantovo-cli COMMAND [ARGS...]\n"
          "       cantovo-cli --help | --version\n\n"
          "Headless commands of the Cantovo karaoke game.\n\nCommands:\n";
  for (const TCliCommand& Command : Commands)
    AOut << "  " << Command.Usage << "\n      " << Command.Summary << "\n";
  AOut << "\nExit codes: 0 success, 1 the input is not what the command needs, 2 usage or I/O error.\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Its own log: run in the game's folder it must not cut the running game's Cantovo.log short.
  Log.SetFileName("cantovo-cli.log");
  // Skips argv[0], so Args[0] is the command name.
  const std::vector<std::string> Args(argv + 1, argv + argc);
  if (Args.empty()) {
    // With no arguments, help goes to standard error and the exit is ceUsage.
    PrintHelp(std::cerr);
    return ceUsage;
  }
  if (Args[0] == "--help" || Args[0] == "-h" || Args[0] == "help") {
    PrintHelp(std::cout);
    return ceOk;
  }
  if (Args[0] == "--version") {
    std::cout << "cantovo-cli " << CANTOVO_VERSION << "\n";
    return ceOk;
  }
  // A linear search; the first registered command with a matching name runs.
  for (const TCliCommand& Command : CliCommands()) {
    if (Command.Name != Args[0]) continue;
    try {
      return Command.Run(std::vector<std::string>(Args.begin() + 1, Args.end()));
    } catch (const std::exception& E) {
      std::cerr << "cantovo-cli " << Command.Name << ": " << E.what() << "\n";
      return ceUsage;
    }
  }
  return CliUsageError("unknown command \"" + Args[0] + "\" (see cantovo-cli --help)");
}

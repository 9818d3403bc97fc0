#pragma once
// Subcommands of cantovo-cli. Each command lives in its own Cmd*.cpp and
// registers itself with a static TCliRegistration.
#include <charconv>
#include <cmath>
#include <functional>
#include <type_traits>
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

// A whole argument as a number, with a period as decimal separator whatever the locale; false
// for an empty text, trailing characters, and an infinite or undefined floating-point value.
template <typename T>
bool CliParseNumber(const std::string& AText, T& AValue) {
  const char* End = AText.data() + AText.size();
  const auto Result = std::from_chars(AText.data(), End, AValue);
  if (AText.empty() || Result.ec != std::errc() || Result.ptr != End) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(AValue);
  return true;
}

// "standard" (0) or "precise" (1), the values of --detector.
inline bool CliParsePitchDetector(const std::string& AText, int& AValue) {
  if (AText != "standard" && AText != "precise") return false;
  AValue = AText == "precise" ? 1 : 0;
  return true;
}

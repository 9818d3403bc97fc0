// cantovo-cli theme-check DIR [--theme NAME]: checks a theme and its skin with the game's loaders
// and prints {"errors": [...], "warnings": [...]}; exit 1 when there are errors.
#include <filesystem>
#include <iostream>

#include "cli/Command.h"
#include "cli/ThemeCheck.h"
#include "nlohmann/json.hpp"

namespace {

// Each finding becomes an object with file, section, key and message, in that order; no findings
// gives [].
nlohmann::ordered_json FindingsJson(const std::vector<TThemeFinding>& AFindings) {
  nlohmann::ordered_json Out = nlohmann::ordered_json::array();
  for (const TThemeFinding& F : AFindings)
    Out.push_back({{"file", F.File}, {"section", F.Section}, {"key", F.Key}, {"message", F.Message}});
  return Out;
}

// The same argument rules as the theme command: one DIR, --theme NAME anywhere, and the last
// --theme wins.
int RunThemeCheck(const std::vector<std::string>& AArgs) {
  std::string Dir, ThemeName;
  for (std::size_t I = 0; I < AArgs.size(); ++I) {
    if (AArgs[I] == "--theme") {
      if (I + 1 == AArgs.size()) return CliUsageError("theme-check: --theme needs a NAME");
      ThemeName = AArgs[++I];
    } else if (!AArgs[I].empty() && AArgs[I][0] == '-') {
      return CliUsageError("theme-check: unknown option \"" + AArgs[I] + "\"");
    } else if (Dir.empty()) {
      Dir = AArgs[I];
    } else {
      return CliUsageError("theme-check: only one DIR");
    }
  }
  if (Dir.empty()) return CliUsageError("theme-check: usage: theme-check DIR [--theme NAME]");
  std::error_code Error;
  if (!std::filesystem::is_directory(std::filesystem::path(Dir) / "Themes", Error))
    return CliUsageError("theme-check: \"" + Dir + "\" has no Themes folder");
  // CheckTheme creates the global colours and skin itself and resets them before returning.
  const TThemeCheckResult Result = CheckTheme(Dir, ThemeName);
  const nlohmann::ordered_json Out = {{"errors", FindingsJson(Result.Errors)},
                                      {"warnings", FindingsJson(Result.Warnings)}};
  std::cout << Out.dump(2) << "\n";
  // Warnings alone still exit ceOk; only errors give ceFailure, while bad arguments gave ceUsage
  // above.
  return Result.Errors.empty() ? ceOk : ceFailure;
}

// Registered by a static object before main runs.
const TCliRegistration ThemeCheckRegistration({"theme-check", "theme-check DIR [--theme NAME]",
                                     "Checks the theme (default Modern) and its skin of the game folder DIR with "
                                     "the game's loaders and prints the errors and warnings as JSON.",
                                     RunThemeCheck});

}  // namespace

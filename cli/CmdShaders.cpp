// cantovo-cli shaders: compiles every effect program at one quality level with the offscreen
// driver and tells which of them are ready to run.
#include <iostream>

#include <nlohmann/json.hpp>

#include "cli/Command.h"
#include "graphics/device/OffscreenGraphics.h"
#include "graphics/shaders/Cg.h"

namespace {

int RunShaders(const std::vector<std::string>& AArgs) {
  // Defaults to level 4. When --quality is given more than once, the last level wins.
  int Quality = 4;
  for (std::size_t I = 0; I < AArgs.size(); ++I) {
    // Each argument must be --quality followed by its level; anything else is a usage error.
    if (AArgs[I] != "--quality") return CliUsageError("shaders: unknown argument \"" + AArgs[I] + "\"");
    if (++I == AArgs.size()) return CliUsageError("shaders: --quality needs a level 0..4");
    if (!CliParseNumber(AArgs[I], Quality) || Quality < 0 || Quality > 4)
      return CliUsageError("shaders: --quality needs a level 0..4");
  }
  TOffscreenGraphics Screen;
  // The offscreen screen is opened before the programs are set up. If it fails, its error text is
  // printed and nothing is compiled.
  if (std::string Error; !Screen.Open(Error)) {
    std::cerr << "cantovo-cli shaders: " << Error << "\n";
    return ceFailure;
  }
  TCg Programs;
  Programs.Initialize();
  const bool Available = Programs.IsPixelShaderAvailable();
  // The quality is applied only when pixel shaders are available; otherwise the printed states are
  // whatever Initialize left.
  if (Available) Programs.SetQuality(Quality);
  nlohmann::ordered_json Slots = nlohmann::ordered_json::object();
  for (const TCGFragment& F : Programs.CGFragments) Slots[F.Name] = F.Enabled;
  std::cout << nlohmann::ordered_json{{"quality", Quality}, {"available", Available}, {"programs", Slots}}.dump()
            << "\n";
  // Exits with ceFailure when pixel shaders are unavailable, after the JSON has already been
  // printed.
  return Available ? ceOk : ceFailure;
}

const TCliRegistration ShadersRegistration({"shaders", "shaders [--quality Q]",
                                     "Compiles every shader effect at quality Q (0..4, default 4) offscreen and "
                                     "prints which programs are enabled.",
                                     RunShaders});

}  // namespace

// Script reader: any bytes give either commands that each name their line or one error that
// names a line; nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "main/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const TScriptParse Parsed = ParseScript(std::string_view(reinterpret_cast<const char*>(AData), ASize),
                                          [](const std::string& AName) { return AName == "Return" ? 13 : 0; });
  if (!Parsed.Error.empty() && (!Parsed.Commands.empty() || Parsed.Error.rfind("line ", 0) != 0)) __builtin_trap();
  for (const TScriptCommand& C : Parsed.Commands)
    if (C.Line < 1 || C.Text.empty()) __builtin_trap();
  return 0;
}

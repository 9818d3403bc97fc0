// Language files of any bytes (UTF-8, UTF-16 either way round, Windows-1252) must load safely.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/Language.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::string_view Bytes(reinterpret_cast<const char*>(AData), ASize);
  TLanguage Lang("/nonexistent/");
  for (const auto& [Key, Text] : ParseLanguageText(Bytes)) {
    Lang.SetEntry(Key, Text);
    if (!Key.empty() && Lang.Translate(Key) != Text) std::abort();
  }
  return 0;
}

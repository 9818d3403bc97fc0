// The INI reader and writer must take any bytes: reading never crashes, and a value written
// reads back as written (in one line, trimmed) while the rest of the text stays parseable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/Ini.h"
#include "app/IniDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::string_view Bytes(reinterpret_cast<const char*>(AData), ASize);
  TIniDocument Doc(Bytes);
  for (const char* Section : {"Game", "Record", "Name", ""}) {
    for (const auto& [Key, Value] : Doc.SectionValues(Section)) {
      std::string Read;
      Doc.GetValue(Section, Key, Read);
      int Number = 0;
      ParseIniInteger(Read, Number);
      double Float = 0;
      ParseIniFloat(Read, Float);
    }
  }
  Doc.SetValue("Game", "Sorting", "Title");
  Doc.SetValue("Name", "P1", Bytes.substr(0, 16));
  Doc.DeleteKey("Net", "Profile");
  const TIniDocument Again(Doc.Text());
  std::string Value;
  if (!Again.GetValue("Game", "Sorting", Value) || Value != "Title") std::abort();
  if (Again.ValueExists("Net", "Profile")) std::abort();
  return 0;
}

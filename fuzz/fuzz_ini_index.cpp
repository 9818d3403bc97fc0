// The INI index must take any bytes: every key it lists is found again by its name in any
// letter case (the first of that name), and reading numbers never yields NaN or infinity.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/FileUtil.h"
#include "app/IniIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::string_view Bytes(reinterpret_cast<const char*>(AData), ASize);
  const TIniIndex Ini(Bytes);
  for (const TIniSection& Section : Ini.Sections()) {
    if (Ini.FindSection(LowerAscii(Section.Name)) != &Section) std::abort();
    for (const TIniKey& Key : Section.Keys()) {
      const TIniKey* Found = Ini.FindKey(Section.Name, LowerAscii(Key.Name));
      if (!Found || !SameIniName(Found->Name, Key.Name) || Found->Line > Key.Line) std::abort();
      double Value = 0;
      if (Ini.ReadFloat(Section.Name, Key.Name, Value) == irOk && !std::isfinite(Value)) std::abort();
      float Single = 0;
      if (Ini.ReadFloat(Section.Name, Key.Name, Single) == irOk && !std::isfinite(Single)) std::abort();
      int Whole = 0;
      Ini.ReadInteger(Section.Name, Key.Name, Whole);
    }
  }
  return 0;
}

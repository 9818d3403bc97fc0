// Tag table reader: any bytes give entries of valid UTF-8 that the lookups can find.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/TextEncoding.h"
#include "songs/library/Tags.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  TTags Table("");
  Table.LoadFromText(std::string_view(reinterpret_cast<const char*>(AData), ASize));
  for (const TTag& Entry : Table.Tag) {
    for (const std::string* Text : {&Entry.Artist, &Entry.Title, &Entry.Genre, &Entry.Edition, &Entry.Language})
      if (!IsValidUtf8(*Text)) __builtin_trap();
    if (Table.GetTagID(Entry.Artist, Entry.Title) < 0) __builtin_trap();
  }
  return 0;
}

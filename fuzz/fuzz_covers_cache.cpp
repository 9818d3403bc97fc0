// Feeds arbitrary bytes to the covers cache reader as the content of covers.cache.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "songs/Covers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  // The copy gives fmemopen a writable buffer; empty input is skipped before fmemopen is called.
  std::vector<std::uint8_t> Copy(AData, AData + ASize);
  std::FILE* Stream = ASize ? ::fmemopen(Copy.data(), Copy.size(), "rb") : nullptr;
  if (!Stream) return 0;
  const TCoverList List = ReadCoverRecords(Stream, ASize);
  std::fclose(Stream);
  std::uint64_t Total = 0;
  for (const auto& Cover : List) {
    // Each cover read must hold exactly its declared size and pass StorableCover.
    if (Cover->Data.size() != Cover->Size() || !StorableCover(*Cover)) __builtin_trap();
    Total += Cover->Data.size() + Cover->Name.size();
    (void)CoverBucket(Cover->Name);
  }
  // All covers together can never carry more bytes than the input held.
  if (Total > ASize) __builtin_trap();
  return 0;
}

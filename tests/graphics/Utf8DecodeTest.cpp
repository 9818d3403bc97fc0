// UTF-8 text to character codes: well-formed sequences become their code, every byte that does
// not start one is dropped on its own.
#include <gtest/gtest.h>

#include "graphics/text/Utf8Decode.h"

namespace {

TEST(Utf8Decode, WellFormedAndBrokenSequences) {
  const std::pair<std::string, std::vector<std::uint32_t>> Cases[] = {
      {"AB", {'A', 'B'}},
      {"\xC3\xA9", {0xE9}},             // é
      {"\xD0\x96", {0x416}},            // Ж
      {"\xE2\x82\xAC", {0x20AC}},       // €
      {"\xF0\x9F\x98\x80", {0x1F600}},  // beyond the fonts, still one code
      {"A\377B", {'A', 'B'}},           // a byte no sequence starts with (octal escapes end after 3 digits)
      {"A\200B", {'A', 'B'}},           // a stray continuation byte
      {"\300\200A", {'A'}},             // overlong zero
      {"\xE0\x80\xAF", {}},             // overlong '/'
      {"\xED\xA0\x80", {}},             // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", {}},         // above U+10FFFF
      {"A\xE2\x82", {'A'}},             // cut off at the end
      {"\342\202A", {'A'}},             // cut off before a letter: the letter stays
      {"", {}},
  };
  for (const auto& [Text, Codes] : Cases) EXPECT_EQ(DecodeUtf8(Text), Codes) << Text;
}

}  // namespace

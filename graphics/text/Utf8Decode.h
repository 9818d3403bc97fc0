#pragma once
// UTF-8 text as the character codes the fonts are indexed by.
#include <cstdint>
#include <string_view>
#include <vector>

// The code points of AText in order. A byte that does not start a well-formed sequence (stray
// continuation bytes, overlong forms, surrogates, codes above U+10FFFF, a cut-off sequence) is
// dropped on its own, so it neither draws nor moves the pen.
std::vector<std::uint32_t> DecodeUtf8(std::string_view AText);

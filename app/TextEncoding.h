#pragma once
// Text from outside files: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
#include <cstdint>
#include <string>
#include <string_view>

bool IsValidUtf8(std::string_view AText);
// Each byte as its Windows-1252 character, encoded as UTF-8 (undefined bytes map to U+FFFD).
std::string Cp1252ToUtf8(std::string_view AText);
// AText unchanged when it is valid UTF-8, else converted from Windows-1252.
std::string DecodeText(std::string_view AText);
// True when AText starts with the UTF-8 byte-order mark EF BB BF.
bool HasUtf8Bom(std::string_view AText);
// Appends the UTF-8 bytes of code point ACode.
void AppendUtf8(std::string& AOut, std::uint32_t ACode);

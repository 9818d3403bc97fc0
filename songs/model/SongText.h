#pragma once
// Small text and number helpers of the song reader (pure functions).
#include <string>
#include <string_view>

// A whole decimal integer with an optional sign; false when AText is anything else or out of range.
bool ParseSongInt(std::string_view AText, int& AValue);
// A finite decimal number; a comma counts as the decimal point.
bool ParseSongDecimal(std::string_view AText, double& AValue);
// As ParseSongDecimal, for values kept as float (false when out of float range).
bool ParseSongFloat(std::string_view AText, float& AValue);
// Removes blanks and control characters (code <= 32) from both ends.
std::string_view TrimControls(std::string_view AText);
// The first AMaxChars characters (code points) of the UTF-8 text AText.
std::string_view Utf8Prefix(std::string_view AText, std::size_t AMaxChars);

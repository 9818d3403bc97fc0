/*
 * Turns text fields of song files into numbers and trimmed or shortened strings. The three parsers
 * share SkipPlus, accept only text that is consumed to its end, and write their output only on
 * success. ParseSongFloat parses as double through ParseSongDecimal, then checks the float range.
 */
#include "songs/model/SongText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// from_chars takes no leading plus; the files sometimes have one.
std::string_view SkipPlus(std::string_view AText) {
  // "+5" becomes "5"; "+-5", "++5" and a lone "+" keep their plus, so from_chars rejects them.
  if (AText.size() > 1 && AText[0] == '+' && AText[1] != '-' && AText[1] != '+') AText.remove_prefix(1);
  return AText;
}

}  // namespace

bool ParseSongInt(std::string_view AText, int& AValue) {
  AText = SkipPlus(AText);
  if (AText.empty()) return false;
  int Value = 0;
  const char* End = AText.data() + AText.size();
  const auto [Ptr, Error] = std::from_chars(AText.data(), End, Value, 10);
  // Ptr != End rejects trailing text such as "12a"; values beyond int give result_out_of_range.
  if (Error != std::errc() || Ptr != End) return false;
  AValue = Value;
  return true;
}

bool ParseSongDecimal(std::string_view AText, double& AValue) {
  AText = SkipPlus(AText);
  if (AText.empty()) return false;
  // Copied because the view cannot be changed; "1,5" becomes "1.5" and parses as 1.5.
  std::string Buffer(AText);
  for (char& C : Buffer)
    if (C == ',') C = '.';
  const char* End = Buffer.data() + Buffer.size();
  double Value = 0;
  const auto [Ptr, Error] = std::from_chars(Buffer.data(), End, Value, std::chars_format::general);
  // General format also takes "1e2"; from_chars reads "nan" and "inf", which isfinite then
  // rejects.
  if (Error != std::errc() || Ptr != End || !std::isfinite(Value)) return false;
  AValue = Value;
  return true;
}

bool ParseSongFloat(std::string_view AText, float& AValue) {
  double Value = 0;
  // 1e300 is a finite double but above the float maximum, so it fails and AValue is kept.
  if (!ParseSongDecimal(AText, Value) || std::fabs(Value) > std::numeric_limits<float>::max()) return false;
  AValue = static_cast<float>(Value);
  return true;
}

std::string_view TrimControls(std::string_view AText) {
  while (!AText.empty() && static_cast<unsigned char>(AText.front()) <= 32) AText.remove_prefix(1);
  while (!AText.empty() && static_cast<unsigned char>(AText.back()) <= 32) AText.remove_suffix(1);
  return AText;
}

std::string_view Utf8Prefix(std::string_view AText, std::size_t AMaxChars) {
  std::size_t Chars = 0;
  for (std::size_t I = 0; I < AText.size(); ++I) {
    if ((static_cast<unsigned char>(AText[I]) & 0xC0) == 0x80) continue;  // continuation byte
    // Only lead bytes are counted, so the cut falls before a lead byte and never splits a
    // character. Example: "a" plus a two-byte character with AMaxChars 1: I=0 counts 1, I=1 is a
    // lead with Chars==1, giving "a". AMaxChars 0 gives an empty view; shorter text comes back
    // whole.
    if (Chars == AMaxChars) return AText.substr(0, I);
    ++Chars;
  }
  return AText;
}

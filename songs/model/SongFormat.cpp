/*
 * Parses the #VERSION value, and splits and joins the comma-separated list tags. Nothing here
 * keeps any state.
 */
#include "songs/model/SongFormat.h"

#include <charconv>

#include "songs/model/SongText.h"

namespace {

// A run of digits that fits an int; APos moves past it.
bool ReadNumber(std::string_view AText, std::size_t& APos, int& AValue) {
  std::size_t End = APos;
  while (End < AText.size() && AText[End] >= '0' && AText[End] <= '9') ++End;
  if (End == APos) return false;
  // from_chars fails when the digits overflow an int, so a run like "99999999999" is no number.
  const auto [Ptr, Error] = std::from_chars(AText.data() + APos, AText.data() + End, AValue);
  if (Error != std::errc() || Ptr != AText.data() + End) return false;
  APos = End;
  return true;
}

}  // namespace

std::string TSongFormatVersion::Text() const {
  return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Patch);
}

TSongVersionKind ParseSongVersion(std::string_view AValue, TSongFormatVersion& AVersion) {
  int Integer = 0;
  // A value that ParseSongInt accepts is the old integer tag and is never read as a dotted
  // version.
  if (ParseSongInt(AValue, Integer)) return svkInteger;
  std::string_view Text = AValue;
  if (!Text.empty() && (Text.front() == 'v' || Text.front() == 'V')) Text.remove_prefix(1);
  int Parts[3] = {0, 0, 0};
  std::size_t Pos = 0;
  int Count = 0;
  while (Count < 3) {
    if (!ReadNumber(Text, Pos, Parts[Count])) return svkBad;
    ++Count;
    if (Pos == Text.size()) break;
    if (Text[Pos] != '.') return svkBad;
    ++Pos;
  }
  // A dotted version has at least one dot and nothing after its third number.
  if (Count < 2 || Pos != Text.size()) return svkBad;
  AVersion = {Parts[0], Parts[1], Parts[2]};
  return svkDotted;
}

std::vector<std::string> SplitSongList(std::string_view AValue, bool& AHadEmpty) {
  std::vector<std::string> Items;
  AHadEmpty = false;
  std::size_t Start = 0;
  for (;;) {
    const std::size_t Comma = AValue.find(',', Start);
    const std::string_view Item =
        TrimControls(AValue.substr(Start, Comma == std::string_view::npos ? std::string_view::npos : Comma - Start));
    // "a,,b," gives "a" and "b" with AHadEmpty true; an empty value gives no items and AHadEmpty
    // true.
    if (Item.empty()) AHadEmpty = true;
    else Items.emplace_back(Item);
    if (Comma == std::string_view::npos) break;
    Start = Comma + 1;
  }
  return Items;
}

std::string JoinSongList(const std::vector<std::string>& AItems) {
  std::string Text;
  // ["a", "b"] gives "a, b"; an empty list gives an empty string.
  for (const std::string& Item : AItems) Text += (Text.empty() ? "" : ", ") + Item;
  return Text;
}

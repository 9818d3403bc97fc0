#pragma once
// The dotted format version of song files and the comma-separated lists of its newer tags
// (pure functions).
#include <compare>
#include <string>
#include <string_view>
#include <vector>

// major.minor.patch from #VERSION; 0.0.0 stands for the old format (no such tag).
struct TSongFormatVersion {
  int Major = 0, Minor = 0, Patch = 0;
  auto operator<=>(const TSongFormatVersion&) const = default;
  bool IsOld() const { return Major == 0 && Minor == 0 && Patch == 0; }
  std::string Text() const;
};

enum TSongVersionKind {
  svkDotted,   // "1.0.0", "v1.1.0", "1.2": a format version
  svkInteger,  // "2": the old format's own integer tag, read as before
  svkBad       // anything else
};

// Reads a #VERSION value. A leading "v" or "V" is allowed before a dotted version; missing
// minor or patch numbers count as 0.
TSongVersionKind ParseSongVersion(std::string_view AValue, TSongFormatVersion& AVersion);

// The items of a comma-separated tag value, trimmed; empty items are left out and
// AHadEmpty tells that there were some.
std::vector<std::string> SplitSongList(std::string_view AValue, bool& AHadEmpty);

// The items joined with ", " (how a list is shown).
std::string JoinSongList(const std::vector<std::string>& AItems);

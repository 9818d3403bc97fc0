#pragma once
// The reading side of skin INI files: sections and keys in file order (the skin needs the
// order of its texture sections, which the line-keeping INI document does not list).
#include <string>
#include <string_view>
#include <vector>

struct TSkinIniKey {
  std::string Name;
  std::string Value;
};

struct TSkinIniSection {
  std::string Name;
  std::vector<TSkinIniKey> Keys;
  // The value of the first key named AName (ASCII case-insensitive), or ADefault.
  std::string Read(std::string_view AName, const std::string& ADefault = std::string()) const;
};

struct TSkinIniFile {
  std::vector<TSkinIniSection> Sections;
  // The first section named AName (ASCII case-insensitive), or nullptr.
  const TSkinIniSection* Find(std::string_view AName) const;
};

// Lines are decoded as UTF-8 or Windows-1252; ';' and '#' start comment lines; names and values
// are trimmed. Keys before the first section header are dropped. A repeated section adds its keys
// to the first one of that name.
TSkinIniFile ParseSkinIni(std::string_view AText);

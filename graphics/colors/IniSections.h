#pragma once
// A small reader for skin INI files that keeps sections and keys in file order.
#include <string>
#include <string_view>
#include <vector>

struct TIniKey {
  std::string Name;
  std::string Value;
};

struct TIniSection {
  std::string Name;
  std::vector<TIniKey> Keys;
  // The value of the first key named AName (ASCII case-insensitive), or ADefault.
  std::string Read(std::string_view AName, const std::string& ADefault = std::string()) const;
};

struct TIniDocument {
  std::vector<TIniSection> Sections;
  // The first section named AName (ASCII case-insensitive), or nullptr.
  const TIniSection* Find(std::string_view AName) const;
};

// Lines are decoded as UTF-8 or Windows-1252; ';' and '#' start comment lines; names and values
// are trimmed. Keys before the first section header are dropped. A repeated section adds its keys
// to the first one of that name.
TIniDocument ParseIni(std::string_view AText);

#pragma once
// The INI text of one profile.cvp, kept line by line so that a rewrite changes only the keys the
// game sets: unknown keys, sections, comments and the order of lines stay as they were.
// Reads go through the game's INI index (built on first use and again after a change), so section
// and key names compare as in every INI file; values are read as CleanIniValue gives them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include "app/IniIndex.h"

// A value as the file will hold it: control characters become blanks, outer blanks go.
std::string CleanIniValue(std::string_view AValue);

class TProfileIni {
 public:
  TProfileIni();
  // Parses AText; each line is decoded as UTF-8 when valid, else as Windows-1252.
  explicit TProfileIni(std::string_view AText);

  // Reads a file; std::nullopt when it cannot be read (missing, unreadable or unreasonably big).
  static std::optional<TProfileIni> LoadFromFile(const std::filesystem::path& AFile);
  // Replaces the file atomically with the current text; false when that fails.
  bool SaveToFile(const std::filesystem::path& AFile) const;

  bool SectionExists(std::string_view ASection) const;
  bool ValueExists(std::string_view ASection, std::string_view AKey) const;
  std::optional<std::string> ReadString(std::string_view ASection, std::string_view AKey) const;
  std::string ReadString(std::string_view ASection, std::string_view AKey, std::string_view ADefault) const;

  // Sets a key, adding the section and key at the end when missing. Line breaks and other control
  // characters in AValue become blanks so a value can never start a line of its own.
  // Returns true when the text changed.
  bool WriteString(std::string_view ASection, std::string_view AKey, std::string_view AValue);
  // Removes every line of that key in the section; true when something was removed.
  bool DeleteKey(std::string_view ASection, std::string_view AKey);

  // True after a write or delete changed the text.
  bool Modified() const { return FModified; }
  std::string Text() const;

 private:
  struct TLine {
    std::string Raw;  // the line as it will be written (UTF-8, without line break)
  };
  // A section header and the lines up to the next one. The lines before the first header form a
  // block without header whose keys belong to no section.
  struct TBlock {
    std::string Header;  // the header line as written; empty for the leading block
    std::vector<TLine> Lines;
  };
  // Where a line of Text() lives: its block and its index there (Header for the header line).
  struct TLineRef {
    std::size_t Block;
    std::size_t Line;
  };
  static constexpr std::size_t Header = static_cast<std::size_t>(-1);

  const TIniIndex& Index() const;
  TLine* FindKey(std::string_view ASection, std::string_view AKey);
  const TLine* FindKey(std::string_view ASection, std::string_view AKey) const;
  void Changed() { FIndex.reset(); }

  std::vector<TBlock> FBlocks;
  mutable std::shared_ptr<const TIniIndex> FIndex;
  mutable std::vector<TLineRef> FLineRefs;  // by line number of the index
  std::string FLineBreak = "\n";
  bool FModified = false;
};

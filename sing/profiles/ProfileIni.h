#pragma once
// The INI text of one profile.cvp, kept line by line so that a rewrite changes only the keys the
// game sets: unknown keys, sections, comments and the order of lines stay as they were.
// Section and key names compare case-insensitively (ASCII); values are read as CleanIniValue gives them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    std::string Raw;    // the line as it will be written (UTF-8, without line break)
    std::string Key;    // lower-case key, empty for comments, blank and other lines
    std::string Value;  // cleaned value of a key line
  };
  // A section header and the lines up to the next one. The lines before the first header form a
  // block without header whose keys belong to no section.
  struct TBlock {
    std::string Header;  // the header line as written; empty for the leading block
    std::vector<TLine> Lines;
    // Lower-case key -> index of its first line; rebuilt after lines were added or removed.
    mutable std::unordered_map<std::string, size_t> Keys;
    mutable bool KeysValid = false;
  };

  TLine* FindKey(std::string_view ASection, std::string_view AKey);
  const TLine* FindKey(std::string_view ASection, std::string_view AKey) const;
  void AddBlock(std::string AName, std::string AHeader);

  std::vector<TBlock> FBlocks;
  // Lower-case section name -> its blocks in file order (a name may appear more than once).
  std::unordered_map<std::string, std::vector<size_t>> FSections;
  std::string FLineBreak = "\n";
  bool FModified = false;
};

#pragma once
// An INI text kept line by line, so that changing one key leaves every other line, comment,
// section and byte as it was. Section and key names compare case-insensitively (ASCII), as INI
// files always have; keys and values are trimmed of blanks. Values come back decoded (UTF-8, or
// Windows-1252 for a line that is not valid UTF-8).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TIniDocument {
 public:
  TIniDocument() = default;
  // AText: the file's bytes (a UTF-8 byte-order mark is kept aside and written back).
  explicit TIniDocument(std::string_view AText);

  bool ValueExists(std::string_view ASection, std::string_view AKey) const;
  // The decoded value; false (AValue unchanged) when the key is missing.
  bool GetValue(std::string_view ASection, std::string_view AKey, std::string& AValue) const;
  // Every key=value line of the section (all sections of that name, in file order).
  std::vector<std::pair<std::string, std::string>> SectionValues(std::string_view ASection) const;
  bool SectionExists(std::string_view ASection) const;

  // Replaces the key's line in place, else adds it at the end of its section, else adds the section.
  void SetValue(std::string_view ASection, std::string_view AKey, std::string_view AValue);
  void DeleteKey(std::string_view ASection, std::string_view AKey);

  // The whole text as it is to be written.
  std::string Text() const;
  bool Empty() const { return FLines.empty(); }

 private:
  enum TLineKind { lkOther, lkSection, lkValue };
  struct TLine {
    std::string Raw;      // the line as in the file, without its line break
    std::string Break;    // "\n", "\r\n" or "" for a last line without one
    TLineKind Kind = lkOther;
    std::string Name;     // section name or key (trimmed, raw bytes)
    std::size_t ValueStart = 0;  // value position within Raw (lkValue)
  };

  // Index of the key's line, or -1.
  long FindKey(std::string_view ASection, std::string_view AKey) const;
  std::string NewLineBreak() const;
  static void EndLine(TLine& ALine, const std::string& ABreak);

  std::vector<TLine> FLines;
  bool FBom = false;
};

// ASCII case-insensitive equality of section and key names.
bool SameIniName(std::string_view A, std::string_view B);

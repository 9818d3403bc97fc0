#pragma once
// An INI text kept line by line, so that changing one key leaves every other line, comment,
// section and byte as it was. Reads go through a TIniIndex of the lines (built on first use
// and again after a change), so they follow the rules of every other INI reader.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/IniIndex.h"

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
  struct TLine {
    std::string Raw;    // the line as in the file, without its line break
    std::string Break;  // "\n", "\r\n" or "" for a last line without one
    TIniLineKind Kind = lkOther;
    std::size_t ValueStart = 0;  // value position within Raw (lkValue)
  };
  const TIniIndex& Index() const;

  // Index of the key's line, or -1.
  long FindKey(std::string_view ASection, std::string_view AKey) const;
  std::string NewLineBreak() const;
  static void EndLine(TLine& ALine, const std::string& ABreak);

  std::vector<TLine> FLines;
  bool FBom = false;
  mutable std::shared_ptr<const TIniIndex> FIndex;  // null after a change
};

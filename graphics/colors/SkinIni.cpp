/*
 * Parses skin INI text into sections and keys that keep their file order, and looks up the first
 * matching section or key, ignoring ASCII case. Trim and SameName serve both the parser and the
 * lookups.
 */
#include "graphics/colors/SkinIni.h"

#include "app/FileUtil.h"
#include "app/TextEncoding.h"

namespace {

// Strips blanks, tabs and line ends, so a '\r' left by CRLF line endings is dropped. An all-blank
// string gives an empty view.
std::string_view Trim(std::string_view AText) {
  const auto First = AText.find_first_not_of(" \t\r\n");
  if (First == std::string_view::npos) return {};
  const auto Last = AText.find_last_not_of(" \t\r\n");
  return AText.substr(First, Last - First + 1);
}

bool SameName(std::string_view A, std::string_view B) { return LowerAscii(A) == LowerAscii(B); }

}  // namespace

std::string TSkinIniSection::Read(std::string_view AName, const std::string& ADefault) const {
  for (const TSkinIniKey& Key : Keys)
    if (SameName(Key.Name, AName)) return Key.Value;
  return ADefault;
}

const TSkinIniSection* TSkinIniFile::Find(std::string_view AName) const {
  for (const TSkinIniSection& Section : Sections)
    if (SameName(Section.Name, AName)) return &Section;
  return nullptr;
}

TSkinIniFile ParseSkinIni(std::string_view AText) {
  if (HasUtf8Bom(AText)) AText.remove_prefix(3);
  TSkinIniFile Doc;
  TSkinIniSection* Current = nullptr;
  while (!AText.empty()) {
    const auto End = AText.find('\n');
    // Each line is decoded on its own, before trimming.
    const std::string Line = DecodeText(AText.substr(0, End));
    AText.remove_prefix(End == std::string_view::npos ? AText.size() : End + 1);
    const std::string_view Text = Trim(Line);
    if (Text.empty() || Text.front() == ';' || Text.front() == '#') continue;
    if (Text.front() == '[') {
      const auto Close = Text.find(']');
      // A header without ']' takes the rest of the line: "[Foo" gives "Foo", and "[]" gives an
      // empty name.
      const std::string Name(Trim(Text.substr(1, Close == std::string_view::npos ? Text.size() - 1 : Close - 1)));
      // Current is looked up again at each header, so a pointer taken before a later emplace_back
      // grows the vector is never reused.
      Current = nullptr;
      for (TSkinIniSection& Section : Doc.Sections)
        if (SameName(Section.Name, Name)) Current = &Section;
      if (!Current) Current = &Doc.Sections.emplace_back(TSkinIniSection{Name, {}});
      continue;
    }
    // Only the first '=' splits: "a = b=c" gives the name "a" and the value "b=c". Lines before
    // any header, or without '=', are skipped.
    const auto Eq = Text.find('=');
    if (!Current || Eq == std::string_view::npos) continue;
    Current->Keys.push_back({std::string(Trim(Text.substr(0, Eq))), std::string(Trim(Text.substr(Eq + 1)))});
  }
  return Doc;
}

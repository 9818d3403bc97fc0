/*
 * Keeps an INI text as a vector of lines, each with its raw text, line break, kind and value
 * offset, and joins them back into the text in Text. An unchanged document comes out byte for byte
 * as it was read. Lookups go through a TIniIndex built lazily from the same raw lines, so a key's
 * Line in the index is also its position in FLines. SetValue and DeleteKey edit FLines directly
 * and drop the index, which the next lookup rebuilds.
 */
#include "app/IniDocument.h"

#include "app/TextEncoding.h"

namespace {


// A value or key written into one line must not start another line.
std::string OneLine(std::string_view AText) {
  // E.g. "a\r\nb" becomes "a  b".
  std::string Result(AText);
  for (char& C : Result)
    if (C == '\r' || C == '\n') C = ' ';
  return Result;
}

}  // namespace

// A line that gets a successor needs a real line break (the last line may have none, or a lone CR).
void TIniDocument::EndLine(TLine& ALine, const std::string& ABreak) {
  // A lone CR is replaced too: it ended the file's last line, and a line that now has a successor
  // needs the document's usual break.
  if (ALine.Break.empty() || ALine.Break == "\r") ALine.Break = ABreak;
}

TIniDocument::TIniDocument(std::string_view AText) {
  // Only the three-byte mark is removed; Text writes it back when FBom is set.
  if (HasUtf8Bom(AText)) {
    FBom = true;
    AText.remove_prefix(3);
  }
  std::size_t Pos = 0;
  while (Pos < AText.size()) {
    // Lines are split on LF alone, and a CR before it moves from Raw into Break below, so
    // "a=1\r\nb=2" gives the lines ("a=1", "\r\n") and ("b=2", "").
    const std::size_t End = AText.find('\n', Pos);
    TLine Line;
    if (End == std::string_view::npos) {
      Line.Raw = std::string(AText.substr(Pos));
      Pos = AText.size();
    } else {
      Line.Raw = std::string(AText.substr(Pos, End - Pos));
      Line.Break = "\n";
      Pos = End + 1;
    }
    if (!Line.Raw.empty() && Line.Raw.back() == '\r') {
      Line.Raw.pop_back();
      Line.Break = Line.Break.empty() ? "\r" : "\r\n";
    }
    // Kind and ValueStart come from the undecoded bytes, so ValueStart is a byte offset into Raw.
    const TIniLine Parsed = ParseIniLine(Line.Raw);
    Line.Kind = Parsed.Kind;
    Line.ValueStart = Parsed.ValueStart;
    FLines.push_back(std::move(Line));
  }
}

const TIniIndex& TIniDocument::Index() const {
  if (!FIndex) {
    auto Index = std::make_shared<TIniIndex>();
    // One AppendLine per stored line keeps the index's line numbers equal to positions in FLines,
    // which FindKey and SetValue rely on.
    for (const TLine& Line : FLines) Index->AppendLine(Line.Raw);
    FIndex = std::move(Index);
  }
  return *FIndex;
}

long TIniDocument::FindKey(std::string_view ASection, std::string_view AKey) const {
  const TIniKey* Key = Index().FindKey(ASection, AKey);
  return Key ? static_cast<long>(Key->Line) : -1;
}

bool TIniDocument::ValueExists(std::string_view ASection, std::string_view AKey) const {
  return Index().ValueExists(ASection, AKey);
}

bool TIniDocument::GetValue(std::string_view ASection, std::string_view AKey, std::string& AValue) const {
  const TIniKey* Key = Index().FindKey(ASection, AKey);
  if (!Key) return false;
  AValue = Key->Value;
  return true;
}

std::vector<std::pair<std::string, std::string>> TIniDocument::SectionValues(std::string_view ASection) const {
  std::vector<std::pair<std::string, std::string>> Result;
  if (const TIniSection* Section = Index().FindSection(ASection))
    for (const TIniKey& Key : Section->Keys()) Result.emplace_back(Key.Name, Key.Value);
  return Result;
}

bool TIniDocument::SectionExists(std::string_view ASection) const { return Index().SectionExists(ASection); }

std::string TIniDocument::NewLineBreak() const {
  for (const TLine& Line : FLines)
    if (!Line.Break.empty()) return Line.Break == "\r" ? "\n" : Line.Break;
  return "\n";
}

void TIniDocument::SetValue(std::string_view ASection, std::string_view AKey, std::string_view AValue) {
  const std::string Value = OneLine(TrimIniBlanks(AValue));
  const long Index = FindKey(ASection, AKey);
  const TIniSection* Section = this->Index().FindSection(ASection);
  // Section points into the index, so its header line is copied out before FIndex is reset below.
  const long Header = Section ? static_cast<long>(Section->Line) : -1;
  FIndex.reset();
  if (Index >= 0) {
    TLine& Line = FLines[static_cast<std::size_t>(Index)];
    // Keeps the key, the '=' and the blanks after it as written and replaces only the rest; e.g.
    // "Volume = 5 ; x" set to 7 becomes "Volume = 7".
    Line.Raw = Line.Raw.substr(0, Line.ValueStart) + Value;
    return;
  }
  const std::string Break = NewLineBreak();
  TLine NewLine;
  NewLine.Kind = lkValue;
  const std::string Key = OneLine(AKey);
  NewLine.Raw = Key + "=" + Value;
  NewLine.ValueStart = Key.size() + 1;
  NewLine.Break = Break;

  // After the last key of the first section of that name, or after its header.
  if (Header >= 0) {
    // The scan stops at the next section header, and comments or blanks after the last key stay
    // below the new line; e.g. in "[A]\nx=1\n\n[B]", y=2 goes right after x=1.
    std::size_t InsertAfter = static_cast<std::size_t>(Header);
    for (std::size_t I = InsertAfter + 1; I < FLines.size() && FLines[I].Kind != lkSection; ++I)
      if (FLines[I].Kind == lkValue) InsertAfter = I;
    EndLine(FLines[InsertAfter], Break);
    FLines.insert(FLines.begin() + static_cast<long>(InsertAfter) + 1, std::move(NewLine));
    return;
  }
  if (!FLines.empty()) {
    EndLine(FLines.back(), Break);
    // A blank line separates the new section from any non-blank text before it.
    if (!TrimIniBlanks(FLines.back().Raw).empty()) FLines.push_back(TLine{"", Break, lkOther, 0});
  }
  TLine HeaderLine;
  HeaderLine.Kind = lkSection;
  HeaderLine.Raw = "[" + OneLine(ASection) + "]";
  HeaderLine.Break = Break;
  FLines.push_back(std::move(HeaderLine));
  // Both new lines carry a break, so the text then ends with one.
  FLines.push_back(std::move(NewLine));
}

void TIniDocument::DeleteKey(std::string_view ASection, std::string_view AKey) {
  // Searches again after each erase, removing the key's lines one at a time until the index finds
  // none.
  for (long Index = FindKey(ASection, AKey); Index >= 0; Index = FindKey(ASection, AKey)) {
    FLines.erase(FLines.begin() + Index);
    FIndex.reset();
  }
}

std::string TIniDocument::Text() const {
  // The mark and each line's own break are written back, so unchanged lines keep their bytes.
  std::string Result = FBom ? "\xEF\xBB\xBF" : "";
  for (const TLine& Line : FLines) {
    Result += Line.Raw;
    Result += Line.Break;
  }
  return Result;
}

#include "app/IniDocument.h"

#include "app/TextEncoding.h"

namespace {

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

std::string_view Trim(std::string_view AText) {
  while (!AText.empty() && IsBlank(AText.front())) AText.remove_prefix(1);
  while (!AText.empty() && IsBlank(AText.back())) AText.remove_suffix(1);
  return AText;
}

char LowerAsciiChar(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

// A value or key written into one line must not start another line.
std::string OneLine(std::string_view AText) {
  std::string Result(AText);
  for (char& C : Result)
    if (C == '\r' || C == '\n') C = ' ';
  return Result;
}

}  // namespace

// A line that gets a successor needs a real line break (the last line may have none, or a lone CR).
void TIniDocument::EndLine(TLine& ALine, const std::string& ABreak) {
  if (ALine.Break.empty() || ALine.Break == "\r") ALine.Break = ABreak;
}

bool SameIniName(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I)
    if (LowerAsciiChar(A[I]) != LowerAsciiChar(B[I])) return false;
  return true;
}

TIniDocument::TIniDocument(std::string_view AText) {
  if (HasUtf8Bom(AText)) {
    FBom = true;
    AText.remove_prefix(3);
  }
  std::size_t Pos = 0;
  while (Pos < AText.size()) {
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
    const std::string_view Content = Trim(Line.Raw);
    if (Content.empty() || Content.front() == ';' || Content.front() == '#') {
      // comment or blank line
    } else if (Content.front() == '[') {
      const std::size_t Close = Content.find(']');
      if (Close != std::string_view::npos) {
        Line.Kind = lkSection;
        Line.Name = std::string(Trim(Content.substr(1, Close - 1)));
      }
    } else {
      const std::size_t Equal = Line.Raw.find('=');
      if (Equal != std::string::npos) {
        const std::string_view Key = Trim(std::string_view(Line.Raw).substr(0, Equal));
        if (!Key.empty()) {
          Line.Kind = lkValue;
          Line.Name = std::string(Key);
          std::size_t Start = Equal + 1;
          while (Start < Line.Raw.size() && IsBlank(Line.Raw[Start])) ++Start;
          Line.ValueStart = Start;
        }
      }
    }
    FLines.push_back(std::move(Line));
  }
}

long TIniDocument::FindKey(std::string_view ASection, std::string_view AKey) const {
  bool InSection = false;
  for (std::size_t I = 0; I < FLines.size(); ++I) {
    const TLine& Line = FLines[I];
    if (Line.Kind == lkSection)
      InSection = SameIniName(Line.Name, ASection);
    else if (InSection && Line.Kind == lkValue && SameIniName(Line.Name, AKey))
      return static_cast<long>(I);
  }
  return -1;
}

bool TIniDocument::ValueExists(std::string_view ASection, std::string_view AKey) const {
  return FindKey(ASection, AKey) >= 0;
}

bool TIniDocument::GetValue(std::string_view ASection, std::string_view AKey, std::string& AValue) const {
  const long Index = FindKey(ASection, AKey);
  if (Index < 0) return false;
  const TLine& Line = FLines[static_cast<std::size_t>(Index)];
  AValue = DecodeText(Trim(std::string_view(Line.Raw).substr(Line.ValueStart)));
  return true;
}

std::vector<std::pair<std::string, std::string>> TIniDocument::SectionValues(std::string_view ASection) const {
  std::vector<std::pair<std::string, std::string>> Result;
  bool InSection = false;
  for (const TLine& Line : FLines) {
    if (Line.Kind == lkSection)
      InSection = SameIniName(Line.Name, ASection);
    else if (InSection && Line.Kind == lkValue)
      Result.emplace_back(DecodeText(Line.Name), DecodeText(Trim(std::string_view(Line.Raw).substr(Line.ValueStart))));
  }
  return Result;
}

bool TIniDocument::SectionExists(std::string_view ASection) const {
  for (const TLine& Line : FLines)
    if (Line.Kind == lkSection && SameIniName(Line.Name, ASection)) return true;
  return false;
}

std::string TIniDocument::NewLineBreak() const {
  for (const TLine& Line : FLines)
    if (!Line.Break.empty()) return Line.Break == "\r" ? "\n" : Line.Break;
  return "\n";
}

void TIniDocument::SetValue(std::string_view ASection, std::string_view AKey, std::string_view AValue) {
  const std::string Value = OneLine(Trim(AValue));
  const long Index = FindKey(ASection, AKey);
  if (Index >= 0) {
    TLine& Line = FLines[static_cast<std::size_t>(Index)];
    Line.Raw = Line.Raw.substr(0, Line.ValueStart) + Value;
    return;
  }
  const std::string Break = NewLineBreak();
  TLine NewLine;
  NewLine.Kind = lkValue;
  NewLine.Name = OneLine(AKey);
  NewLine.Raw = NewLine.Name + "=" + Value;
  NewLine.ValueStart = NewLine.Name.size() + 1;
  NewLine.Break = Break;

  // After the last key of the first section of that name, or after its header.
  long InsertAfter = -1;
  bool InSection = false;
  for (std::size_t I = 0; I < FLines.size(); ++I) {
    const TLine& Line = FLines[I];
    if (Line.Kind == lkSection) {
      if (InSection) break;  // only the first section of that name
      InSection = SameIniName(Line.Name, ASection);
      if (InSection) InsertAfter = static_cast<long>(I);
    } else if (InSection && Line.Kind == lkValue) {
      InsertAfter = static_cast<long>(I);
    }
  }
  if (InsertAfter >= 0) {
    TLine& Before = FLines[static_cast<std::size_t>(InsertAfter)];
    EndLine(Before, Break);
    FLines.insert(FLines.begin() + InsertAfter + 1, std::move(NewLine));
    return;
  }
  if (!FLines.empty()) {
    EndLine(FLines.back(), Break);
    if (!Trim(FLines.back().Raw).empty()) FLines.push_back(TLine{"", Break, lkOther, "", 0});
  }
  TLine Header;
  Header.Kind = lkSection;
  Header.Name = OneLine(ASection);
  Header.Raw = "[" + Header.Name + "]";
  Header.Break = Break;
  FLines.push_back(std::move(Header));
  FLines.push_back(std::move(NewLine));
}

void TIniDocument::DeleteKey(std::string_view ASection, std::string_view AKey) {
  for (long Index = FindKey(ASection, AKey); Index >= 0; Index = FindKey(ASection, AKey))
    FLines.erase(FLines.begin() + Index);
}

std::string TIniDocument::Text() const {
  std::string Result = FBom ? "\xEF\xBB\xBF" : "";
  for (const TLine& Line : FLines) {
    Result += Line.Raw;
    Result += Line.Break;
  }
  return Result;
}

/*
 * Holds one profile INI as blocks, each a section header plus its raw lines, so unknown content is
 * written back unchanged. Lookups use a TIniIndex built lazily over the flattened lines. FLineRefs
 * maps each index line number back to its block and position. A value rewritten in place keeps the
 * index, while inserting or deleting lines resets it through Changed.
 */
#include "app/profiles/ProfileIni.h"

#include "app/FileUtil.h"
#include "app/TextEncoding.h"

namespace {

// A profile holding thousands of songs stays far below this.
constexpr std::uintmax_t MaxProfileFileBytes = 64u << 20;

// Uses the same blank trimming as the INI index.
std::string_view Trim(std::string_view AText) { return TrimIniBlanks(AText); }

}  // namespace

// Each control byte is replaced, not removed, so "a\r\nb " becomes "a  b".
std::string CleanIniValue(std::string_view AValue) {
  std::string Out(AValue);
  for (char& C : Out)
    if (static_cast<unsigned char>(C) < 0x20 || C == 0x7F) C = ' ';
  return std::string(Trim(Out));
}

// The leading block always exists, so there is always a last block to append to.
TProfileIni::TProfileIni() { FBlocks.push_back(TBlock{}); }

// Strips a UTF-8 BOM and splits on '\n'. A trailing '\r' is cut from every line, but only the
// first line decides whether Text writes "\r\n". A final '\n' adds no empty line. Each section
// line opens a new block.
TProfileIni::TProfileIni(std::string_view AText) : TProfileIni() {
  if (HasUtf8Bom(AText)) AText.remove_prefix(3);
  bool First = true;
  while (!AText.empty()) {
    const auto End = AText.find('\n');
    std::string_view Piece = AText.substr(0, End);
    AText = End == std::string_view::npos ? std::string_view() : AText.substr(End + 1);
    if (!Piece.empty() && Piece.back() == '\r') {
      Piece.remove_suffix(1);
      if (First) FLineBreak = "\r\n";
    }
    First = false;
    TLine Line{DecodeText(Piece)};
    if (ParseIniLine(Line.Raw).Kind == lkSection) {
      FBlocks.push_back(TBlock{std::move(Line.Raw), {}});
      continue;
    }
    FBlocks.back().Lines.push_back(std::move(Line));
  }
}

// Line numbers in the index follow the order of AppendLine, so FLineRefs[i] locates index line i.
// The leading block adds no header line.
const TIniIndex& TProfileIni::Index() const {
  if (!FIndex) {
    auto Index = std::make_shared<TIniIndex>();
    FLineRefs.clear();
    for (std::size_t B = 0; B < FBlocks.size(); ++B) {
      if (!FBlocks[B].Header.empty()) {
        Index->AppendLine(FBlocks[B].Header);
        FLineRefs.push_back({B, Header});
      }
      for (std::size_t L = 0; L < FBlocks[B].Lines.size(); ++L) {
        Index->AppendLine(FBlocks[B].Lines[L].Raw);
        FLineRefs.push_back({B, L});
      }
    }
    FIndex = std::move(Index);
  }
  return *FIndex;
}

std::optional<TProfileIni> TProfileIni::LoadFromFile(const std::filesystem::path& AFile) {
  // 64u << 20 is 64 MiB; larger files count as unreadable.
  const auto Content = ReadWholeFile(AFile, MaxProfileFileBytes);
  if (!Content) return std::nullopt;
  return TProfileIni(*Content);
}

// Writes even when nothing was modified.
bool TProfileIni::SaveToFile(const std::filesystem::path& AFile) const { return WriteFileAtomically(AFile, Text()); }

// The returned pointer points into FBlocks and holds only until lines are inserted or deleted.
const TProfileIni::TLine* TProfileIni::FindKey(std::string_view ASection, std::string_view AKey) const {
  const TIniKey* Key = Index().FindKey(ASection, AKey);
  if (!Key) return nullptr;
  const TLineRef Ref = FLineRefs[Key->Line];
  return &FBlocks[Ref.Block].Lines[Ref.Line];
}

TProfileIni::TLine* TProfileIni::FindKey(std::string_view ASection, std::string_view AKey) {
  return const_cast<TLine*>(static_cast<const TProfileIni*>(this)->FindKey(ASection, AKey));
}

bool TProfileIni::SectionExists(std::string_view ASection) const { return Index().SectionExists(ASection); }

bool TProfileIni::ValueExists(std::string_view ASection, std::string_view AKey) const {
  return Index().ValueExists(ASection, AKey);
}

std::optional<std::string> TProfileIni::ReadString(std::string_view ASection, std::string_view AKey) const {
  // From the line itself: a value rewritten in place leaves the index valid (same keys, same
  // lines), so writing many values does not rebuild it each time.
  const TLine* Line = FindKey(ASection, AKey);
  if (!Line) return std::nullopt;
  // The value is taken from ValueStart and cleaned as on writing, so reads and writes compare
  // alike.
  return CleanIniValue(std::string_view(Line->Raw).substr(ParseIniLine(Line->Raw).ValueStart));
}

std::string TProfileIni::ReadString(std::string_view ASection, std::string_view AKey, std::string_view ADefault) const {
  auto Value = ReadString(ASection, AKey);
  return Value ? *Value : std::string(ADefault);
}

bool TProfileIni::WriteString(std::string_view ASection, std::string_view AKey, std::string_view AValue) {
  const std::string Value = CleanIniValue(AValue);
  if (TLine* Line = FindKey(ASection, AKey)) {
    // Equal values return false and leave FModified unset.
    if (ReadString(ASection, AKey) == Value) return false;
    const std::string_view Raw = Trim(Line->Raw);
    // Keeps the key as spelled but drops blanks around '=', so "  Name = Bob" set to "Al" becomes
    // "Name=Al". The line count is unchanged, so the index stays valid.
    Line->Raw = std::string(Trim(Raw.substr(0, Raw.find('=')))) + "=" + Value;
    FModified = true;
    return true;
  }
  TLine Line{std::string(AKey) + "=" + Value};
  const TIniSection* Section = Index().FindSection(ASection);
  if (!Section) {
    // A blank line between sections, as people write them.
    TBlock& Last = FBlocks.back();
    // An empty file counts as ending blank, so no blank line is added there.
    const bool LastBlank = Last.Lines.empty() ? Last.Header.empty() : Trim(Last.Lines.back().Raw).empty();
    if (!LastBlank) Last.Lines.push_back(TLine{});
    FBlocks.push_back(TBlock{"[" + std::string(ASection) + "]", {}});
    FBlocks.back().Lines.push_back(std::move(Line));
  } else {
    // After the last non-blank line of the section's first block.
    std::vector<TLine>& Lines = FBlocks[FLineRefs[Section->Line].Block].Lines;
    size_t Insert = 0;
    for (size_t I = 0; I < Lines.size(); ++I)
      if (!Trim(Lines[I].Raw).empty()) Insert = I + 1;
    Lines.insert(Lines.begin() + static_cast<long>(Insert), std::move(Line));
  }
  // The inserted lines shift later line numbers, so the index must be rebuilt.
  Changed();
  FModified = true;
  return true;
}

// Every duplicate of the key in the section goes. The references are taken from the index before
// any erase, and the index is reset only when lines were removed.
bool TProfileIni::DeleteKey(std::string_view ASection, std::string_view AKey) {
  const TIniSection* Section = Index().FindSection(ASection);
  if (!Section) return false;
  std::vector<TLineRef> Doomed;
  for (const TIniKey& Key : Section->Keys())
    if (SameIniName(Key.Name, AKey)) Doomed.push_back(FLineRefs[Key.Line]);
  // From the back, so earlier indexes stay valid.
  for (auto It = Doomed.rbegin(); It != Doomed.rend(); ++It)
    FBlocks[It->Block].Lines.erase(FBlocks[It->Block].Lines.begin() + static_cast<long>(It->Line));
  if (Doomed.empty()) return false;
  Changed();
  FModified = true;
  return true;
}

// Each line, including the last, ends with the line break.
std::string TProfileIni::Text() const {
  std::string Out;
  for (const TBlock& Block : FBlocks) {
    if (!Block.Header.empty()) Out += Block.Header + FLineBreak;
    for (const TLine& Line : Block.Lines) Out += Line.Raw + FLineBreak;
  }
  return Out;
}

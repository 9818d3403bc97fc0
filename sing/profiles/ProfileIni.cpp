/*
 * Parses INI text into blocks of lines that keep each line's raw text, so Text writes the file
 * back with only the changed lines differing. A block starts at each section header. FSections
 * maps each lower-case section name to all of its blocks, and FindKey searches them in file order
 * through a per-block key index that is built on demand and dropped whenever lines are inserted or
 * erased. WriteString edits a found line in place or inserts a new one, DeleteKey erases every
 * match, and both set FModified only when the text actually changes.
 */
#include "sing/profiles/ProfileIni.h"

#include "app/FileUtil.h"
#include "app/TextEncoding.h"

namespace {

// A profile holding thousands of songs stays far below this.
constexpr std::uintmax_t MaxProfileFileBytes = 64u << 20;

// Only spaces and tabs are trimmed. A string that is all blanks becomes empty.
std::string_view Trim(std::string_view AText) {
  const auto First = AText.find_first_not_of(" \t");
  if (First == std::string_view::npos) return {};
  const auto Last = AText.find_last_not_of(" \t");
  return AText.substr(First, Last - First + 1);
}

}  // namespace

std::string CleanIniValue(std::string_view AValue) {
  std::string Out(AValue);
  for (char& C : Out)
    if (static_cast<unsigned char>(C) < 0x20 || C == 0x7F) C = ' ';
  return std::string(Trim(Out));
}

void TProfileIni::AddBlock(std::string AName, std::string AHeader) {
  // The index is taken before the push, so it is the position the new block will occupy.
  FSections[std::move(AName)].push_back(FBlocks.size());
  TBlock Block;
  Block.Header = std::move(AHeader);
  FBlocks.push_back(std::move(Block));
}

// The leading block always exists, so there is always a last block to append to.
TProfileIni::TProfileIni() { FBlocks.push_back(TBlock{}); }

TProfileIni::TProfileIni(std::string_view AText) : TProfileIni() {
  // The three-byte UTF-8 byte-order mark is dropped, and Text never writes one back.
  if (HasUtf8Bom(AText)) AText.remove_prefix(3);
  bool First = true;
  while (!AText.empty()) {
    const auto End = AText.find('\n');
    std::string_view Piece = AText.substr(0, End);
    // A text ending in a newline yields no empty trailing line. Text ends every line with a break,
    // so "a\n" comes back as "a\n".
    AText = End == std::string_view::npos ? std::string_view() : AText.substr(End + 1);
    if (!Piece.empty() && Piece.back() == '\r') {
      Piece.remove_suffix(1);
      // Only the first line sets the line break for the whole file. Later lines lose a trailing
      // carriage return either way.
      if (First) FLineBreak = "\r\n";
    }
    First = false;
    TLine Line;
    Line.Raw = DecodeText(Piece);
    const std::string_view Trimmed = Trim(Line.Raw);
    // A header needs a ']' after the '['. Its name is the trimmed text between them, lower-cased;
    // for example, "  [Song00001]" names section "song00001". The raw line is kept as the block's
    // header.
    if (!Trimmed.empty() && Trimmed.front() == '[' && Trimmed.find(']') != std::string_view::npos) {
      AddBlock(LowerAscii(Trim(Trimmed.substr(1, Trimmed.find(']') - 1))), Line.Raw);
      continue;
    }
    // Comments (';' or '#'), blank lines and lines without '=' keep only their raw text and an
    // empty key, so lookups skip them. A line like "=x" also gets an empty key.
    if (!Trimmed.empty() && Trimmed.front() != ';' && Trimmed.front() != '#') {
      const auto Equal = Trimmed.find('=');
      if (Equal != std::string_view::npos) {
        Line.Key = LowerAscii(Trim(Trimmed.substr(0, Equal)));
        // Read as it would be written, so a value read and written back stays the same.
        Line.Value = CleanIniValue(Trimmed.substr(Equal + 1));
      }
    }
    // Lines go to the block of the last header seen, or to the leading block before any header.
    FBlocks.back().Lines.push_back(std::move(Line));
  }
}

std::optional<TProfileIni> TProfileIni::LoadFromFile(const std::filesystem::path& AFile) {
  const auto Content = ReadWholeFile(AFile, MaxProfileFileBytes);
  if (!Content) return std::nullopt;
  return TProfileIni(*Content);
}

bool TProfileIni::SaveToFile(const std::filesystem::path& AFile) const { return WriteFileAtomically(AFile, Text()); }

// Searches the section's blocks in file order and returns the first hit, so a key repeated in a
// later block of the same name stays hidden. An empty key never matches. When building the index,
// emplace keeps an existing entry, so within a block the first line of a key wins.
const TProfileIni::TLine* TProfileIni::FindKey(std::string_view ASection, std::string_view AKey) const {
  const auto Blocks = FSections.find(LowerAscii(ASection));
  if (Blocks == FSections.end()) return nullptr;
  const std::string Key = LowerAscii(AKey);
  if (Key.empty()) return nullptr;
  for (size_t Index : Blocks->second) {
    const TBlock& Block = FBlocks[Index];
    if (!Block.KeysValid) {
      Block.Keys.clear();
      for (size_t I = 0; I < Block.Lines.size(); ++I)
        if (!Block.Lines[I].Key.empty()) Block.Keys.emplace(Block.Lines[I].Key, I);
      Block.KeysValid = true;
    }
    const auto Found = Block.Keys.find(Key);
    if (Found != Block.Keys.end()) return &Block.Lines[Found->second];
  }
  return nullptr;
}

TProfileIni::TLine* TProfileIni::FindKey(std::string_view ASection, std::string_view AKey) {
  // The returned pointer points into FBlocks. It is valid only until that block's lines or FBlocks
  // itself change.
  return const_cast<TLine*>(static_cast<const TProfileIni*>(this)->FindKey(ASection, AKey));
}

bool TProfileIni::SectionExists(std::string_view ASection) const { return FSections.contains(LowerAscii(ASection)); }

bool TProfileIni::ValueExists(std::string_view ASection, std::string_view AKey) const {
  return FindKey(ASection, AKey) != nullptr;
}

std::optional<std::string> TProfileIni::ReadString(std::string_view ASection, std::string_view AKey) const {
  const TLine* Line = FindKey(ASection, AKey);
  if (!Line) return std::nullopt;
  return Line->Value;
}

std::string TProfileIni::ReadString(std::string_view ASection, std::string_view AKey, std::string_view ADefault) const {
  auto Value = ReadString(ASection, AKey);
  return Value ? *Value : std::string(ADefault);
}

bool TProfileIni::WriteString(std::string_view ASection, std::string_view AKey, std::string_view AValue) {
  // The value is cleaned before comparing, so a write that would store the same cleaned value
  // changes nothing and returns false.
  const std::string Value = CleanIniValue(AValue);
  if (TLine* Line = FindKey(ASection, AKey)) {
    if (Line->Value == Value) return false;
    const std::string_view Raw = Trim(Line->Raw);
    // The line is rebuilt from its key text as written, keeping its case, with no blanks around
    // '=' and no leading indentation. For example, "  Name = old" becomes "Name=new".
    Line->Raw = std::string(Trim(Raw.substr(0, Raw.find('=')))) + "=" + Value;
    Line->Value = Value;
    FModified = true;
    return true;
  }
  // The raw line keeps the caller's spelling of the key, while Key holds the lower-case form.
  TLine Line{std::string(AKey) + "=" + Value, LowerAscii(AKey), Value};
  const std::string Section = LowerAscii(ASection);
  if (!FSections.contains(Section)) {
    // A blank line between sections, as people write them.
    TBlock& Last = FBlocks.back();
    // An empty leading block (no header, no lines) counts as blank, so a section added to an empty
    // text starts on the first line.
    const bool LastBlank = Last.Lines.empty() ? Last.Header.empty() : Trim(Last.Lines.back().Raw).empty();
    if (!LastBlank) Last.Lines.push_back(TLine{});
    // The header keeps the caller's spelling of the section, while the map uses the lower-case
    // name.
    AddBlock(Section, "[" + std::string(ASection) + "]");
    FBlocks.back().Lines.push_back(std::move(Line));
  } else {
    // After the last non-blank line of the section's first block.
    std::vector<TLine>& Lines = FBlocks[FSections[Section].front()].Lines;
    // Insert stays 0 when the block holds only blank lines, and the key then goes first. Example:
    // for the lines "a=1", "b=2" and "", the key goes in at index 2, ahead of the blank line
    // before the next header.
    size_t Insert = 0;
    for (size_t I = 0; I < Lines.size(); ++I)
      if (!Trim(Lines[I].Raw).empty()) Insert = I + 1;
    Lines.insert(Lines.begin() + static_cast<long>(Insert), std::move(Line));
    // Insertion shifts the line indices, so the block's index must be rebuilt before the next
    // lookup.
    FBlocks[FSections[Section].front()].KeysValid = false;
  }
  FModified = true;
  return true;
}

bool TProfileIni::DeleteKey(std::string_view ASection, std::string_view AKey) {
  const auto Blocks = FSections.find(LowerAscii(ASection));
  if (Blocks == FSections.end()) return false;
  const std::string Key = LowerAscii(AKey);
  bool Removed = false;
  for (size_t Block : Blocks->second) {
    // Every matching line in every block of the section is erased, not only the one FindKey would
    // return.
    std::erase_if(FBlocks[Block].Lines, [&](const TLine& Line) {
      const bool Match = !Key.empty() && Line.Key == Key;
      Removed = Removed || Match;
      return Match;
    });
    FBlocks[Block].KeysValid = false;
  }
  // Deleting an absent key leaves Modified as it was.
  FModified = FModified || Removed;
  return Removed;
}

std::string TProfileIni::Text() const {
  std::string Out;
  for (const TBlock& Block : FBlocks) {
    // The leading block has no header to write. Every line, including the last, ends with the
    // file's line break.
    if (!Block.Header.empty()) Out += Block.Header + FLineBreak;
    for (const TLine& Line : Block.Lines) Out += Line.Raw + FLineBreak;
  }
  return Out;
}

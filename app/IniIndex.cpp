/*
 * Parses INI text into sections and keys for lookup, and holds the shared rules for blanks, names
 * and numbers. AppendLine takes one line at a time and decodes it from Windows-1252 when it is not
 * valid UTF-8. It then classifies the line with ParseIniLine and files keys under the current
 * section. TIniNameHash hashes and SameIniName compares names without regard to ASCII case. The
 * typed readers report missing, bad and good values apart, and change the caller's value only when
 * the read succeeds.
 */
#include "app/IniIndex.h"

#include <charconv>
#include <cmath>

#include "app/FileUtil.h"
#include "app/TextEncoding.h"

namespace {

// Only space and tab count as blanks; other whitespace stays part of a name or value.
bool IsBlank(char C) { return C == ' ' || C == '\t'; }


char LowerAsciiChar(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

// Accepts a leading '+' (which from_chars does not) and surrounding blanks, but the rest must be a
// number in full: " +42 " gives 42, while "42abc" and "" fail and leave AValue unchanged.
template <typename TNumber>
bool ParseIniNumber(std::string_view AText, TNumber& AValue) {
  AText = TrimIniBlanks(AText);
  if (!AText.empty() && AText.front() == '+') AText.remove_prefix(1);
  if (AText.empty()) return false;
  TNumber Value{};
  const auto [End, Error] = std::from_chars(AText.data(), AText.data() + AText.size(), Value);
  if (Error != std::errc() || End != AText.data() + AText.size()) return false;
  AValue = Value;
  return true;
}

}  // namespace

std::string_view TrimIniBlanks(std::string_view AText) {
  while (!AText.empty() && IsBlank(AText.front())) AText.remove_prefix(1);
  while (!AText.empty() && IsBlank(AText.back())) AText.remove_suffix(1);
  return AText;
}

// Folds only A to Z and needs equal lengths, so "Key" and "KEY" match but "Key " does not.
bool SameIniName(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I)
    if (LowerAsciiChar(A[I]) != LowerAsciiChar(B[I])) return false;
  return true;
}

std::size_t TIniNameHash::operator()(std::string_view AName) const noexcept {
  // FNV-1a over the lower-cased bytes: no temporary lower-case copy per lookup.
  std::size_t Hash = 14695981039346656037ull;
  // Each byte is folded before it is mixed in, so any two names that SameIniName finds equal get
  // the same hash.
  for (char C : AName) {
    Hash ^= static_cast<unsigned char>(LowerAsciiChar(C));
    Hash *= 1099511628211ull;
  }
  return Hash;
}

// Values outside int fail as out of range, e.g. "3000000000".
bool ParseIniInteger(std::string_view AText, int& AValue) { return ParseIniNumber(AText, AValue); }

bool ParseIniFloat(std::string_view AText, double& AValue) {
  double Value = 0;
  // from_chars accepts "inf" and "nan"; they are rejected here, so callers only get finite values.
  if (!ParseIniNumber(AText, Value) || !std::isfinite(Value)) return false;
  AValue = Value;
  return true;
}

TIniLine ParseIniLine(std::string_view ARaw) {
  TIniLine Line;
  const std::string_view Content = TrimIniBlanks(ARaw);
  // Blank lines and lines whose first non-blank is ';' or '#' stay lkOther.
  if (Content.empty() || Content.front() == ';' || Content.front() == '#') return Line;
  if (Content.front() == '[') {
    const std::size_t Close = Content.find(']');
    // Text after the first ']' is ignored; "[abc" without one is lkOther, not a header.
    if (Close != std::string_view::npos) {
      Line.Kind = lkSection;
      Line.Name = TrimIniBlanks(Content.substr(1, Close - 1));
    }
    return Line;
  }
  // The key runs up to the first '=', so a value may itself contain '='; a line such as "=5" has
  // an empty key and stays lkOther.
  const std::size_t Equal = ARaw.find('=');
  if (Equal == std::string_view::npos) return Line;
  const std::string_view Key = TrimIniBlanks(ARaw.substr(0, Equal));
  if (Key.empty()) return Line;
  Line.Kind = lkValue;
  Line.Name = Key;
  std::size_t Start = Equal + 1;
  while (Start < ARaw.size() && IsBlank(ARaw[Start])) ++Start;
  // ValueStart points past the blanks after '='; trailing blanks are trimmed by the caller, not
  // here.
  Line.ValueStart = Start;
  return Line;
}

const TIniKey* TIniSection::Find(std::string_view AKey) const {
  const auto Found = FKeyIndex.find(AKey);
  return Found == FKeyIndex.end() ? nullptr : &FKeys[Found->second];
}

TIniIndex::TIniIndex(std::string_view AText) {
  // Splits the same way as the document: LF ends a line, and AppendLine drops a CR before it.
  if (HasUtf8Bom(AText)) AText.remove_prefix(3);
  while (!AText.empty()) {
    const std::size_t End = AText.find('\n');
    AppendLine(AText.substr(0, End));
    AText.remove_prefix(End == std::string_view::npos ? AText.size() : End + 1);
  }
}

std::optional<TIniIndex> TIniIndex::LoadFromFile(const std::filesystem::path& AFile, std::uintmax_t AMaxBytes) {
  const auto Text = ReadWholeFile(AFile, AMaxBytes);
  if (!Text) return std::nullopt;
  return TIniIndex(*Text);
}

void TIniIndex::AppendLine(std::string_view ARaw) {
  // Every line is counted, comments and blanks included, so Line fields are zero-based line
  // numbers of the text after any mark.
  const std::size_t LineNo = FLineCount++;
  if (!ARaw.empty() && ARaw.back() == '\r') ARaw.remove_suffix(1);
  // Most lines are ASCII: only lines that are not valid UTF-8 need a decoded copy.
  std::string Decoded;
  // When decoded, ARaw views Decoded, which must outlive the parsing below; both end with this
  // call.
  if (!IsValidUtf8(ARaw)) {
    Decoded = Cp1252ToUtf8(ARaw);
    ARaw = Decoded;
  }
  const TIniLine Line = ParseIniLine(ARaw);
  if (Line.Kind == lkSection) {
    const auto Found = FSectionIndex.find(Line.Name);
    // A repeated header reopens the first section of that name, so later keys join the earlier
    // ones and Line stays at the first header.
    if (Found != FSectionIndex.end()) {
      FCurrent = Found->second;
      return;
    }
    FSections.emplace_back().Name = std::string(Line.Name);
    FSections.back().Line = LineNo;
    FCurrent = FSections.size() - 1;
    FSectionIndex.emplace(FSections.back().Name, FCurrent);
  } else if (Line.Kind == lkValue && FCurrent != NoSection) {
    TIniSection& Section = FSections[FCurrent];
    // The value runs from ValueStart to the end of the line, blanks trimmed; quotes and trailing
    // comments remain part of it.
    TIniKey Key{std::string(Line.Name), std::string(TrimIniBlanks(ARaw.substr(Line.ValueStart))), LineNo};
    Section.FKeyIndex.emplace(Key.Name, Section.FKeys.size());
    Section.FKeys.push_back(std::move(Key));
  }
}

const TIniSection* TIniIndex::FindSection(std::string_view ASection) const {
  const auto Found = FSectionIndex.find(ASection);
  return Found == FSectionIndex.end() ? nullptr : &FSections[Found->second];
}

const TIniKey* TIniIndex::FindKey(std::string_view ASection, std::string_view AKey) const {
  const TIniSection* Section = FindSection(ASection);
  return Section ? Section->Find(AKey) : nullptr;
}

// ADefault is returned only for a missing key; a key with an empty value returns "".
std::string TIniIndex::ReadString(std::string_view ASection, std::string_view AKey, std::string_view ADefault) const {
  const TIniKey* Key = FindKey(ASection, AKey);
  return Key ? Key->Value : std::string(ADefault);
}

TIniRead TIniIndex::ReadInteger(std::string_view ASection, std::string_view AKey, int& AValue) const {
  const TIniKey* Key = FindKey(ASection, AKey);
  if (!Key) return irMissing;
  return ParseIniInteger(Key->Value, AValue) ? irOk : irBad;
}

TIniRead TIniIndex::ReadFloat(std::string_view ASection, std::string_view AKey, double& AValue) const {
  const TIniKey* Key = FindKey(ASection, AKey);
  if (!Key) return irMissing;
  return ParseIniFloat(Key->Value, AValue) ? irOk : irBad;
}

TIniRead TIniIndex::ReadFloat(std::string_view ASection, std::string_view AKey, float& AValue) const {
  // Starts from the caller's value, so a missing or bad key hands it back unchanged.
  double Value = AValue;
  const TIniRead Result = ReadFloat(ASection, AKey, Value);
  // A finite double can still overflow a float.
  if (Result == irOk && !std::isfinite(static_cast<float>(Value))) return irBad;
  // E.g. "1e39" is a finite double but infinite as a float, so it is irBad above.
  if (Result == irOk) AValue = static_cast<float>(Value);
  return Result;
}

TIniRead TIniIndex::ReadBool(std::string_view ASection, std::string_view AKey, bool& AValue) const {
  int Value = 0;
  const TIniRead Result = ReadInteger(ASection, AKey, Value);
  // Any nonzero integer counts as true; text such as "true" is not an integer and gives irBad.
  if (Result == irOk) AValue = Value != 0;
  return Result;
}

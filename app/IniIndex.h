#pragma once
// One read-only index over an INI text, shared by every reader of INI files (config, skins,
// profiles, themes). Sections keep file order; a section that appears again adds its keys to the
// first one of its name. Section and key lookups are ASCII case-insensitive hash lookups (the
// first key of a name wins), so a theme of thousands of keys reads in milliseconds rather than
// scanning every line per key. Each line is decoded on its own (UTF-8 when valid, else
// Windows-1252); names and values are trimmed of blanks.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// AText without blanks and tabs at either end.
std::string_view TrimIniBlanks(std::string_view AText);

// ASCII case-insensitive equality of section and key names.
bool SameIniName(std::string_view A, std::string_view B);

struct TIniNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view AName) const noexcept;
};
struct TIniNameEqual {
  using is_transparent = void;
  bool operator()(std::string_view A, std::string_view B) const noexcept { return SameIniName(A, B); }
};

// What one line of an INI text is. Name and the value position refer to the line given.
enum TIniLineKind { lkOther, lkSection, lkValue };
struct TIniLine {
  TIniLineKind Kind = lkOther;
  std::string_view Name;       // section name or key, trimmed
  std::size_t ValueStart = 0;  // first non-blank character after '=' (lkValue)
};
// ARaw is one line without its line break (a trailing CR is ignored by the caller).
TIniLine ParseIniLine(std::string_view ARaw);

struct TIniKey {
  std::string Name;
  std::string Value;
  std::size_t Line = 0;  // 0-based line number in the text
};

class TIniSection {
 public:
  std::string Name;
  std::size_t Line = 0;  // the first header of this name
  const std::vector<TIniKey>& Keys() const { return FKeys; }
  // The first key of that name, or nullptr.
  const TIniKey* Find(std::string_view AKey) const;

 private:
  friend class TIniIndex;
  std::vector<TIniKey> FKeys;
  std::unordered_map<std::string, std::size_t, TIniNameHash, TIniNameEqual> FKeyIndex;
};

// Result of reading a typed value: missing keys keep the default silently, bad values are
// reported so the reader can name file, section and key.
enum TIniRead { irMissing, irOk, irBad };

class TIniIndex {
 public:
  TIniIndex() = default;
  // AText: the file's bytes; a UTF-8 byte-order mark is skipped.
  explicit TIniIndex(std::string_view AText);
  // std::nullopt when the file cannot be read or is larger than AMaxBytes.
  static std::optional<TIniIndex> LoadFromFile(const std::filesystem::path& AFile, std::uintmax_t AMaxBytes);

  // Adds the next line of the text (without line break; a trailing CR is dropped).
  void AppendLine(std::string_view ARaw);

  const std::vector<TIniSection>& Sections() const { return FSections; }
  const TIniSection* FindSection(std::string_view ASection) const;
  const TIniKey* FindKey(std::string_view ASection, std::string_view AKey) const;
  bool SectionExists(std::string_view ASection) const { return FindSection(ASection) != nullptr; }
  bool ValueExists(std::string_view ASection, std::string_view AKey) const {
    return FindKey(ASection, AKey) != nullptr;
  }

  std::string ReadString(std::string_view ASection, std::string_view AKey, std::string_view ADefault = {}) const;
  // AValue keeps its value unless the result is irOk. Floats must be finite.
  TIniRead ReadInteger(std::string_view ASection, std::string_view AKey, int& AValue) const;
  TIniRead ReadFloat(std::string_view ASection, std::string_view AKey, double& AValue) const;
  TIniRead ReadFloat(std::string_view ASection, std::string_view AKey, float& AValue) const;
  // An integer: 0 is false, any other is true.
  TIniRead ReadBool(std::string_view ASection, std::string_view AKey, bool& AValue) const;

 private:
  std::vector<TIniSection> FSections;
  std::unordered_map<std::string, std::size_t, TIniNameHash, TIniNameEqual> FSectionIndex;
  static constexpr std::size_t NoSection = static_cast<std::size_t>(-1);
  std::size_t FCurrent = NoSection;  // the section the next key lines belong to
  std::size_t FLineCount = 0;
};

// Whole-text number parsing of INI values (blanks around allowed, period as decimal separator).
// Floats must be finite: NaN and infinity are bad values.
bool ParseIniInteger(std::string_view AText, int& AValue);
bool ParseIniFloat(std::string_view AText, double& AValue);

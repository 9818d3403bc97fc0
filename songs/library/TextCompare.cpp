/*
 * Wraps ICU for locale-aware sorting and case mapping of UTF-8 text. One shared TTextRules, a
 * locale with its collator, is built on first use from the user's environment or replaced by
 * SetTextLocale; CompareText and TextSortKey use its collator, UpperText and LowerText its locale.
 * The code point helpers decode with ICU's UTF-8 macros and turn malformed bytes into U+FFFD.
 */
#include "songs/library/TextCompare.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace {

struct TTextRules {
  icu::Locale Locale;
  std::unique_ptr<icu::Collator> Collator;

  explicit TTextRules(const std::string& AName)
      : Locale(AName.empty() ? icu::Locale::getRoot() : icu::Locale(AName.c_str())) {
    UErrorCode Status = U_ZERO_ERROR;
    Collator.reset(icu::Collator::createInstance(Locale, Status));
    // A locale ICU cannot build a collator for falls back to the root collator.
    if (U_FAILURE(Status) || !Collator) {
      Status = U_ZERO_ERROR;
      Collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), Status));
    }
    // Secondary strength: "pop" equals "Pop", "é" still differs from "e".
    if (Collator) Collator->setStrength(icu::Collator::SECONDARY);
  }
};

std::mutex RulesLock;
std::unique_ptr<TTextRules> Rules;

TTextRules& CurrentRules() {
  std::lock_guard<std::mutex> Guard(RulesLock);
  // The mutex covers only the creation and replacement of Rules.
  if (!Rules) Rules = std::make_unique<TTextRules>(UserTextLocale());
  return *Rules;
}

icu::UnicodeString ToUnicode(std::string_view AText) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(AText.data(), static_cast<int32_t>(AText.size())));
}

std::string ToUtf8(const icu::UnicodeString& AText) {
  std::string Out;
  AText.toUTF8String(Out);
  return Out;
}

}  // namespace

std::string UserTextLocale() {
  std::string Name;
  // The first non-empty variable wins: LC_ALL, then LC_COLLATE, then LANG; e.g. only
  // LANG="de_DE.UTF-8" gives "de_DE".
  for (const char* Variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* Value = std::getenv(Variable);
    if (Value && *Value) {
      Name = Value;
      break;
    }
  }
  // "pl_PL.UTF-8@euro" -> "pl_PL"
  const std::size_t Cut = Name.find_first_of(".@");
  if (Cut != std::string::npos) Name.resize(Cut);
  if (Name == "C" || Name == "POSIX") Name.clear();
  return Name;
}

void SetTextLocale(const std::string& ALocale) {
  // Built before taking the lock, so the ICU setup does not run under it.
  auto NewRules = std::make_unique<TTextRules>(ALocale);
  std::lock_guard<std::mutex> Guard(RulesLock);
  Rules = std::move(NewRules);
}

int CompareText(std::string_view A, std::string_view B) {
  TTextRules& R = CurrentRules();
  UErrorCode Status = U_ZERO_ERROR;
  const UCollationResult Result =
      R.Collator->compareUTF8(icu::StringPiece(A.data(), static_cast<int32_t>(A.size())),
                              icu::StringPiece(B.data(), static_cast<int32_t>(B.size())), Status);
  // On an ICU error the plain byte order of the UTF-8 texts decides.
  if (U_FAILURE(Status)) return A.compare(B);
  return Result == UCOL_LESS ? -1 : (Result == UCOL_GREATER ? 1 : 0);
}

std::string TextSortKey(std::string_view AText) {
  TTextRules& R = CurrentRules();
  const icu::UnicodeString Text = ToUnicode(AText);
  // The first call tries 64 bytes; getSortKey reports the full length even when it does not fit,
  // so at most one second call follows.
  std::string Key(64, '\0');
  int32_t Length = R.Collator->getSortKey(Text, reinterpret_cast<uint8_t*>(Key.data()), static_cast<int32_t>(Key.size()));
  if (Length > static_cast<int32_t>(Key.size())) {
    Key.resize(static_cast<std::size_t>(Length));
    Length = R.Collator->getSortKey(Text, reinterpret_cast<uint8_t*>(Key.data()), static_cast<int32_t>(Key.size()));
  }
  // The key ends with a zero byte that is not needed for comparing.
  Key.resize(Length > 0 ? static_cast<std::size_t>(Length - 1) : 0);
  return Key;
}

std::string UpperText(std::string_view AText) {
  icu::UnicodeString Text = ToUnicode(AText);
  return ToUtf8(Text.toUpper(CurrentRules().Locale));
}

std::string LowerText(std::string_view AText) {
  icu::UnicodeString Text = ToUnicode(AText);
  return ToUtf8(Text.toLower(CurrentRules().Locale));
}

char32_t FirstCodePoint(std::string_view AText) {
  if (AText.empty()) return 0;
  int32_t Offset = 0;
  UChar32 C = 0;
  // U8_NEXT yields a negative code point for a malformed sequence.
  U8_NEXT(reinterpret_cast<const uint8_t*>(AText.data()), Offset, static_cast<int32_t>(AText.size()), C);
  return C < 0 ? U'\uFFFD' : static_cast<char32_t>(C);
}

// Counts code points from the start; e.g. "aé" at index 1 returns the two bytes of "é", and a
// negative index or one past the end returns an empty text.
std::string CodePointAt(std::string_view AText, int AIndex) {
  const auto* Bytes = reinterpret_cast<const uint8_t*>(AText.data());
  const auto Length = static_cast<int32_t>(AText.size());
  int32_t Offset = 0;
  for (int I = 0; Offset < Length; ++I) {
    const int32_t Start = Offset;
    UChar32 C = 0;
    U8_NEXT(Bytes, Offset, Length, C);
    if (I == AIndex) return C < 0 ? CodePointToUtf8(U'\uFFFD') : std::string(AText.substr(Start, Offset - Start));
  }
  return {};
}

std::string CodePointToUtf8(char32_t ACodePoint) {
  uint8_t Buffer[4];
  int32_t Length = 0;
  UBool Error = false;
  // U8_APPEND flags surrogates and values above U+10FFFF, which become the UTF-8 bytes of U+FFFD.
  U8_APPEND(Buffer, Length, 4, static_cast<UChar32>(ACodePoint), Error);
  if (Error) return "\xEF\xBF\xBD";
  return std::string(reinterpret_cast<const char*>(Buffer), static_cast<std::size_t>(Length));
}

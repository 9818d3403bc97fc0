#pragma once
// Text comparison and case mapping for sorting and filtering the song list: locale-aware,
// case-insensitive, following the user's locale (LC_ALL, LC_COLLATE, LANG). All texts are UTF-8.
#include <string>
#include <string_view>

// The locale name used for comparisons, e.g. "pl_PL"; "" is the root locale (also for "C"/"POSIX").
std::string UserTextLocale();
// Replaces the locale of the comparisons and case mapping (tests, other languages); the
// user's locale is taken on first use otherwise.
void SetTextLocale(const std::string& ALocale);

// < 0, 0, > 0 like strcmp; letter case is ignored, accents are not.
int CompareText(std::string_view A, std::string_view B);
// A byte string whose plain byte order equals the order of CompareText (for sorting many texts).
std::string TextSortKey(std::string_view AText);

std::string UpperText(std::string_view AText);
std::string LowerText(std::string_view AText);

// The first code point of AText (0 for an empty text; U+FFFD for a bad byte).
char32_t FirstCodePoint(std::string_view AText);
// The code point at position AIndex (counting code points) as UTF-8; empty when AText is shorter.
std::string CodePointAt(std::string_view AText, int AIndex);
// A code point as UTF-8.
std::string CodePointToUtf8(char32_t ACodePoint);

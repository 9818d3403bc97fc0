#pragma once
// The eight orders of the song list. Texts compare with CompareText (locale-aware, case
// ignored); grouping by a key uses exact equality. Songs with equal sort keys keep their order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TSong;

enum TSongSortOrder {
  ssEdition = 0,   // grouped by Edition
  ssGenre = 1,     // grouped by Genre
  ssLanguage = 2,  // grouped by Language
  ssFolder = 3,    // grouped by Header2.Folder
  ssTitle = 4,     // letter buckets of Title, each by Title
  ssArtist = 5,    // letter buckets of Artist, each by Artist
  ssTitleAll = 6,  // the whole list by Title
  ssArtistAll = 7  // the whole list by Artist
};

using TSongList = std::vector<std::unique_ptr<TSong>>;

// Reorders ASongs in place; an unknown order leaves the list as it is.
void SortSongList(TSongList& ASongs, int AOrder);

// The order (indices into AKeys) that groups equal keys (exact), each group in list order, the
// groups ordered by their key; groups whose keys compare equal (Pop, pop) keep the order of
// their first appearance, so they end up side by side.
std::vector<std::size_t> GroupedOrder(const std::vector<std::string>& AKeys);

// Bucket number of a text's first upper-cased character: 4 x its code, with the Polish letters
// Ą Ć Ę Ł Ń Ó Ś Ż Ź placed right after their base letter.
std::uint32_t LetterBucket(std::string_view AText);
std::uint32_t LetterBucketOfCodePoint(char32_t AUpper);

// The category letter of a text: its first character after upper-casing, "#" for a digit.
std::string LetterKey(std::string_view AText);

// A bucket sorted by artist that holds more songs than this is split at the letter N first.
constexpr std::size_t ArtistBucketSplitSize = 50;

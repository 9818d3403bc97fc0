/*
 * Reorders the owned song list by building a TSortItem per song, sorting those items, then moving
 * every song into its new place in one pass. Grouped orders take their sequence from GroupedOrder,
 * which computes one collation key per distinct value. Letter orders sort by bucket, then split
 * part, then key, and whole-list orders sort by key alone. All sorts are stable.
 */
#include "songs/library/SongSort.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "app/Profiler.h"
#include "songs/library/TextCompare.h"
#include "songs/model/Song.h"

namespace {

// Sorting compares byte strings: the collation key is computed once per song instead of once
// per comparison.
struct TSortItem {
  // The song's position before sorting; ApplyOrder moves ASongs[Index] to this item's place.
  std::size_t Index;
  std::uint32_t Bucket;
  int Part;
  std::string Key;
};

void ApplyOrder(TSongList& ASongs, const std::vector<TSortItem>& AItems) {
  TSongList Sorted;
  Sorted.reserve(ASongs.size());
  // The moved-from pointers left in ASongs end up in Sorted after the swap and are destroyed with
  // it.
  for (const TSortItem& Item : AItems) Sorted.push_back(std::move(ASongs[Item.Index]));
  ASongs.swap(Sorted);
}

void StableSortItems(std::vector<TSortItem>& AItems) {
  std::stable_sort(AItems.begin(), AItems.end(), [](const TSortItem& A, const TSortItem& B) {
    if (A.Bucket != B.Bucket) return A.Bucket < B.Bucket;
    if (A.Part != B.Part) return A.Part < B.Part;
    return A.Key < B.Key;
  });
}

const std::string& GroupKey(const TSong& ASong, int AOrder) {
  switch (AOrder) {
    case ssEdition: return ASong.Header.Edition;
    case ssGenre: return ASong.Header.Genre;
    case ssLanguage: return ASong.Header.Language;
    // ssFolder and any other value land here.
    default: return ASong.Header2.Folder;
  }
}

void SortGrouped(TSongList& ASongs, int AOrder) {
  std::vector<std::string> Keys;
  Keys.reserve(ASongs.size());
  for (const auto& Song : ASongs) Keys.push_back(GroupKey(*Song, AOrder));
  std::vector<TSortItem> Items;
  Items.reserve(ASongs.size());
  // These items are already in their final order, so no sort runs and bucket, part and key stay
  // unused.
  for (const std::size_t I : GroupedOrder(Keys)) Items.push_back({I, 0, 0, {}});
  ApplyOrder(ASongs, Items);
}

void SortBuckets(TSongList& ASongs, bool AByArtist) {
  std::vector<TSortItem> Items;
  Items.reserve(ASongs.size());
  std::unordered_map<std::uint32_t, std::size_t> BucketSize;
  for (std::size_t I = 0; I < ASongs.size(); ++I) {
    const std::string& Text = AByArtist ? ASongs[I]->Header.Artist : ASongs[I]->Header.Title;
    const std::uint32_t Bucket = LetterBucket(Text);
    // BucketSize counts the songs in each bucket for the artist split below.
    ++BucketSize[Bucket];
    Items.push_back({I, Bucket, 0, TextSortKey(Text)});
  }
  // Example: a bucket of 51 artists starting with A exceeds the limit of 50. An artist whose
  // second letter is b gets Part 0, one whose second letter is v gets Part 1, and all of part 0
  // sorts ahead.
  if (AByArtist) {
    // Large artist buckets: the artists whose second letter comes before N first.
    for (TSortItem& Item : Items)
      if (BucketSize[Item.Bucket] > ArtistBucketSplitSize)
        Item.Part = CompareText(CodePointAt(ASongs[Item.Index]->Header.Artist, 1), "N") < 0 ? 0 : 1;
  }
  StableSortItems(Items);
  ApplyOrder(ASongs, Items);
}

void SortWhole(TSongList& ASongs, bool AByArtist) {
  std::vector<TSortItem> Items;
  Items.reserve(ASongs.size());
  for (std::size_t I = 0; I < ASongs.size(); ++I)
    Items.push_back({I, 0, 0, TextSortKey(AByArtist ? ASongs[I]->Header.Artist : ASongs[I]->Header.Title)});
  StableSortItems(Items);
  ApplyOrder(ASongs, Items);
}

}  // namespace

// Example: keys [B, A, B], with A's sort key below B's, give groups B=0 and A=1, Rank [1, 0] and
// Order [1, 0, 2].
std::vector<std::size_t> GroupedOrder(const std::vector<std::string>& AKeys) {
  std::unordered_map<std::string, std::size_t> GroupOf;
  std::vector<const std::string*> Keys;
  std::vector<std::size_t> Group(AKeys.size());
  for (std::size_t I = 0; I < AKeys.size(); ++I) {
    // try_emplace keeps the first index for each exact key, so groups are numbered by first
    // appearance. Keys points into AKeys, which outlives this call.
    auto [It, Added] = GroupOf.try_emplace(AKeys[I], Keys.size());
    if (Added) Keys.push_back(&AKeys[I]);
    Group[I] = It->second;
  }
  std::vector<std::string> SortKeys;
  SortKeys.reserve(Keys.size());
  // Computes one collation key per group rather than one per song.
  for (const std::string* Key : Keys) SortKeys.push_back(TextSortKey(*Key));
  std::vector<std::size_t> GroupRank(Keys.size());
  std::iota(GroupRank.begin(), GroupRank.end(), 0);
  std::stable_sort(GroupRank.begin(), GroupRank.end(),
                   [&](std::size_t A, std::size_t B) { return SortKeys[A] < SortKeys[B]; });
  std::vector<std::size_t> Rank(Keys.size());
  // Rank inverts GroupRank: it maps each group to its position in the sorted group order.
  for (std::size_t R = 0; R < GroupRank.size(); ++R) Rank[GroupRank[R]] = R;
  std::vector<std::size_t> Order(AKeys.size());
  std::iota(Order.begin(), Order.end(), 0);
  // Stable, so the songs of one group keep their list order.
  std::stable_sort(Order.begin(), Order.end(), [&](std::size_t A, std::size_t B) { return Rank[Group[A]] < Rank[Group[B]]; });
  return Order;
}

std::uint32_t LetterBucketOfCodePoint(char32_t AUpper) {
  switch (AUpper) {
    case U'\u0104': return 261;  // Ą after A (260)
    case U'\u0106': return 269;  // Ć after C
    case U'\u0118': return 277;  // Ę after E
    case U'\u0141': return 305;  // Ł after L
    case U'\u0143': return 313;  // Ń after N
    case U'\u00D3': return 317;  // Ó after O
    case U'\u015A': return 333;  // Ś after S
    case U'\u017B': return 361;  // Ż after Z (360)
    case U'\u0179': return 362;  // Ź after Ż
    // Every default bucket is a multiple of 4, so the values in between never clash with one: A is
    // 260 and B is 264, which leaves 261 for Ą.
    default: return 4 * static_cast<std::uint32_t>(AUpper);
  }
}

std::uint32_t LetterBucket(std::string_view AText) {
  // An empty text gets bucket 0, which sorts before any character.
  if (AText.empty()) return 0;
  // Only the first character matters: upper-case a short head, not the whole text.
  return LetterBucketOfCodePoint(FirstCodePoint(UpperText(CodePointAt(AText, 0))));
}

std::string LetterKey(std::string_view AText) {
  if (AText.empty()) return {};
  const std::string Upper = UpperText(CodePointAt(AText, 0));
  const char32_t First = FirstCodePoint(Upper);
  // All digits share the key "#"; an empty text gives an empty key.
  if (First >= U'0' && First <= U'9') return "#";
  return CodePointToUtf8(First);
}

void SortSongList(TSongList& ASongs, int AOrder) {
  Profiler().Event3("TSongs.Sort", pSongs, ptSongs, petBegin, AOrder);
  switch (AOrder) {
    case ssEdition:
    case ssGenre:
    case ssLanguage:
    case ssFolder: SortGrouped(ASongs, AOrder); break;
    case ssTitle: SortBuckets(ASongs, false); break;
    case ssArtist: SortBuckets(ASongs, true); break;
    case ssTitleAll: SortWhole(ASongs, false); break;
    case ssArtistAll: SortWhole(ASongs, true); break;
    default: break;
  }
  Profiler().Event3("TSongs.Sort", pSongs, ptSongs, petEnd, AOrder);
}

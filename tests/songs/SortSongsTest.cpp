/*
 * Tests ordering of a song list by artist, title, edition, genre, language and folder, plus the
 * letter helpers the sort relies on. LetterBucket and LetterKey map a text's first character to a
 * bucket number and a heading letter. TSongs::Sort takes an order constant and rearranges Songs,
 * keeping input order for equal keys. The fixtures derive from TSongLocaleTest, and the text
 * comparison test sets the text locale itself and puts the user's locale back when it ends.
 */
#include <gtest/gtest.h>

#include "songs/library/SongSort.h"
#include "tests/songs/SongsTestLibrary.h"

namespace {

class SortSongs : public TSongLocaleTest {
 protected:
  // Filled by FillSongs in each test. Row fields come in this order: artist, title, then edition,
  // genre, language and folder where a test needs them.
  TSongs List;
};

struct TBucketCase {
  std::string Text;
  std::uint32_t Bucket;
};

// Lets gtest name each parameter by its text instead of dumping the struct's bytes.
void PrintTo(const TBucketCase& ACase, std::ostream* AOut) { *AOut << '"' << ACase.Text << '"'; }

class SortLetterBucket : public TSongLocaleTest, public ::testing::WithParamInterface<TBucketCase> {};

TEST_P(SortLetterBucket, FirstUpperCasedLetter) { EXPECT_EQ(LetterBucket(GetParam().Text), GetParam().Bucket); }

// Base letters step by four (a 260, b 264, l 304, m 308, z 360), which leaves room for each Polish
// letter right after its base: ą 261, ł 305, ż 361, ź 362. That is why Ł sorts between L and M. A
// first character without such a slot, such as a digit or é, gets the value written as a product,
// and the empty text gives 0.
INSTANTIATE_TEST_SUITE_P(Letters, SortLetterBucket,
                         ::testing::Values(TBucketCase{"abba", 260}, TBucketCase{"ąka", 261}, TBucketCase{"Bravo", 264},
                                           TBucketCase{"ćma", 269}, TBucketCase{"Ęx", 277}, TBucketCase{"lady", 304},
                                           TBucketCase{"łzy", 305}, TBucketCase{"Mama", 308}, TBucketCase{"ńa", 313},
                                           TBucketCase{"óz", 317}, TBucketCase{"śpiew", 333},
                                           TBucketCase{"zebra", 360}, TBucketCase{"żuk", 361},
                                           TBucketCase{"źdźbło", 362}, TBucketCase{"1999", 4 * 49},
                                           TBucketCase{"é", 4 * 0xC9}, TBucketCase{"", 0}));

// Every digit maps to the one heading "#". Letters are upper-cased even with accents, other
// characters stay as they are, and empty text gives an empty key.
TEST(SortLetterKey, DigitsShareHashAndLettersAreUpperCased) {
  EXPECT_EQ(LetterKey("2Pac"), "#");
  EXPECT_EQ(LetterKey("9"), "#");
  EXPECT_EQ(LetterKey("abba"), "A");
  EXPECT_EQ(LetterKey("łzy"), "Ł");
  EXPECT_EQ(LetterKey("!!!"), "!");
  EXPECT_EQ(LetterKey(""), "");
}

TEST_F(SortSongs, ArtistBucketsPutLStrokeBetweenLAndM) {
  // Mixes case and Polish letters so that both bucket order and the case-blind order inside a
  // bucket are checked. L, Ł and M stay separate groups, and Ż comes before Ź as their bucket
  // values say.
  FillSongs(List, {{"Mango", "1"}, {"łzy", "2"}, {"Lady", "3"}, {"Zoo", "4"}, {"Żuk", "5"}, {"Łódź", "6"},
                   {"abc", "7"}, {"Źrebak", "8"}, {"Ąbc", "9"}, {"Lemon", "10"}});
  List.Sort(ssArtist);
  EXPECT_EQ(Artists(List.Songs), (std::vector<std::string>{"abc", "Ąbc", "Lady", "Lemon", "Łódź", "łzy", "Mango", "Zoo",
                                                            "Żuk", "Źrebak"}));
}

TEST_F(SortSongs, TitleBucketsSortByTitleIgnoringCase) {
  FillSongs(List, {{"x", "beta"}, {"x", "Alpha"}, {"x", "alpha"}, {"x", "Bar"}, {"x", "1 Love"}});
  List.Sort(ssTitle);
  // Alpha and alpha compare equal and keep their list order.
  EXPECT_EQ(Titles(List.Songs), (std::vector<std::string>{"1 Love", "Alpha", "alpha", "Bar", "beta"}));
}

// Three spellings of one artist compare equal, so both the bucketed and the whole-list artist sort
// must keep the input order 3, 1, 2.
TEST_F(SortSongs, EqualArtistsKeepTheirOrder) {
  FillSongs(List, {{"ABBA", "3"}, {"abba", "1"}, {"Abba", "2"}});
  List.Sort(ssArtist);
  EXPECT_EQ(Titles(List.Songs), (std::vector<std::string>{"3", "1", "2"}));
  List.Sort(ssArtistAll);
  EXPECT_EQ(Titles(List.Songs), (std::vector<std::string>{"3", "1", "2"}));
}

TEST_F(SortSongs, LargeArtistBucketIsSplitAtTheLetterN) {
  // 51 artists starting with T: those with a second letter before N come first, each part sorted.
  std::vector<TSongRow> Rows;
  // The Band 100 to 148 all have second letter h, below N, so with Tabu they fill the first part.
  // Toto, with o, lands alone in the second part.
  for (int I = 0; I < 49; ++I) Rows.push_back({"The Band " + std::to_string(100 + I), "t"});
  Rows.push_back({"Toto", "t"});
  Rows.push_back({"Tabu", "t"});
  FillSongs(List, Rows);
  List.Sort(ssArtist);
  const auto Sorted = Artists(List.Songs);
  ASSERT_EQ(Sorted.size(), 51u);
  EXPECT_EQ(Sorted.front(), "Tabu");
  EXPECT_EQ(Sorted[1], "The Band 100");
  EXPECT_EQ(Sorted[49], "The Band 148");
  EXPECT_EQ(Sorted.back(), "Toto");

  // Second letters from N on (ñ included: accents do not move a letter) form the second part.
  Rows.back() = {"Tz", "t"};
  // Tñ counts as n, so the second part becomes Tñ, Toto, Tz in that order.
  Rows.push_back({"Tñ", "t"});
  FillSongs(List, Rows);
  List.Sort(ssArtist);
  const auto Split = Artists(List.Songs);
  EXPECT_EQ(Split[Split.size() - 3], "Tñ");
  EXPECT_EQ(Split[Split.size() - 2], "Toto");
  EXPECT_EQ(Split.back(), "Tz");
}

TEST_F(SortSongs, WholeListByArtistIsInArtistOrderEvenWhenLarge) {
  std::vector<TSongRow> Rows;
  // Names cycle the first letter from z down to a: I 0 gives "zn0", I 25 gives "an25", I 26 gives
  // "zn26". The 60 rows fill every letter, repeat z to s a third time, and all share the second
  // letter n.
  for (int I = 0; I < 60; ++I) Rows.push_back({std::string(1, static_cast<char>('z' - I % 26)) + "n" + std::to_string(I), "t"});
  Rows.push_back({"Abba", "t"});
  FillSongs(List, Rows);
  List.Sort(ssArtistAll);
  const auto Sorted = Artists(List.Songs);
  // Checking adjacent pairs with CompareText is enough to prove order over the whole list.
  for (std::size_t I = 1; I < Sorted.size(); ++I) EXPECT_LE(CompareText(Sorted[I - 1], Sorted[I]), 0) << I;
  EXPECT_EQ(Sorted.front(), "Abba");
}

TEST_F(SortSongs, WholeListByTitle) {
  // Ć follows C when the rest of the text matches, and case is ignored, so apple comes before Cma.
  FillSongs(List, {{"a", "Zebra"}, {"b", "ćma"}, {"c", "apple"}, {"d", "Cma"}});
  List.Sort(ssTitleAll);
  EXPECT_EQ(Titles(List.Songs), (std::vector<std::string>{"apple", "Cma", "ćma", "Zebra"}));
}

// Rows give artist, title and edition. Lower-case pop and capitalised Pop stay separate but
// adjacent groups, with pop first. Each group keeps list order, so titles 1 and 5 stay in that
// order.
TEST_F(SortSongs, EditionsPopAndPopFormTwoAdjacentGroups) {
  FillSongs(List, {{"A1", "1", "pop"}, {"A2", "2", "Rock"}, {"A3", "3", "Pop"}, {"A4", "4", "Dance"},
                   {"A5", "5", "pop"}});
  List.Sort(ssEdition);
  std::vector<std::string> Editions;
  for (const auto& Song : List.Songs) Editions.push_back(Song->Header.Edition);
  EXPECT_EQ(Editions, (std::vector<std::string>{"Dance", "pop", "pop", "Pop", "Rock"}));
  EXPECT_EQ(Titles(List.Songs), (std::vector<std::string>{"4", "1", "5", "3", "2"}));
}

struct TGroupCase {
  int Order;
  std::vector<TSongRow> Rows;
  std::vector<std::string> Titles;
};

void PrintTo(const TGroupCase& ACase, std::ostream* AOut) { *AOut << "order " << ACase.Order; }

class SortGroups : public TSongLocaleTest, public ::testing::WithParamInterface<TGroupCase> {};

// Groups come in key order; each keeps the order the list had (artist order after an artist sort).
TEST_P(SortGroups, KeyOrderThenListOrder) {
  TSongs List;
  FillSongs(List, GetParam().Rows);
  // The artist sort sets the order inside each group, which the second sort must keep. For genre,
  // Rock holds Bob then Zed, so the titles run 3 then 1.
  List.Sort(ssArtist);
  List.Sort(GetParam().Order);
  EXPECT_EQ(Titles(List.Songs), GetParam().Titles);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SortGroups,
    ::testing::Values(
        TGroupCase{ssGenre,
                   {{"Zed", "1", "", "Rock"}, {"Abe", "2", "", "Pop"}, {"Bob", "3", "", "Rock"}, {"Cid", "4", "", "Jazz"}},
                   {"4", "2", "3", "1"}},
        TGroupCase{ssLanguage,
                   {{"Zed", "1", "", "", "Polish"}, {"Abe", "2", "", "", "English"}, {"Bob", "3", "", "", "polish"},
                    {"Cid", "4", "", "", "Deutsch"}},
                   {"4", "2", "3", "1"}},
        TGroupCase{ssFolder,
                   {{"Zed", "1", "", "", "", "Rock"}, {"Abe", "2", "", "", "", "Pop"}, {"Bob", "3", "", "", "", "Rock"}},
                   {"2", "3", "1"}},
        TGroupCase{ssEdition,
                   {{"Zed", "1", "SingStar"}, {"Abe", "2", "Ultra"}, {"Bob", "3", "SingStar"}},
                   {"3", "1", "2"}}));

// Orders outside the known constants, 8 and -1, leave the list untouched instead of failing.
TEST_F(SortSongs, UnknownOrderLeavesTheList) {
  FillSongs(List, {{"b", "1"}, {"a", "2"}});
  List.Sort(8);
  List.Sort(-1);
  EXPECT_EQ(Titles(List.Songs), (std::vector<std::string>{"1", "2"}));
}

TEST(SortTextCompare, CaseIgnoredAccentsKept) {
  // Polish rules are needed for the Ł and é checks below; the last line puts the user's locale
  // back for later tests.
  SetTextLocale("pl_PL");
  EXPECT_EQ(CompareText("pop", "POP"), 0);
  EXPECT_LT(CompareText("Lato", "Łato"), 0);
  EXPECT_LT(CompareText("Łato", "Mato"), 0);
  EXPECT_LT(CompareText("e", "é"), 0);
  // TextSortKey must agree with CompareText: case is ignored and Ł sorts before M.
  EXPECT_EQ(TextSortKey("Pop"), TextSortKey("pop"));
  EXPECT_LT(TextSortKey("Łato"), TextSortKey("mato"));
  EXPECT_EQ(UpperText("łódź"), "ŁÓDŹ");
  SetTextLocale("tr_TR");
  EXPECT_EQ(UpperText("i"), "İ");  // the user's locale decides the case rules
  SetTextLocale(UserTextLocale());
}

}  // namespace

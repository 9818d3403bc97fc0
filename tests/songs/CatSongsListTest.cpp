/*
 * These tests cover the category list built from songs whose header names several languages,
 * genres or tags. SetUp fills three songs and gives the first two languages, two genres and two
 * tags. Build sets the sort order and tab use and then rebuilds the category list. Shape reads the
 * entries back as "[name] title" for category headers and as the plain title for songs, optionally
 * only the visible ones, so each expectation shows the list's whole layout.
 */
#include <gtest/gtest.h>

#include "songs/library/CatSongs.h"
#include "tests/songs/SongsTestLibrary.h"

namespace {

// Songs of 1.x files may name several languages, genres or editions, and tags.
class CatSongsLists : public TSongLocaleTest {
 protected:
  void SetUp() override {
    TSongLocaleTest::SetUp();
    FillSongs(List, {{"Abe", "both"}, {"Bea", "english"}, {"Cid", "spanish"}});
    // The first song is the one placed in more than one category. Both Language and Languages are
    // set, so the expected listing under [English] and [Spanish] depends on Languages holding two
    // values.
    auto& Both = List.Songs[0]->Header;
    Both.Language = "English, Spanish";
    Both.Languages = {"English", "Spanish"};
    Both.Genres = {"Pop", "Rock"};
    Both.Tags = {"live", "duet version"};
    List.Songs[1]->Header.Language = "English";
    List.Songs[2]->Header.Language = "Spanish";
  }
  // The sort order and tab flag must be set before Rebuild, because Rebuild reads them when it
  // builds the entries.
  void Build(int AOrder, bool ATabs) {
    Cat.SetSortOrder(AOrder);
    Cat.SetUseTabs(ATabs);
    Cat.Rebuild(List);
  }
  // A header's Artist holds the category name and its Title holds the count text. Without a loaded
  // language the count shows the raw key SING_SONGS.
  std::vector<std::string> Shape(bool AVisibleOnly = false) const {
    std::vector<std::string> Out;
    for (const TSong* Entry : Cat.Entries())
      if (!AVisibleOnly || Entry->Visible)
        Out.push_back(Entry->Main ? "[" + Entry->Header.Artist + "] " + Entry->Header.Title : Entry->Header.Title);
    return Out;
  }
  TSongs List;
  TCatSongs Cat;
};

TEST_F(CatSongsLists, SongIsInTheCategoryOfEachValue) {
  Build(ssLanguage, true);
  EXPECT_EQ(Shape(), (std::vector<std::string>{"[English] ( 2 SING_SONGS )", "both", "english",
                                               "[Spanish] ( 2 SING_SONGS )", "both", "spanish"}));
  // Each place is an entry of its own, so opening one category shows its songs only.
  Cat.ShowCategory(1);
  // Opening category 1 ([Spanish]) shows only the songs at its own place. The copy of "both" under
  // [English] stays hidden.
  EXPECT_EQ(Shape(true), (std::vector<std::string>{"[English] ( 2 SING_SONGS )", "[Spanish] ( 2 SING_SONGS )", "both",
                                                   "spanish"}));
  // Entry 4 is the second place of "both". It is an alias entry that points back to the listed
  // song and keeps its LoadID.
  EXPECT_EQ(Cat.Entry(4)->AliasOf, List.Songs[0].get());
  EXPECT_EQ(Cat.Entry(4)->Header2.LoadID, List.Songs[0]->Header2.LoadID);
}

TEST_F(CatSongsLists, GenresAndOrdersWithoutTabsListEachSongOnce) {
  Build(ssGenre, true);
  EXPECT_EQ(Shape(), (std::vector<std::string>{"[Pop] ( 1 SING_SONGS )", "both", "[Rock] ( 1 SING_SONGS )", "both",
                                               "[Unknown] ( 2 SING_SONGS )", "english", "spanish"}));
  // Without tabs each song appears once, whatever its number of languages.
  Build(ssLanguage, false);
  EXPECT_EQ(Shape(), (std::vector<std::string>{"english", "both", "spanish"}));
}

TEST_F(CatSongsLists, FilterFindsTagsAndShowsEachSongOnce) {
  Build(ssLanguage, true);
  // Tag matching ignores case.
  Cat.Filter("LIVE");
  EXPECT_EQ(Shape(true), std::vector<std::string>{"both"});
  Cat.Filter("a|e");  // the end of an artist's name still spans into the title
  EXPECT_EQ(Shape(true), std::vector<std::string>{"english"});
  Cat.Filter("live, duet");  // a filter does not span two tags
  EXPECT_TRUE(Shape(true).empty());
  Cat.Filter("");
  // An empty filter brings back the closed category headers only.
  EXPECT_EQ(Shape(true), (std::vector<std::string>{"[English] ( 2 SING_SONGS )", "[Spanish] ( 2 SING_SONGS )"}));
}

}  // namespace

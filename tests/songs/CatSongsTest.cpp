/*
 * These tests cover how TCatSongs builds its category list and works with it. Each test fills List
 * from rows and rebuilds with a sort order and tab setting. The results are read back through
 * Shape (header name and count, or song title) and Visibility. A row gives, as the tests use it,
 * the artist and title, then the edition, genre, language and folder. With tabs, the entries run
 * header first, then that category's songs. Show, hide and click calls change only Visible and
 * CatNumShow, and the index mapping and selection methods work from those flags.
 */
#include <gtest/gtest.h>

#include "app/Language.h"
#include "songs/library/CatSongs.h"
#include "tests/songs/SongsTestLibrary.h"

namespace {

class CatSongsBuild : public TSongLocaleTest {
 protected:
  // FillSongs is called on every Build, so each test controls the whole list.
  void Build(int AOrder, bool ATabs, const std::vector<TSongRow>& ARows) {
    FillSongs(List, ARows);
    Cat.SetSortOrder(AOrder);
    Cat.SetUseTabs(ATabs);
    Cat.Rebuild(List);
  }
  // "name:count" for categories, the title for songs.
  std::vector<std::string> Shape() const {
    std::vector<std::string> Out;
    for (const TSong* Entry : Cat.Entries())
      Out.push_back(Entry->Main ? "[" + Entry->Header.Artist + "] " + Entry->Header.Title : Entry->Header.Title);
    return Out;
  }
  std::vector<bool> Visibility() const {
    std::vector<bool> Out;
    for (const TSong* Entry : Cat.Entries()) Out.push_back(Entry->Visible);
    return Out;
  }
  TSongs List;
  TCatSongs Cat;
};

// The letters ignore case ("abba" and "ACDC" share [A]), and any leading digit goes to [0-9],
// which sorts first. Headers start visible and songs hidden. ParentCatNum is the category's
// position (0, 1, 2), and CatNumShow is -1 while no category is open.
TEST_F(CatSongsBuild, ArtistTabsShareLettersAndDigits) {
  Build(ssArtist, true, {{"abba", "s1"}, {"2Pac", "s2"}, {"ACDC", "s3"}, {"50 Cent", "s4"}, {"Bob", "s5"}});
  EXPECT_EQ(Shape(), (std::vector<std::string>{"[0-9] ( 2 SING_SONGS )", "s2", "s4", "[A] ( 2 SING_SONGS )", "s1", "s3",
                                               "[B] ( 1 SING_SONGS )", "s5"}));
  EXPECT_EQ(Visibility(), (std::vector<bool>{true, false, false, true, false, false, true, false}));
  std::vector<int> Parents;
  for (const TSong* Entry : Cat.Entries()) Parents.push_back(Entry->ParentCatNum);
  EXPECT_EQ(Parents, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2}));
  EXPECT_EQ(Cat.Entry(0)->OrderTyp, 0);
  EXPECT_EQ(Cat.CatNumShow(), -1);
}

TEST_F(CatSongsBuild, TitleUsesTheTranslatedWordForSongs) {
  // Only while a language file is loaded does the count read "songs" instead of the key. Language
  // is reset right after the build, so later tests see no language.
  Language = std::make_unique<TLanguage>(std::string(CANTOVO_DATA) + "/Languages/");
  Language->LoadLanguageFile("English");
  Build(ssTitle, true, {{"x", "alpha"}, {"y", "Again"}});
  Language.reset();
  EXPECT_EQ(Shape(), (std::vector<std::string>{"[A] ( 2 songs )", "Again", "alpha"}));
}

TEST_F(CatSongsBuild, GenresDifferingInCaseAreOneCategoryNamedAfterTheFirst) {
  // Genres match without regard to case. Abe sorts before Zed, so the category takes Abe's
  // spelling "Rock".
  Build(ssGenre, true, {{"Zed", "z", "", "rock"}, {"Abe", "a", "", "Rock"}, {"Cid", "c", "", "Pop"}});
  EXPECT_EQ(Shape(), (std::vector<std::string>{"[Pop] ( 1 SING_SONGS )", "c", "[Rock] ( 2 SING_SONGS )", "a", "z"}));
}

TEST_F(CatSongsBuild, EditionsDifferingInCaseAreTwoCategories) {
  // The artist sort comes first, so "Pop" (of Abe) appears before "pop" (of Zed).
  Build(ssEdition, true, {{"Zed", "z", "pop"}, {"Abe", "a", "Pop"}, {"Cid", "c", "Pop"}});
  EXPECT_EQ(Shape(), (std::vector<std::string>{"[Pop] ( 2 SING_SONGS )", "a", "c", "[pop] ( 1 SING_SONGS )", "z"}));
}

TEST_F(CatSongsBuild, LanguageAndFolderCategories) {
  Build(ssLanguage, true, {{"B", "b", "", "", "Polish"}, {"A", "a", "", "", "English"}});
  EXPECT_EQ(Shape(), (std::vector<std::string>{"[English] ( 1 SING_SONGS )", "a", "[Polish] ( 1 SING_SONGS )", "b"}));
  Build(ssFolder, true, {{"B", "b", "", "", "", "Rock"}, {"A", "a", "", "", "", "Rock"}});
  EXPECT_EQ(Shape(), (std::vector<std::string>{"[Rock] ( 2 SING_SONGS )", "a", "b"}));
}

TEST_F(CatSongsBuild, WithoutTabsOnlySongsAllVisible) {
  Build(ssEdition, false, {{"Zed", "z", "Pop"}, {"Abe", "a", "Ultra"}, {"Cid", "c", "Pop"}});
  // The order is edition first and then artist: Pop holds Cid (c) and Zed (z), then Ultra holds
  // Abe (a).
  EXPECT_EQ(Shape(), (std::vector<std::string>{"c", "z", "a"}));  // Pop before Ultra, artists within
  EXPECT_EQ(Visibility(), (std::vector<bool>{true, true, true}));
}

TEST_F(CatSongsBuild, RebuildReplacesTheEarlierCategories) {
  Build(ssArtist, true, {{"Abe", "a"}, {"Bob", "b"}});
  // The two headers and two songs make 4 entries.
  ASSERT_EQ(Cat.GetSongCount(), 4);
  Cat.SetSortOrder(ssTitle);
  Cat.Rebuild(List);  // the old category entries are gone; ASan reports any use of them
  EXPECT_EQ(Shape(), (std::vector<std::string>{"[A] ( 1 SING_SONGS )", "a", "[B] ( 1 SING_SONGS )", "b"}));
  Cat.SetUseTabs(false);
  Cat.Rebuild(List);
  // Without tabs only the 2 songs remain.
  EXPECT_EQ(Cat.GetSongCount(), 2);
  Cat.ClearSongs();
  EXPECT_EQ(Cat.GetSongCount(), 0);
  // AddSong appends the song pointer itself. Entry past the end gives nullptr.
  Cat.AddSong(List.Songs[0].get());
  EXPECT_EQ(Cat.Entry(0), List.Songs[0].get());
  EXPECT_EQ(Cat.Entry(1), nullptr);
}

TEST_F(CatSongsBuild, CategoryCoversComeFromTheLookup) {
  std::vector<std::string> Asked;
  // The lookup receives the category key ("#" for digits, the letter otherwise). It returns a full
  // path, or an empty string for no cover.
  Cat.SetCategoryCoverLookup([&](const std::string& AName) {
    Asked.push_back(AName);
    return AName == "#" ? std::string("/covers/artist/#.jpg") : std::string();
  });
  Build(ssArtist, true, {{"2Pac", "p"}, {"Abe", "a"}});
  EXPECT_EQ(Asked, (std::vector<std::string>{"#", "A"}));
  const TSong& Digits = *Cat.Entry(0);
  EXPECT_EQ(Digits.Header.Artist, "0-9");
  EXPECT_EQ(Digits.Header.Cover, "#.jpg");
  // The returned path is split into the folder (Dir) and the file name (Cover).
  EXPECT_EQ(Digits.Header2.Dir, "/covers/artist");
  EXPECT_TRUE(Digits.Header2.CoverExists);
  // For "A" the lookup returned empty, so its header has no cover.
  EXPECT_FALSE(Cat.Entry(2)->Header2.CoverExists);
  EXPECT_TRUE(Cat.Entry(2)->Header.Cover.empty());
}

TEST_F(CatSongsBuild, ShowHideAndClickCategories) {
  Build(ssArtist, true, {{"Abe", "a1"}, {"Ann", "a2"}, {"Bob", "b1"}, {"Cid", "c1"}});
  // [A] a1 a2 [B] b1 [C] c1
  Cat.ShowCategory(1);
  EXPECT_EQ(Visibility(), (std::vector<bool>{true, false, false, true, true, true, false}));
  EXPECT_EQ(Cat.CatNumShow(), 1);
  // ClickCategoryButton takes an entry index, not a category number.
  Cat.ClickCategoryButton(0);  // another category: opens it, closes the songs of the first
  EXPECT_EQ(Visibility(), (std::vector<bool>{true, true, true, true, false, true, false}));
  EXPECT_EQ(Cat.CatNumShow(), 0);
  Cat.ClickCategoryButton(1);  // a song of the open category: the same category, so it closes
  EXPECT_EQ(Visibility(), (std::vector<bool>{true, false, false, true, false, true, false}));
  EXPECT_EQ(Cat.CatNumShow(), -1);
  Cat.ClickCategoryButton(5);
  Cat.ClickCategoryButton(5);  // re-clicking the open category's entry closes it
  EXPECT_EQ(Visibility(), (std::vector<bool>{true, false, false, true, false, true, false}));
  EXPECT_EQ(Cat.CatNumShow(), -1);
  Cat.ClickCategoryButton(99);  // no such entry
  EXPECT_EQ(Cat.CatNumShow(), -1);
  Cat.ShowCategory(2);
  Cat.HideCategory(2);
  EXPECT_EQ(Visibility(), (std::vector<bool>{true, false, false, true, false, true, false}));
}

// The entries are [A] 0, a1 1, a2 2, [B] 3, b1 4. After showing [A] and hiding [B], only 0, 1 and
// 2 are visible: 3 covers, 2 songs and 1 tab.
TEST_F(CatSongsBuild, CountsAndIndexMapping) {
  Build(ssArtist, true, {{"Abe", "a1"}, {"Ann", "a2"}, {"Bob", "b1"}});
  Cat.ShowCategory(0);  // [A] a1 a2 [B] b1  ->  visible: 0 1 2 3
  Cat.Entry(3)->Visible = false;
  // visible: [A] a1 a2 . b1(hidden)
  EXPECT_EQ(Cat.GetVisibleCoversCount(), 3);
  EXPECT_EQ(Cat.GetVisibleSongsCount(), 2);
  EXPECT_EQ(Cat.GetVisibleTabsCount(), 1);
  // Each row counts the visible entries before the given index. For index 3, entries 0 to 2 are
  // visible (3), of which a1 and a2 are songs (2) and [A] is a tab (1).
  const int Expected[][4] = {
      // index, visible before, visible songs before, visible tabs before
      {0, 0, 0, 0}, {1, 1, 0, 1}, {2, 2, 1, 1}, {3, 3, 2, 1}, {4, 3, 2, 1}};
  for (const auto& Row : Expected) {
    EXPECT_EQ(Cat.GetVisibleCoverIndexFromCoverIndex(Row[0]), Row[1]) << Row[0];
    EXPECT_EQ(Cat.GetVisibleSongIndexFromCoverIndex(Row[0]), Row[2]) << Row[0];
    EXPECT_EQ(Cat.GetVisibleTabIndexFromCoverIndex(Row[0]), Row[3]) << Row[0];
  }
  // An index past the end maps to 0, and a visible index out of range maps to -1.
  EXPECT_EQ(Cat.GetVisibleCoverIndexFromCoverIndex(5), 0);  // past the end
  EXPECT_EQ(Cat.GetCoverIndexFromVisibleCoverIndex(0), 0);
  EXPECT_EQ(Cat.GetCoverIndexFromVisibleCoverIndex(2), 2);
  EXPECT_EQ(Cat.GetCoverIndexFromVisibleCoverIndex(3), -1);
  EXPECT_EQ(Cat.GetCoverIndexFromVisibleCoverIndex(-1), -1);
  EXPECT_EQ(Cat.VisibleFirst(), 0);
  EXPECT_EQ(Cat.VisibleLast(), 2);
  // With nothing visible, VisibleFirst and VisibleLast give the ends of the whole list (0 and 4).
  for (TSong* Entry : Cat.Entries()) Entry->Visible = false;
  EXPECT_EQ(Cat.VisibleFirst(), 0);
  EXPECT_EQ(Cat.VisibleLast(), 4);
  const int BobLoadID = List.Songs[2]->Header2.LoadID;
  EXPECT_EQ(Cat.GetNumByLoadID(BobLoadID), 4);
  // An unknown LoadID gives 0.
  EXPECT_EQ(Cat.GetNumByLoadID(12345), 0);
}

TEST_F(CatSongsBuild, SelectionWrapsAround) {
  // Bea sorts before Bob, so the entries are [A] 0, a1 1, [B] 2, b2 3, b1 4.
  Build(ssArtist, true, {{"Abe", "a1"}, {"Bob", "b1"}, {"Bea", "b2"}});
  // [A] a1 [B] b2 b1
  Cat.Selected = 0;
  // Cover steps include headers and wrap: from 0 back to 4, then forward to 0.
  Cat.SelectPreviousCover();
  EXPECT_EQ(Cat.Selected, 4);
  Cat.SelectNextCover();
  EXPECT_EQ(Cat.Selected, 0);
  Cat.SelectNextSong();
  EXPECT_EQ(Cat.Selected, 1);
  Cat.SelectNextSong();  // skips [B]
  EXPECT_EQ(Cat.Selected, 3);
  Cat.Selected = 1;
  Cat.SelectPreviousSong();  // wraps past [A] to the last song
  EXPECT_EQ(Cat.Selected, 4);
  Cat.ShowCategory(1);  // b2 and b1 visible
  Cat.Selected = 4;
  // Visible-song steps wrap within the visible songs 3 and 4.
  Cat.SelectNextVisibleSong();
  EXPECT_EQ(Cat.Selected, 3);
  Cat.SelectPreviousVisibleSong();
  EXPECT_EQ(Cat.Selected, 4);
  Cat.HideCategory(1);  // no visible song: the selection stays
  Cat.SelectNextVisibleSong();
  EXPECT_EQ(Cat.Selected, 4);
}

TEST_F(CatSongsBuild, EmptyListsDoNotStep) {
  // With no rows, every step leaves Selected at 0, and VisibleLast gives -1.
  Build(ssArtist, true, {});
  EXPECT_EQ(Cat.GetSongCount(), 0);
  Cat.SelectNextCover();
  Cat.SelectPreviousCover();
  Cat.SelectNextSong();
  EXPECT_EQ(Cat.Selected, 0);
  EXPECT_EQ(Cat.VisibleLast(), -1);
  EXPECT_EQ(Cat.GetCoverIndexFromVisibleCoverIndex(0), -1);
}

}  // namespace

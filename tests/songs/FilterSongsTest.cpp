/*
 * Tests the song-list search filter. `TFilter` builds the typed text one UTF-8 character at a
 * time. `TCatSongs::Filter` marks entries of a four-song list visible when that text matches. A
 * plain text matches anywhere in artist or title. An "artist|title" text matches the end of the
 * artist and the start of the title. The last test checks how an empty filter restores visibility,
 * which depends on whether a global `Options` exists and what its tabs setting is.
 */
#include <gtest/gtest.h>

#include "app/Options.h"
#include "songs/library/CatSongs.h"
#include "songs/library/Filter.h"
#include "tests/songs/SongsTestLibrary.h"

namespace {

TEST(FilterText, TypingAndDeleting) {
  TFilter Filter;
  EXPECT_TRUE(Filter.Empty());
  // Each call takes one whole character as a UTF-8 string, including the two-byte "Ł".
  for (const char* C : {"A", "b", "Ł", "|", "Z"}) Filter.AddCharacter(C);
  EXPECT_EQ(Filter.Text(), "abŁ|z");  // only A-Z are lowered
  Filter.RemoveLastCharacter();
  Filter.RemoveLastCharacter();
  EXPECT_EQ(Filter.Text(), "abŁ");
  Filter.RemoveLastCharacter();  // a two-byte letter goes whole
  EXPECT_EQ(Filter.Text(), "ab");
  Filter.Clear();
  // Removing from an empty filter is expected to do nothing.
  Filter.RemoveLastCharacter();
  EXPECT_TRUE(Filter.Empty());
}

class FilterSongs : public TSongLocaleTest {
 protected:
  void SetUp() override {
    TSongLocaleTest::SetUp();
    FillSongs(List, {{"Queen", "Bohemian Rhapsody"}, {"Kate Bush", "Babooshka"}, {"Łzy", "Agnieszka"},
                     {"Bush", "Glycerine"}});
    // Tabs are switched on before `Rebuild`, so the list gains category entries besides the songs.
    Cat.SetUseTabs(true);
    Cat.Rebuild(List);
  }
  std::vector<std::string> VisibleTitles() const {
    std::vector<std::string> Out;
    // Category entries are included too, so a visible category's title would appear here.
    for (const TSong* Entry : Cat.Entries())
      if (Entry->Visible) Out.push_back(Entry->Header.Title);
    std::sort(Out.begin(), Out.end());
    return Out;
  }
  TSongs List;
  TCatSongs Cat;
};

struct TFilterCase {
  std::string Text;
  std::vector<std::string> Titles;
};

void PrintTo(const TFilterCase& ACase, std::ostream* AOut) { *AOut << '"' << ACase.Text << '"'; }

class FilterSongsCases : public FilterSongs, public ::testing::WithParamInterface<TFilterCase> {};

TEST_P(FilterSongsCases, MatchesArtistBarTitle) {
  Cat.Filter(GetParam().Text);
  EXPECT_EQ(VisibleTitles(), GetParam().Titles);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FilterSongsCases,
    ::testing::Values(TFilterCase{"bush", {"Babooshka", "Glycerine"}},           // anywhere, any case
                      TFilterCase{"BUSH|B", {"Babooshka"}},                      // end of artist, start of title
                      TFilterCase{"sh|ba", {"Babooshka"}},                       //
                      TFilterCase{"n|bo", {"Bohemian Rhapsody"}},                //
                      TFilterCase{"een|boh", {"Bohemian Rhapsody"}},             //
                      TFilterCase{"queen|x", {}},                                //
                      TFilterCase{"łzy|ag", {"Agnieszka"}},                      // case rules beyond ASCII
                      TFilterCase{"|", {"Agnieszka", "Babooshka", "Bohemian Rhapsody", "Glycerine"}},
                      TFilterCase{"rhapsody", {"Bohemian Rhapsody"}}));

TEST_F(FilterSongs, EmptyFilterFollowsTheTabsSetting) {
  Cat.Filter("bush");
  Cat.Filter("");
  // No options: the list's own tabs decide; only category entries are shown.
  for (const TSong* Entry : Cat.Entries()) EXPECT_EQ(Entry->Visible, Entry->Main) << Entry->Header.Artist;
  Options = std::make_unique<TOptions>();
  // `Options` is global. With tabs set to 0 the visibility flips, and it is reset afterwards so
  // later tests run without it.
  Options->Settings.Tabs = 0;
  Cat.Filter("");
  Options.reset();
  for (const TSong* Entry : Cat.Entries()) EXPECT_NE(Entry->Visible, Entry->Main) << Entry->Header.Artist;
}

}  // namespace

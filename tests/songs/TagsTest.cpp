/*
 * Tests TTags, which reads a tab-separated tags file into the Tag vector and looks entries up by
 * artist and title. The first line is a heading and is skipped. Columns are id, artist, title,
 * genre, edition, an unused column and language, and language takes the rest of the line. Lookups
 * match artist and title with case and return the last matching entry or the given default.
 */
#include <gtest/gtest.h>

#include "songs/library/Tags.h"
#include "tests/songs/SongTestUtil.h"

namespace {

TEST(Tags, ReadsColumnsSkipsHeadingAndFindsTheLastEntry) {
  const auto File = WriteTestFile(TestTempDir() / "tags/Tags.txt",
                                  "id\tartist\ttitle\tgenre\tedition\tx\tlanguage\r\n"
                                  "1\tABBA\tWaterloo\tPop\tSingStar\tskip\tEnglish\tSwedish\r\n"
                                  "2\tABBA\tWaterloo\tDisco\tUltra\tskip\tEnglish\n"
                                  "3\tKult\tArahja\tRock\n"
                                  "4\tB\xB3\xB9" "d\tT\tG\tE\tS\tPolski");
  TTags Table(File);
  ASSERT_EQ(Table.Tag.size(), 4u);
  EXPECT_EQ(Table.Tag[0].Artist, "ABBA");
  EXPECT_EQ(Table.Tag[0].Title, "Waterloo");
  EXPECT_EQ(Table.Tag[0].Genre, "Pop");
  EXPECT_EQ(Table.Tag[0].Edition, "SingStar");
  EXPECT_EQ(Table.Tag[0].Language, "English\tSwedish");  // the rest of the line
  EXPECT_EQ(Table.Tag[2].Genre, "Rock");
  EXPECT_EQ(Table.Tag[2].Edition, "");
  EXPECT_EQ(Table.Tag[2].Language, "");
  EXPECT_EQ(Table.Tag[3].Artist, "B³¹d");  // a line that is no UTF-8 is read as Windows-1252
  // Entries 0 and 1 both match ABBA Waterloo, and the later one, index 1, wins, which is also why
  // the genre is Disco. Case must match, so abba gives -1.
  EXPECT_EQ(Table.GetTagID("ABBA", "Waterloo"), 1);
  EXPECT_EQ(Table.GetTagID("abba", "Waterloo"), -1);
  EXPECT_EQ(Table.GetGenre("ABBA", "Waterloo", "def"), "Disco");
  EXPECT_EQ(Table.GetGenre("Nobody", "Waterloo", "def"), "def");
  // Kult Arahja exists without a language column, so its stored empty text comes back instead of
  // the default.
  EXPECT_EQ(Table.GetLanguage("Kult", "Arahja", "def"), "");
  EXPECT_EQ(Table.GetLanguage("Kult", "arahja", "def"), "def");
}

TEST(Tags, MissingFileLeavesTheTable) {
  TTags Table(TestTempDir() / "tags/none.txt");
  EXPECT_TRUE(Table.Tag.empty());
  Table.Tag.push_back({"A", "B", "C", "D", "E"});
  // Load on a missing file keeps the entry that was added by hand.
  Table.Load();
  EXPECT_EQ(Table.Tag.size(), 1u);
  EXPECT_EQ(Table.GetTagID("A", "B"), 0);
}

}  // namespace

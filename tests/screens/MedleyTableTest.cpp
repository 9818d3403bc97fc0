/*
 * Tests the medley score table and its JSON dump. MedleyTableCells turns song results and singer
 * names into a flat, row-major list of cells: a heading row, one row per song and a totals row,
 * each one label cell plus one cell per singer. MedleyResultsJson turns the same results into
 * per-song score lists and per-singer totals.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "screens/score/MedleyTable.h"

namespace {

// Each song holds one result per singer. Only the fourth number is shown, and here it is the sum
// of the other three, e.g. 6000 + 1000 + 200 = 7200.
const std::vector<TMedleySongResult> TwoSongs = {
    {"Traditional", "Yankee Doodle", {{6000, 1000, 200, 7200}, {5000, 0, 0, 5000}}},
    {"Traditional", "Amazing Grace", {{7000, 2000, 500, 9500}, {4000, 500, 100, 4600}}},
};

std::vector<std::string> Texts(const std::vector<TMedleyCell>& ACells) {
  std::vector<std::string> Out;
  for (const TMedleyCell& C : ACells) Out.push_back(C.Text);
  return Out;
}

TEST(MedleyTable, HeadingSongsAndTotalsInRowsWithTheScoresRightAligned) {
  // With two singers each row has three cells, so the 12 cells form four rows. The totals add up
  // per singer: 7200 + 9500 = 16700 and 5000 + 4600 = 9600.
  const auto Cells = MedleyTableCells(TwoSongs, {"Anna", "Ben"}, "Song", "Total");
  EXPECT_EQ(Texts(Cells), (std::vector<std::string>{"Song", "Anna", "Ben", "1. Traditional - Yankee Doodle", "7200",
                                                     "5000", "2. Traditional - Amazing Grace", "9500", "4600",
                                                     "Total", "16700", "9600"}));
  ASSERT_EQ(Cells.size(), 12u);
  // Each row shares its height; rows go down the screen.
  for (std::size_t Row = 0; Row < 4; ++Row) {
    EXPECT_EQ(Cells[Row * 3].Y, Cells[Row * 3 + 2].Y);
    // The label column is left-aligned (0) and the score columns use Align 2, which the test's
    // name calls right-aligned.
    EXPECT_EQ(Cells[Row * 3].Align, 0);
    EXPECT_EQ(Cells[Row * 3 + 1].Align, 2);
    if (Row > 0) EXPECT_GT(Cells[Row * 3].Y, Cells[Row * 3 - 3].Y);
  }
  EXPECT_LT(Cells[1].X, Cells[2].X);
  // The heading row (cell 0) and the totals row (cell 9) are strong, while a song row (cell 3) is
  // not.
  EXPECT_TRUE(Cells[0].Strong);
  EXPECT_FALSE(Cells[3].Strong);
  EXPECT_TRUE(Cells[9].Strong);
  // Ten songs, the heading and the total stay above the legend.
  const std::vector<TMedleySongResult> Ten(10, TwoSongs[0]);
  // Ten song rows plus the heading and the totals make twelve rows, and the last one must still
  // start above Y 520.
  EXPECT_LT(MedleyTableCells(Ten, {"Anna"}, "Song", "Total").back().Y, 520);
}

TEST(MedleyTable, ASingerWithoutAResultShowsADash) {
  const std::vector<TMedleySongResult> Short = {{"A", "B", {{100, 0, 0, 100}}}};
  const auto Cells = MedleyTableCells(Short, {"Anna", "Ben"}, "Song", "Total");
  // Cell 5 is the third cell of the first song row, which is Ben's score. The song has only one
  // result, so that cell shows "-" and Ben's total is "0".
  EXPECT_EQ(Cells[5].Text, "-");
  EXPECT_EQ(Cells.back().Text, "0");
}

TEST(MedleyTable, DumpListsTheSongsAndTheTotals) {
  const nlohmann::json J = MedleyResultsJson(TwoSongs, 2);
  ASSERT_EQ(J["songs"].size(), 2u);
  EXPECT_EQ(J["songs"][1]["title"], "Amazing Grace");
  EXPECT_EQ(J["songs"][1]["scores"], nlohmann::json({9500, 4600}));
  // The totals use the same sums as the table: 16700 and 9600.
  EXPECT_EQ(J["total"], nlohmann::json({16700, 9600}));
}

}  // namespace

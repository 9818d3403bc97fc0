/*
 * Lays out a medley score table as cells: a heading row of singer names, one row per song with
 * each singer's total, and a total row from MedleyTotals. TMedleyTable::Build must run first; it
 * adds a fixed pool of hidden plain texts and hidden strong texts to the screen. Show hides every
 * pooled text, then places each cell on the next free text of the pool matching its Strong flag.
 * MedleyResultsJson reports the same results as JSON.
 */
#include "screens/score/MedleyTable.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ui/screen/Screen.h"
#include "ui/widgets/MenuText.h"

namespace {
constexpr float TableTop = 136, RowStep = 30, SongX = 40, ScoresLeft = 420, ScoresRight = 760;
// Ten songs, the heading and the total.
constexpr std::size_t MaxCells = (10 + 2) * (1 + 6);

void PlaceMedleyCell(TMenuText& AText, const TMedleyCell& ACell) {
  TThemeText& T = AText.FThemeText;
  // All three X and Y variants are set, so selecting or deselecting never moves the cell.
  T.X = T.SelectX = T.DeselectX = ACell.X;
  T.Y = T.SelectY = T.DeselectY = ACell.Y;
  T.Align = static_cast<float>(ACell.Align);
  AText.SetTextOld(ACell.Text);
  AText.SetVisibleOld(true);
}
}  // namespace

std::vector<TMedleyCell> MedleyTableCells(const std::vector<TMedleySongResult>& AResults,
                                          const std::vector<std::string>& ANames, const std::string& ASongHeading,
                                          const std::string& ATotalHeading) {
  std::vector<TMedleyCell> Cells;
  // At most six singers get columns.
  const int Singers = std::min(static_cast<int>(ANames.size()), 6);
  // Example: 4 singers give 85 units per column, placing scores at 505, 590, 675 and 760, so the
  // last lands on ScoresRight.
  const float Column = Singers > 0 ? (ScoresRight - ScoresLeft) / static_cast<float>(Singers) : 0;
  auto Row = [&](int ARow, const std::string& AFirst, const std::vector<std::string>& AValues, bool AStrong) {
    // Row 0 sits at 136 and row 2 at 196. Values beyond Singers are dropped, and fewer values give
    // fewer cells.
    const float Y = TableTop + RowStep * static_cast<float>(ARow);
    Cells.push_back({SongX, Y, 0, AStrong, AFirst});
    for (int S = 0; S < Singers && S < static_cast<int>(AValues.size()); ++S)
      Cells.push_back({ScoresLeft + Column * static_cast<float>(S + 1), Y, 2, AStrong,
                       AValues[static_cast<std::size_t>(S)]});
  };
  // The heading takes the first Singers names.
  Row(0, ASongHeading, std::vector<std::string>(ANames.begin(), ANames.begin() + Singers), true);
  int R = 1;
  for (const TMedleySongResult& Song : AResults) {
    std::vector<std::string> Scores;
    for (int S = 0; S < Singers; ++S)
      Scores.push_back(S < static_cast<int>(Song.Singers.size())
                           ? std::to_string(Song.Singers[static_cast<std::size_t>(S)].ScoreTotalI)
                           : std::string("-"));
    // Songs are numbered from 1, as "1. Artist - Title".
    std::string Name = std::to_string(R) + ". " + Song.Artist + " - " + Song.Title;
    Row(R++, Name, Scores, false);
  }
  std::vector<std::string> Totals;
  // Totals use the same capped singer count as the columns.
  for (const TMedleyScore& S : MedleyTotals(AResults, Singers)) Totals.push_back(std::to_string(S.ScoreTotalI));
  Row(R, ATotalHeading, Totals, true);
  return Cells;
}

void TMedleyTable::Build(TScreen& AScreen, const TThemeText& ALook, const TThemeText& AStrongLook) {
  // Each pool gets MaxCells texts, and the screen's text indices are kept for Show and Hide.
  for (std::size_t I = 0; I < MaxCells; ++I) {
    TThemeText Look = ALook;
    Look.Visible = false;
    FTexts.push_back(AScreen.AddText(Look));
    TThemeText Strong = AStrongLook;
    Strong.Visible = false;
    FStrongTexts.push_back(AScreen.AddText(Strong));
  }
}

void TMedleyTable::Show(TScreen& AScreen, const std::vector<TMedleyCell>& ACells) {
  // Everything is hidden first, so cells left from an earlier show do not remain.
  Hide(AScreen);
  std::size_t Plain = 0, Strong = 0;
  for (const TMedleyCell& C : ACells) {
    std::vector<int>& Pool = C.Strong ? FStrongTexts : FTexts;
    std::size_t& Used = C.Strong ? Strong : Plain;
    // A cell past its pool's size is skipped silently.
    if (Used >= Pool.size()) continue;
    PlaceMedleyCell(*AScreen.Text[static_cast<std::size_t>(Pool[Used++])], C);
  }
}

void TMedleyTable::Hide(TScreen& AScreen) {
  for (const std::vector<int>* Pool : {&FTexts, &FStrongTexts})
    for (int I : *Pool) AScreen.Text[static_cast<std::size_t>(I)]->SetVisibleOld(false);
}

nlohmann::json MedleyResultsJson(const std::vector<TMedleySongResult>& AResults, int ASingers) {
  nlohmann::json Songs = nlohmann::json::array();
  for (const TMedleySongResult& R : AResults) {
    nlohmann::json Scores = nlohmann::json::array();
    // Each song lists every singer in its results, while the totals use ASingers.
    for (const TMedleyScore& S : R.Singers) Scores.push_back(S.ScoreTotalI);
    Songs.push_back({{"artist", R.Artist}, {"title", R.Title}, {"scores", Scores}});
  }
  nlohmann::json Totals = nlohmann::json::array();
  for (const TMedleyScore& S : MedleyTotals(AResults, ASingers)) Totals.push_back(S.ScoreTotalI);
  return {{"songs", Songs}, {"total", Totals}};
}

#pragma once
// The score screen after a medley: a table of every song's result per singer and the total, in
// place of the cards (a medley is several songs, each scored on its own section).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sing/MedleyGame.h"

class TScreen;
struct TThemeText;

// One text of the table, in screen coordinates (800 x 600); Align as the theme's (0 left, 2 right).
struct TMedleyCell {
  float X = 0, Y = 0;
  int Align = 0;
  bool Strong = false;  // the heading and the total
  std::string Text;
};

// The table's texts: a heading row (ASongHeading and the singers' names), a row per song ("n.
// Artist - Title" and each singer's total score) and a row ATotalHeading with the sums.
std::vector<TMedleyCell> MedleyTableCells(const std::vector<TMedleySongResult>& AResults,
                                          const std::vector<std::string>& ANames, const std::string& ASongHeading,
                                          const std::string& ATotalHeading);

// The screen's texts for the table, made once (hidden) and filled when a medley's results show.
class TMedleyTable {
 public:
  void Build(TScreen& AScreen, const TThemeText& ALook, const TThemeText& AStrongLook);
  void Show(TScreen& AScreen, const std::vector<TMedleyCell>& ACells);
  void Hide(TScreen& AScreen);

 private:
  std::vector<int> FTexts, FStrongTexts;
};

// The medley part of the score screen's dump: the songs with their scores and the totals.
nlohmann::json MedleyResultsJson(const std::vector<TMedleySongResult>& AResults, int ASingers);

#pragma once
// Where the cover buttons of the song selection go and how the selection moves: the roulette
// ring, the chessboard grid, the steps of the chessboard keys and the selection timers. All pure
// functions of their inputs, so they are tested without a window.
#include <string>

// One cover's place in render units; Z orders the drawing (deeper first).
struct TCoverPlace {
  float X = 0, Y = 0, W = 0, H = 0, Z = 0;
  bool Reflection = false;
  float ReflectionSpacing = 0;
  bool Visible = false;
};

// The theme's cover section: the front cover's centre X, top Y and height H.
struct TCoverTheme {
  float X = 300, Y = 190, W = 300, H = 200;
  bool Reflections = false;
};

// The roulette place of the AVisibleIndex-th of AVisibleCount visible covers while the ring
// stands at AScroll (in cover units); the cover at AScroll is in front at full height.
TCoverPlace RoulettePlace(int AVisibleIndex, float AScroll, int AVisibleCount, const TCoverTheme& ATheme,
                          float AAspectW);

// The chessboard area: the collection's position and the size of its first static.
struct TChessTheme {
  float XS = 0, Y = 0, W = 0, WS = 0, H = 0;
};

struct TChessGrid {
  float Cell = 1;  // side of one cell, at least 1 whatever the theme
  int CountW = 1;  // columns
  float Left = 0;  // x of the first column
  float Top = 0;   // y of the first shown row
};

TChessGrid ChessGrid(const TChessTheme& ATheme, int ACountH, float AAspectW);

// The place of the AVisibleIndex-th visible cover (button AButton of AButtonCount) with the
// rows from ATopLine on shown; ASelected gives the raised, larger selected look.
TCoverPlace ChessPlace(const TChessGrid& AGrid, int AVisibleIndex, int AButton, int AButtonCount, int ATopLine,
                       int ACountH, bool ASelected, bool AReflections);

// The first shown row after moving it just enough to show the row of AVisibleIndex.
int ChessKeepVisible(int AVisibleIndex, int ACountW, int ACountH, int ATopLine);

// How many single steps the chessboard keys make from AVisibleIndex (0: none).
int ChessUpSteps(int AVisibleIndex, int ACountW);
int ChessDownSteps(int AVisibleIndex, int ACountW, int AVisibleCount);
int ChessPageUpSteps(int AVisibleIndex, int ACountW, int ACountH);
int ChessPageDownSteps(int AVisibleIndex, int ACountW, int ACountH, int AVisibleCount);

// The scroll position one frame closer to its target.
float EaseScroll(float ACurrent, float ATarget, float ATimeSkip);

// Brings ATarget into 0 .. ACount - 1 by whole turns and moves ACurrent by the same amount, so
// the ring does not spin back; nothing with no covers.
void WrapScroll(float& ATarget, float& ACurrent, int ACount);

// The two rests of a selection and what they start.
struct TSelectionTimers {
  float CoverTime = 0;  // since the selection changed, for the full cover
  float SongTime = 0;   // the same, for the preview
};
struct TTimerStep {
  bool LoadFullCover = false;  // the full cover's rest ends in this frame
  bool StartPreview = false;   // the preview's rest ends in this frame
  float FullCoverAlpha = 0;    // the full cover fades in over half a second
};
TTimerStep AdvanceTimers(TSelectionTimers& ATimers, float ATimeSkip, float AFullCoverTime, float APreviewTime);

// A loading bar's value for item AIndex of ACount: AIndex / (ACount - 1), 1 with one item.
float ItemProgress(int AIndex, int ACount);

// The texts of the information line.
std::string NumberText(int ANumber, int ATotal);
// The translation key of the sorting text, such as "SING_SONG_SORTING_BYARTIST".
std::string SortingKey(int ASortOrder);
// Empty without a filter, else the label, ": " and the filter.
std::string FilterText(const std::string& AFilter, const std::string& ALabel);

#pragma once
// The note lanes element of the sing screen: the lane lines of every singer shown on a screen,
// then the glow, notes and sung notes of each lane.
#include <vector>

#include "screens/sing/LaneQuads.h"
#include "sing/NotesFrame.h"
#include "ui/theme/ThemeRecords.h"

class TSingDraw;

// The eight lines of a lane, two semitones apart, in light grey.
std::vector<TLaneQuad> LaneLines(const TNotesFrame& AFrame, const TTextureEntry* ATex);

class TMenuSingNotes {
 public:
  explicit TMenuSingNotes(const TThemeCollections& ATheme);

  void Initialize(int ATotalScreens, int ASingers, int ADifficulty);
  void Model() {}
  // AScreen is 0 or 1.
  void View(int AScreen, TSingDraw& ADraw);
  // The lanes of a screen as placed (before the note modifier moves them).
  std::vector<TNotesFrame> Frames(int AScreen) const;
  // Whether the collection of player APlayerNum (0-based) shows on the screen drawn last.
  bool CollectionVisible(int APlayerNum) const;

 private:
  int LaneScreen(int AScreen) const { return FTotalScreens < 2 ? -1 : AScreen; }

  TThemeCollections FThemeSingNotes;
  std::vector<bool> FVisible;
  bool FInitialized = false;
  int FTotalScreens = 1, FSingers = 0, FDifficulty = 0;
};

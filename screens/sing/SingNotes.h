#pragma once
// The note lanes element of the sing screen: one theme collection per player, placed at the
// player's lane with the lane's eight lines, then the glow, notes and sung notes of each lane of
// the monitor being drawn.
#include <memory>
#include <vector>

#include "sing/NotesFrame.h"
#include "ui/element/Element.h"
#include "ui/theme/ThemeRecords.h"
#include "ui/widgets/MenuCollection.h"

// The eight lines of a lane, two semitones apart, in light grey, relative to the lane's
// (X, Y), where its collection is drawn.
std::vector<TThemeStatic> LaneLineStatics(const TNotesFrame& AFrame);

class TMenuSingNotes : public TElement {
 public:
  explicit TMenuSingNotes(const TThemeCollections& ATheme);

  void Initialize(int ATotalScreens, int ASingers, int ADifficulty);
  bool Model(float) override { return true; }
  // Draws the lanes of the display's current monitor through the game's SingDraw.
  void View(float AX, float AY) override;
  // The lanes of monitor AScreen (0 or 1) as placed (before the note modifier moves them).
  std::vector<TNotesFrame> Frames(int AScreen) const;
  // Whether the collection of player APlayerNum (0-based) shows on the monitor drawn last.
  bool CollectionVisible(int APlayerNum) const;
  // The collection of player APlayerNum (0-based), or nullptr.
  const TMenuCollection* Collection(int APlayerNum) const;

  TThemeCollections FThemeSingNotes;

 private:
  int LaneScreen(int AScreen) const { return FTotalScreens < 2 ? -1 : AScreen; }
  TMenuCollection* PlayerCollection(int APlayerNum) const;

  std::vector<std::unique_ptr<TMenuCollection>> FCollections;
  bool FInitialized = false;
  int FTotalScreens = 1, FSingers = 0, FDifficulty = 0;
};

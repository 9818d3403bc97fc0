#pragma once
// The song selection is built from the song display, sorting and tabs settings. The game options
// flag a change of any of them here; the song selection takes the flag when it is shown and
// rebuilds its categories and display.
void FlagSongSelectionRebuild();
// True once after a flag (and clears it).
bool TakeSongSelectionRebuild();

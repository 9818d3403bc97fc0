/*
 * Holds the shared options hooks, a one-shot flag asking for the song selection to be rebuilt, and
 * options saving that reports a failed write.
 */
#include "screens/options/OptionsHooks.h"

#include "app/Log.h"
#include "app/Options.h"
#include "screens/options/SongSelectionRebuild.h"

TOptionsHooks& OptionsHooks() {
  static TOptionsHooks Instance;
  return Instance;
}

namespace {
bool RebuildFlag = false;
}

void FlagSongSelectionRebuild() { RebuildFlag = true; }

// Returns the flag and clears it, so each request is taken once.
bool TakeSongSelectionRebuild() { return std::exchange(RebuildFlag, false); }

bool SaveOptions() {
  if (Options && Options->SaveAll()) return true;
  Log.Error("TScreenOptions.SaveOptions: config.ini could not be written");
  CallHook(OptionsHooks().ShowSaveFailed);
  return false;
}

#pragma once
// Keeps the song list in step with the song folders while the game runs ("AutoSongUpdates"):
// the watcher's queue is read every frame (cheap, never a scan); the changes are applied only
// while the song selection is current or about to be shown, once no change came for a moment,
// so a song being sung is never pulled away and singing never waits for a scan.
#include <memory>
#include <string>
#include <vector>

#include "songs/library/SongWatcher.h"

class TSongUpdates {
 public:
  // Changes are applied once none came for this long (the end of a copy).
  static constexpr double SettleSeconds = 0.4;

  // After the loading screen's scan: from now on AFolders are watched while the setting is on.
  void Begin(const std::vector<std::string>& AFolders);
  void Stop();
  bool Watching() const { return FWatcher != nullptr; }

  // Once a frame: follows the AutoSongUpdates setting and reads the watcher's queue.
  void Poll(double ANow);
  // Whether settled changes wait (the song selection, when current, applies them now).
  bool Ready(double ANow) const;
  // Applies what waits to the song list and categories; returns the notice for the player
  // ("N songs added"), empty when the list did not change. A full scan (after the folders
  // changed or the kernel dropped events) replaces every song, so it waits for AFullScanAllowed:
  // the song selection current with no screen fading out that could still show a song.
  std::string Apply(bool AFullScanAllowed);

 private:
  void Start();

  std::unique_ptr<TSongWatcher> FWatcher;
  std::vector<std::string> FFolders;
  bool FBegun = false;
  TSongChanges FDeferred;  // changes of the song being sung, kept for later
  bool FFullScan = false;
};

// The game's one instance.
TSongUpdates& SongUpdates();

// The notice for the counts; empty when nothing changed.
std::string SongUpdateNotice(int AAdded, int AUpdated, int ARemoved);

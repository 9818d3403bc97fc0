#pragma once
// Watches the song folders (inotify) while the game runs and collects what changed: song files
// written, moved in or out, or deleted, folders made or moved in, and folders gone (deleted or
// unmounted). It only collects; the library applies the changes when the song selection can take
// them. Reading the queue never blocks, so it can run every frame, also while a song is sung.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct TSongChanges {
  std::set<std::string> Files;    // song files (".txt") written, moved in, moved out or deleted
  std::set<std::string> NewDirs;  // folders made or moved in: scanned whole
  std::set<std::string> GoneDirs;  // folders deleted, moved out or unmounted: their songs go
  bool Overflow = false;           // the kernel dropped events: everything is scanned again
  bool Empty() const { return Files.empty() && NewDirs.empty() && GoneDirs.empty() && !Overflow; }
};

class TSongWatcher {
 public:
  TSongWatcher();
  ~TSongWatcher();
  TSongWatcher(const TSongWatcher&) = delete;
  TSongWatcher& operator=(const TSongWatcher&) = delete;

  // Watches every folder below AFolders (hidden ones skipped, each real folder once, so a link
  // loop ends). False when inotify is not available; a folder that cannot be watched is logged.
  bool Start(const std::vector<std::string>& AFolders);
  bool Active() const { return FFd >= 0; }
  // Number of folders watched.
  std::size_t WatchCount() const { return FWatches.size(); }

  // Reads the queued events; ANow (seconds, any clock) marks when the last one came.
  void Poll(double ANow);
  // True when changes wait and none came for ASettleSeconds (a copy has ended).
  bool Settled(double ANow, double ASettleSeconds) const;
  bool Pending() const { return !FChanges.Empty(); }
  // The changes collected so far; the watcher starts a new collection.
  TSongChanges Take();

 private:
  void WatchTree(const std::string& AFolder);
  bool WatchOne(const std::string& AFolder);
  void Forget(int AWatch);
  void HandleEvent(int AWatch, std::uint32_t AMask, const std::string& AName);

  int FFd = -1;
  std::map<int, std::string> FWatches;  // watch descriptor -> folder (no trailing '/')
  std::set<std::pair<unsigned long, unsigned long>> FWatchedIds;  // device and inode
  std::map<int, std::pair<unsigned long, unsigned long>> FIdOfWatch;
  TSongChanges FChanges;
  double FLastEvent = 0;
};

#pragma once
// The list of all songs found below the songs folder (headers only).
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "songs/library/SongSort.h"
#include "songs/model/Song.h"

class TScanQueue;
struct TSongChanges;

// What applying the song folders' changes did.
struct TSongUpdateCounts {
  int Added = 0, Updated = 0, Removed = 0;
  bool Changed() const { return Added + Updated + Removed > 0; }
};

class TSongs {
 public:
  // Told after every tenth song: the number loaded so far and the scan's progress
  // tanh(count / 3000). The loading screen installs one to redraw itself (and pause briefly so
  // the window stays responsive); without one the scan runs straight through.
  using TProgressCallback = std::function<void(int ALoadedSongs, double AProgress)>;

  TSongList Songs;  // owned, in the current sort order
  int Selected = 0;

  // Scans ADir and everything below it: each folder's own song files (".txt", any case) come
  // before those of its subfolders; names are taken in sorted order; hidden entries (a leading
  // dot) are skipped; a folder reached twice through links is scanned once. A helper thread
  // reads the headers while this one lists the folders; songs, log lines and progress calls
  // come on this thread in list order, exactly as a one-thread scan gives them.
  void LoadSongsFromDir(const std::string& ADir);
  // The same for several folders in turn; a folder reached again (listed twice, inside another
  // or through a link) is scanned once, so no song is listed twice.
  void LoadSongsFromDirs(const std::vector<std::string>& ADirs);
  // Reads one file's header and appends the song; false when the file is missing or no song.
  bool LoadSongFromFile(const std::string& AFullFileName);
  // Applies changes seen in the song folders: new and rewritten song files are read, deleted ones
  // and those of gone folders leave the list, new folders are scanned. AKeep (the song being sung,
  // or null) is never replaced or removed: its changes go to ADeferred for a later call.
  TSongUpdateCounts ApplyChanges(const TSongChanges& AChanges, const TSong* AKeep, TSongChanges& ADeferred);
  // The song's file as the list knows it.
  static std::string SongFile(const TSong& ASong);

  void Sort(int AOrder) { SortSongList(Songs, AOrder); }
  int GetCount() const { return static_cast<int>(Songs.size()); }
  void Clear() { Songs.clear(); }

  void SetProgressCallback(TProgressCallback ACallback) { FOnProgress = std::move(ACallback); }

 private:
  void ScanOneDir(const std::string& ADir);
  void LoadSongsFromDirInner(const std::string& ADir, TScanQueue& AQueue, std::size_t& ANextToHand);
  // Hands over the items already read, from ANextToHand on in list order: their error lines
  // are logged and their songs appended.
  void HandOverRead(TScanQueue& AQueue, std::size_t& ANextToHand);
  // After the walk: reads what is left together with the helper and hands everything over.
  void FinishScan(TScanQueue& AQueue, std::size_t& ANextToHand);
  // Reads and appends a file known to exist (the scan has just listed it).
  bool AddSongFromFile(const std::string& AFullFileName);
  void AppendSong(std::unique_ptr<TSong> ASong);

  TProgressCallback FOnProgress;
  std::set<std::pair<unsigned long, unsigned long>> FVisitedDirs;  // device and inode
  int FNextLoadID = 1;
};

// A song file's name: not hidden, with a ".txt" extension in any letter case.
bool IsSongFileName(const std::string& AName);

extern std::unique_ptr<TSongs> Songs;

/*
 * Follows the song folders while the game runs. Begin records the folders after the first scan;
 * Poll, once a frame, starts or drops the watcher according to AutoSongUpdates and reads its
 * queue; Ready tells whether settled changes or a full scan are waiting; Apply merges the
 * held-back and the new changes and then rescans everything or applies them one by one. Changes
 * that ApplyChanges hands back into FDeferred wait for a later Apply.
 */
#include "main/SongUpdates.h"

#include "app/Log.h"
#include "app/Options.h"
#include "app/Path.h"
#include "sing/SingBeat.h"
#include "songs/library/Songs.h"

namespace {

std::string SongCountText(int ACount, const char* AWhat) {
  // 1 gives "1 song added", 3 gives "3 songs added".
  return std::to_string(ACount) + (ACount == 1 ? " song " : " songs ") + AWhat;
}

// Adds AFrom's changes to AInto.
void MergeSongChanges(TSongChanges& AInto, TSongChanges AFrom) {
  AInto.Files.merge(AFrom.Files);
  AInto.NewDirs.merge(AFrom.NewDirs);
  AInto.GoneDirs.merge(AFrom.GoneDirs);
  // An overflow on either side survives the merge, so a full scan is never lost.
  AInto.Overflow = AInto.Overflow || AFrom.Overflow;
}

}  // namespace

// Counts of zero or below are left out: (2, 0, 1) gives "2 songs added, 1 song removed", and (0,
// 0, 0) gives an empty string.
std::string SongUpdateNotice(int AAdded, int AUpdated, int ARemoved) {
  std::string Text;
  auto Append = [&Text](int ACount, const char* AWhat) {
    if (ACount <= 0) return;
    if (!Text.empty()) Text += ", ";
    Text += SongCountText(ACount, AWhat);
  };
  Append(AAdded, "added");
  Append(AUpdated, "updated");
  Append(ARemoved, "removed");
  return Text;
}

TSongUpdates& SongUpdates() {
  static TSongUpdates Instance;
  return Instance;
}

void TSongUpdates::Begin(const std::vector<std::string>& AFolders) {
  FFolders = AFolders;
  FBegun = true;
  // Dropping the watcher lets the next Poll start a fresh one on the new folders, if the setting
  // is on.
  FWatcher.reset();
}

void TSongUpdates::Start() {
  FWatcher = std::make_unique<TSongWatcher>();
  if (!FWatcher->Start(FFolders)) FWatcher.reset();
  // Without inotify there is nothing to watch; the setting stays as the player chose it.
  if (!FWatcher) FBegun = false;
}

void TSongUpdates::Stop() {
  if (FWatcher) Log.Info("TSongUpdates.Stop: the song folders are no longer watched");
  FWatcher.reset();
}

void TSongUpdates::Poll(double ANow) {
  const bool Wanted = Options && Options->Settings.AutoSongUpdates == 1;
  if (!Wanted) {
    // FBegun stays set here, so turning the setting back on restarts the watcher.
    if (FWatcher) Stop();
    return;
  }
  if (!FWatcher && FBegun) Start();
  if (FWatcher) FWatcher->Poll(ANow);
}

bool TSongUpdates::Ready(double ANow) const {
  // A pending full scan counts as ready without waiting for the folders to settle.
  return FFullScan || (FWatcher && FWatcher->Settled(ANow, SettleSeconds));
}

std::string TSongUpdates::Apply(bool AFullScanAllowed) {
  if (!Songs) return {};
  // The changes held back last time are taken out and retried together with the new ones.
  TSongChanges Changes = std::move(FDeferred);
  FDeferred = TSongChanges();
  if (FWatcher) MergeSongChanges(Changes, FWatcher->Take());
  if (Changes.Overflow) FFullScan = true;
  if (FFullScan && !AFullScanAllowed) {
    FDeferred = std::move(Changes);
    // The overflow is already recorded in FFullScan; the kept changes wait with it until a full
    // scan is allowed.
    FDeferred.Overflow = false;
    return {};
  }
  if (FFullScan) {
    // Everything again, from the current list of folders; nothing is being sung while the song
    // selection applies this.
    FFullScan = false;
    const int Before = Songs->GetCount();
    // CurrentSong is cleared before Clear so it cannot point at a song that is gone.
    CurrentSong = nullptr;
    Songs->Clear();
    if (Path) Songs->LoadSongsFromDirs(Path->SongFolders);
    if (Path) FFolders = Path->SongFolders;
    // A running watcher is restarted on the new folder list.
    if (FWatcher) Start();
    const int After = Songs->GetCount();
    Log.Info("TSongUpdates.Apply: scanned again, " + std::to_string(After) + " songs");
    // Only the net change is reported: 100 songs before and 103 after give "3 songs added"; equal
    // counts give an empty notice.
    return After >= Before ? SongUpdateNotice(After - Before, 0, 0) : SongUpdateNotice(0, 0, Before - After);
  }
  if (Changes.Empty()) return {};
  // ApplyChanges may put changes back into FDeferred for a later Apply.
  const TSongUpdateCounts Counts = Songs->ApplyChanges(Changes, CurrentSong, FDeferred);
  return SongUpdateNotice(Counts.Added, Counts.Updated, Counts.Removed);
}

// Applying the watched song folders' changes to the song list.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "app/Log.h"
#include "songs/library/SongWatcher.h"
#include "songs/library/Songs.h"

namespace fs = std::filesystem;

namespace {

// True only when AFile lies strictly inside AFolder: the prefix must be followed by a slash, so
// "/s/ab/x.txt" is not below "/s/a", and the folder path itself is not below itself.
bool IsBelow(const std::string& AFile, const std::string& AFolder) {
  return AFile.size() > AFolder.size() && AFile.compare(0, AFolder.size(), AFolder) == 0 && AFile[AFolder.size()] == '/';
}

// The song files below AFolder, sorted, hidden entries skipped, each real folder once.
void CollectSongFiles(const std::string& AFolder, std::set<std::pair<unsigned long, unsigned long>>& AVisited,
                      std::vector<std::string>& AFiles) {
  struct stat Info {};
  // stat follows symbolic links, so a link to a folder is entered and identified by its target;
  // anything that is not a folder yields no files.
  if (::stat(AFolder.c_str(), &Info) != 0 || !S_ISDIR(Info.st_mode)) return;
  // The (device, inode) pair makes each real folder scanned once, which also stops a link that
  // points back up the tree from looping.
  if (!AVisited.insert({static_cast<unsigned long>(Info.st_dev), static_cast<unsigned long>(Info.st_ino)}).second)
    return;
  std::error_code Error;
  std::vector<fs::directory_entry> Entries;
  // Listing stops at the first error, and the entries read before it are still used.
  for (fs::directory_iterator It(AFolder, Error), End; !Error && It != End; It.increment(Error)) Entries.push_back(*It);
  if (Error) Log.Error("TSongs.ApplyChanges: cannot list " + AFolder + " (" + Error.message() + ")");
  // directory_entry compares by path, so the files come out in path order.
  std::sort(Entries.begin(), Entries.end());
  for (const fs::directory_entry& Entry : Entries) {
    const std::string Name = Entry.path().filename().string();
    std::error_code TypeError;
    // Hidden names are skipped for folders and files alike.
    if (Name.empty() || Name[0] == '.') continue;
    // A failed type query counts as false, so such an entry is skipped.
    if (Entry.is_directory(TypeError))
      CollectSongFiles(Entry.path().string(), AVisited, AFiles);
    else if (IsSongFileName(Name) && Entry.is_regular_file(TypeError))
      AFiles.push_back(Entry.path().string());
  }
}

}  // namespace

// The key that matches listed songs against watched paths; lexically_normal folds "." and doubled
// separators without touching the disk, e.g. "/m/./a//b.txt" becomes "/m/a/b.txt".
std::string TSongs::SongFile(const TSong& ASong) {
  return (fs::path(ASong.Header2.Dir) / ASong.Header2.FileName).lexically_normal().string();
}

// Removes songs whose file or folder changed or vanished, rereads changed and new files, and
// returns the counts; changes touching AKeep are not applied but copied into ADeferred for a later
// call.
TSongUpdateCounts TSongs::ApplyChanges(const TSongChanges& AChanges, const TSong* AKeep, TSongChanges& ADeferred) {
  TSongUpdateCounts Counts;
  std::map<std::string, TSong*> Listed;
  for (const auto& Song : Songs) Listed[SongFile(*Song)] = Song.get();
  std::set<const TSong*> ToRemove;
  std::vector<std::string> ToRead;

  // A vanished folder takes every listed song below it, except AKeep, whose folder goes to
  // ADeferred instead.
  for (const std::string& Gone : AChanges.GoneDirs) {
    Log.Info("TSongs.ApplyChanges: folder gone " + Gone);
    for (const auto& [File, Song] : Listed) {
      if (!IsBelow(File, Gone)) continue;
      if (Song == AKeep)
        ADeferred.GoneDirs.insert(Gone);
      else
        ToRemove.insert(Song);
    }
  }
  for (const std::string& Changed : AChanges.Files) {
    const std::string File = fs::path(Changed).lexically_normal().string();
    const auto Found = Listed.find(File);
    std::error_code Error;
    // Exists is false when the query fails, so such a file is only removed.
    const bool Exists = fs::is_regular_file(File, Error);
    if (Found != Listed.end() && Found->second == AKeep) {
      // Deferred in its original spelling, as the watcher reported it.
      ADeferred.Files.insert(Changed);
      continue;
    }
    // A listed file is removed here and, if it still exists, reread below, which makes it an
    // update.
    if (Found != Listed.end()) ToRemove.insert(Found->second);
    if (Exists) ToRead.push_back(File);
  }
  // Shared by all new folders, so a folder reached from two of them is scanned once.
  std::set<std::pair<unsigned long, unsigned long>> Visited;
  for (const std::string& Dir : AChanges.NewDirs) {
    std::vector<std::string> Files;
    CollectSongFiles(Dir, Visited, Files);
    for (const std::string& File : Files)
      if (!Listed.count(fs::path(File).lexically_normal().string())) ToRead.push_back(File);
  }

  // Files read again were listed before: they count as updated, not as added and removed.
  std::set<std::string> Replaced;
  for (const TSong* Song : ToRemove) Replaced.insert(SongFile(*Song));
  // This destroys the removed songs; the pointers in ToRemove and Listed must not be followed
  // after it.
  std::erase_if(Songs, [&](const std::unique_ptr<TSong>& ASong) { return ToRemove.count(ASong.get()) > 0; });
  std::sort(ToRead.begin(), ToRead.end());
  // The same file can arrive both as a changed file and from a new folder; it is read once.
  ToRead.erase(std::unique(ToRead.begin(), ToRead.end()), ToRead.end());
  for (const std::string& File : ToRead) {
    // Erasing leaves in Replaced only the removed songs that were not read again.
    const bool WasListed = Replaced.erase(File) > 0;
    if (!AddSongFromFile(File)) {
      // A listed file that no longer reads counts as removed; a new one that fails counts as
      // nothing.
      if (WasListed) ++Counts.Removed;
      continue;
    }
    ++(WasListed ? Counts.Updated : Counts.Added);
  }
  // Example: ToRemove {a,b,c}, ToRead {a,b,d}; a and d read, b fails: 1 updated, 1 added, 2
  // removed (b, and c never reread).
  Counts.Removed += static_cast<int>(Replaced.size());
  Log.Info("TSongs.ApplyChanges: " + std::to_string(Counts.Added) + " added, " + std::to_string(Counts.Updated) +
           " updated, " + std::to_string(Counts.Removed) + " removed");
  return Counts;
}

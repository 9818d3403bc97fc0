/*
 * Keeps one non-blocking inotify descriptor with a watch on each folder below the song roots.
 * Folders are identified by device and inode, so a folder reached twice is watched once. Poll
 * drains the queued events, and HandleEvent sorts each one into FChanges as a changed song file, a
 * new folder (then watched as well) or a gone folder. Take hands out the collection; WatchOne and
 * Forget keep the three watch maps in step.
 */
#include "songs/library/SongWatcher.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/Log.h"
#include "songs/library/Songs.h"

namespace fs = std::filesystem;

namespace {

// IN_ONLYDIR makes inotify_add_watch fail on anything but a folder. IN_UNMOUNT, IN_IGNORED and
// IN_Q_OVERFLOW need no bit here because the kernel always reports them.
constexpr std::uint32_t WatchMask = IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                    IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// A lone "/" is kept, so the root folder is not emptied.
std::string WithoutTrailingSlash(std::string AFolder) {
  while (AFolder.size() > 1 && AFolder.back() == '/') AFolder.pop_back();
  return AFolder;
}

}  // namespace

TSongWatcher::TSongWatcher() = default;

TSongWatcher::~TSongWatcher() {
  if (FFd >= 0) ::close(FFd);
}

bool TSongWatcher::Start(const std::vector<std::string>& AFolders) {
  // The descriptor is created once, so a repeated Start adds watches to the same descriptor.
  // IN_NONBLOCK lets Poll's read return at once when nothing is queued.
  if (FFd < 0) FFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (FFd < 0) {
    Log.Error("TSongWatcher.Start: inotify is not available (" + std::string(std::strerror(errno)) + ")");
    return false;
  }
  for (const std::string& Folder : AFolders) WatchTree(WithoutTrailingSlash(Folder));
  Log.Info("TSongWatcher.Start: watching " + std::to_string(FWatches.size()) + " folders");
  return true;
}

bool TSongWatcher::WatchOne(const std::string& AFolder) {
  struct stat Info {};
  // stat follows links, so a link to a folder yields its target's device and inode.
  if (::stat(AFolder.c_str(), &Info) != 0 || !S_ISDIR(Info.st_mode)) return false;
  const std::pair<unsigned long, unsigned long> Id{static_cast<unsigned long>(Info.st_dev),
                                                   static_cast<unsigned long>(Info.st_ino)};
  // A link back to a watched folder (or a folder listed twice) is watched once.
  if (FWatchedIds.count(Id)) return false;
  const int Watch = ::inotify_add_watch(FFd, AFolder.c_str(), WatchMask);
  if (Watch < 0) {
    Log.Error("TSongWatcher: cannot watch " + AFolder + " (" + std::strerror(errno) + ")");
    return false;
  }
  FWatches[Watch] = AFolder;
  FWatchedIds.insert(Id);
  FIdOfWatch[Watch] = Id;
  return true;
}

void TSongWatcher::WatchTree(const std::string& AFolder) {
  if (!WatchOne(AFolder)) return;
  std::error_code Error;
  // The error_code overloads report failures instead of throwing; a failed increment ends the loop
  // and is logged below.
  fs::directory_iterator It(AFolder, Error), End;
  std::vector<std::string> Subfolders;
  for (; !Error && It != End; It.increment(Error)) {
    const std::string Name = It->path().filename().string();
    if (Name.empty() || Name[0] == '.') continue;
    std::error_code TypeError;
    // An entry whose type cannot be read counts as not a folder.
    if (It->is_directory(TypeError)) Subfolders.push_back(It->path().string());
  }
  if (Error) Log.Error("TSongWatcher: cannot list " + AFolder + " (" + Error.message() + ")");
  for (const std::string& Sub : Subfolders) WatchTree(Sub);
}

void TSongWatcher::Forget(int AWatch) {
  if (const auto Id = FIdOfWatch.find(AWatch); Id != FIdOfWatch.end()) {
    FWatchedIds.erase(Id->second);
    FIdOfWatch.erase(Id);
  }
  FWatches.erase(AWatch);
}

void TSongWatcher::HandleEvent(int AWatch, std::uint32_t AMask, const std::string& AName) {
  const auto Folder = FWatches.find(AWatch);
  // Events for a forgotten watch end here, such as the IN_IGNORED that follows IN_DELETE_SELF.
  if (Folder == FWatches.end()) return;
  // This is a copy because Forget erases the map entry that a reference would point into.
  const std::string Dir = Folder->second;
  if (AMask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
    // The folder itself went (an unmounted stick reports this for its root); its songs go too.
    if (AMask & IN_UNMOUNT) Log.Info("TSongWatcher: " + Dir + " was unmounted");
    FChanges.GoneDirs.insert(Dir);
    Forget(AWatch);
    return;
  }
  if (AMask & IN_IGNORED) {
    Forget(AWatch);
    return;
  }
  if (AName.empty() || AName[0] == '.') return;
  const std::string Full = Dir + "/" + AName;
  if (AMask & IN_ISDIR) {
    if (AMask & (IN_CREATE | IN_MOVED_TO)) {
      FChanges.NewDirs.insert(Full);
      // A folder moved out and back in before Take counts as new, not gone.
      FChanges.GoneDirs.erase(Full);
      WatchTree(Full);
    } else if (AMask & (IN_DELETE | IN_MOVED_FROM)) {
      FChanges.GoneDirs.insert(Full);
    }
    return;
  }
  // A newly created file is recorded by its IN_CLOSE_WRITE once writing ends, not by IN_CREATE.
  if (IsSongFileName(AName) && (AMask & (IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE)))
    FChanges.Files.insert(Full);
}

void TSongWatcher::Poll(double ANow) {
  if (FFd < 0) return;
  // Aligned so the casts to inotify_event below are valid.
  alignas(inotify_event) char Buffer[64 * 1024];
  for (;;) {
    const ssize_t Length = ::read(FFd, Buffer, sizeof Buffer);
    if (Length <= 0) break;  // EAGAIN: nothing more queued
    FLastEvent = ANow;
    for (ssize_t At = 0; At + static_cast<ssize_t>(sizeof(inotify_event)) <= Length;) {
      const auto* Event = reinterpret_cast<const inotify_event*>(Buffer + At);
      if (Event->mask & IN_Q_OVERFLOW) {
        Log.Error("TSongWatcher: too many changes at once; the song folders are scanned again");
        FChanges.Overflow = true;
      } else {
        // name is null-padded to len bytes, so the string stops at the first null.
        HandleEvent(Event->wd, Event->mask, Event->len ? std::string(Event->name) : std::string());
      }
      // Each record is the fixed header followed by len name bytes.
      At += static_cast<ssize_t>(sizeof(inotify_event) + Event->len);
    }
  }
}

bool TSongWatcher::Settled(double ANow, double ASettleSeconds) const {
  return Pending() && ANow - FLastEvent >= ASettleSeconds;
}

TSongChanges TSongWatcher::Take() {
  // The moved-from sets are left in an unspecified state, so FChanges is reset explicitly.
  TSongChanges Result = std::move(FChanges);
  FChanges = TSongChanges();
  return Result;
}

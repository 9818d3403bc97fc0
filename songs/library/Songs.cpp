#include "songs/library/Songs.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>

#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Profiler.h"
#include "songs/library/ScanQueue.h"

namespace fs = std::filesystem;

std::unique_ptr<TSongs> Songs;

namespace {

struct TDirEntry {
  std::string Name;
  bool IsDir;
};

// Closes a directory stream on every path out.
struct TDirCloser {
  void operator()(DIR* ADir) const { ::closedir(ADir); }
};

// The folder's entries sorted by name, so every scan sees the same order. Hidden entries
// (leading dot) are left out; anything that is neither a file nor a folder too. The entry types
// come with the listing; only links (and file systems that give no type) cost a stat.
// AIdentity receives the folder's device and inode.
// Error lines go to AErrors, to be logged in list order.
bool ListDir(const std::string& ADir, std::vector<TDirEntry>& AEntries,
             std::pair<unsigned long, unsigned long>& AIdentity, std::vector<std::string>& AErrors) {
  std::unique_ptr<DIR, TDirCloser> Dir(::opendir(ADir.c_str()));
  struct stat Info {};
  if (!Dir || ::fstat(::dirfd(Dir.get()), &Info) != 0) {
    AErrors.push_back("TSongs.LoadSongsFromDirInner: cannot read folder " + ADir + " (" + std::strerror(errno) + ")");
    return false;
  }
  AIdentity = {static_cast<unsigned long>(Info.st_dev), static_cast<unsigned long>(Info.st_ino)};
  const std::string Prefix = ADir == "/" ? ADir : ADir + "/";
  errno = 0;
  while (const dirent* Entry = ::readdir(Dir.get())) {
    if (Entry->d_name[0] == '.') continue;
    bool IsDir = Entry->d_type == DT_DIR;
    bool IsFile = Entry->d_type == DT_REG;
    if (Entry->d_type == DT_LNK || Entry->d_type == DT_UNKNOWN) {
      struct stat Target {};
      if (::stat((Prefix + Entry->d_name).c_str(), &Target) != 0) continue;  // a dangling link
      IsDir = S_ISDIR(Target.st_mode);
      IsFile = S_ISREG(Target.st_mode);
    }
    if (IsDir || IsFile) AEntries.push_back({Entry->d_name, IsDir});
  }
  if (errno != 0)
    AErrors.push_back("TSongs.LoadSongsFromDirInner: error reading folder " + ADir + " (" + std::strerror(errno) + ")");
  std::sort(AEntries.begin(), AEntries.end(), [](const TDirEntry& A, const TDirEntry& B) { return A.Name < B.Name; });
  return true;
}

// Closes the queue on every way out of the scan, so the helper thread always comes home (a
// progress callback may throw).
struct TQueueCloser {
  TScanQueue& Queue;
  ~TQueueCloser() { Queue.Close(); }
};

}  // namespace

bool IsSongFileName(const std::string& AName) {
  return AName.size() > 4 && AName[0] != '.' && LowerAscii(AName.substr(AName.size() - 4)) == ".txt";
}

void TSongs::LoadSongsFromDir(const std::string& ADir) { LoadSongsFromDirs({ADir}); }

void TSongs::LoadSongsFromDirs(const std::vector<std::string>& ADirs) {
  FVisitedDirs.clear();
  for (const std::string& ADir : ADirs) ScanOneDir(ADir);
  FVisitedDirs.clear();
}

void TSongs::ScanOneDir(const std::string& ADir) {
  Profiler().Event3("TSongs.LoadSongsFromDir", pSongs, ptSongs, petBegin, 0, ADir);
  Log.Info("TSongs.LoadSongsFromDir Begin, Dir=" + ADir);
  std::string Dir = ADir;
  while (Dir.size() > 1 && Dir.back() == '/') Dir.pop_back();
  {
    // This thread lists the folders while the helper reads the headers; then both read. Songs,
    // log lines and progress calls are handed over here in list order, as one thread would.
    TScanQueue Queue;
    std::size_t NextToHand = 0;
    const std::jthread Helper([&Queue] {
      while (TScanItem* Item = Queue.TakeToRead()) Item->ReadHeader();
    });
    const TQueueCloser Closer{Queue};
    LoadSongsFromDirInner(Dir, Queue, NextToHand);
    Queue.Close();
    FinishScan(Queue, NextToHand);
  }
  Log.Info("TSongs.LoadSongsFromDir End, songs count=" + std::to_string(GetCount()));
  Profiler().Event3("TSongs.LoadSongsFromDir", pSongs, ptSongs, petEnd, 0, ADir);
}

void TSongs::LoadSongsFromDirInner(const std::string& ADir, TScanQueue& AQueue, std::size_t& ANextToHand) {
  std::vector<TDirEntry> Entries;
  std::pair<unsigned long, unsigned long> Identity;
  std::vector<std::string> Errors;
  const bool Listed = ListDir(ADir, Entries, Identity, Errors);
  if (!Errors.empty()) AQueue.Add({}, std::move(Errors));
  if (!Listed) return;
  // A link back to a folder already scanned would otherwise recurse for ever.
  if (!FVisitedDirs.insert(Identity).second) return;

  // Made once: the walk passes here for every folder.
  static const std::string Inner = "TSongs.LoadSongsFromDirInner", Files = Inner + ".ParsingFiles",
                           Dirs = Inner + ".ParsingDirs";
  Profiler().Event3(Inner, pSongs, ptSongs, petBegin, 0, ADir);
  const std::string Prefix = ADir == "/" ? ADir : ADir + "/";
  Profiler().Event3(Files, pSongs, ptSongs, petBegin);
  for (const TDirEntry& Entry : Entries)
    if (!Entry.IsDir && IsSongFileName(Entry.Name)) AQueue.Add(Prefix + Entry.Name, {});
  Profiler().Event3(Files, pSongs, ptSongs, petEnd);
  HandOverRead(AQueue, ANextToHand);  // the loading screen shows progress during the walk too
  Profiler().Event3(Dirs, pSongs, ptSongs, petBegin);
  for (const TDirEntry& Entry : Entries)
    if (Entry.IsDir) LoadSongsFromDirInner(Prefix + Entry.Name, AQueue, ANextToHand);
  Profiler().Event3(Dirs, pSongs, ptSongs, petEnd);
  Profiler().Event3(Inner, pSongs, ptSongs, petEnd, 0, ADir);
}

bool TSongs::LoadSongFromFile(const std::string& AFullFileName) {
  std::error_code Error;
  return fs::is_regular_file(AFullFileName, Error) && AddSongFromFile(AFullFileName);
}

bool TSongs::AddSongFromFile(const std::string& AFullFileName) {
  Profiler().Event3("TSongs.LoadSongFromFile", pSongs, ptSongs, petBegin, 0, AFullFileName);
  auto Song = std::make_unique<TSong>();
  std::vector<std::string> Errors;
  const bool Loaded = Song->LoadFromFileHeaderOnly(AFullFileName, &Errors);
  for (const std::string& Line : Errors) Log.Error(Line);
  if (Loaded) AppendSong(std::move(Song));
  Profiler().Event3("TSongs.LoadSongFromFile", pSongs, ptSongs, petEnd, 0, AFullFileName);
  return Loaded;
}

void TSongs::HandOverRead(TScanQueue& AQueue, std::size_t& ANextToHand) {
  static const std::string Name = "TSongs.LoadSongFromFile";
  while (TScanItem* Item = AQueue.At(ANextToHand)) {
    if (!Item->Read.load(std::memory_order_acquire)) return;
    ++ANextToHand;
    for (const std::string& Line : Item->Errors) Log.Error(Line);
    if (Item->File.empty()) continue;
    Profiler().Event3(Name, pSongs, ptSongs, petBegin, 0, Item->File);
    if (Item->Song) AppendSong(std::move(Item->Song));
    Profiler().Event3(Name, pSongs, ptSongs, petEnd, 0, Item->File);
  }
}

void TSongs::FinishScan(TScanQueue& AQueue, std::size_t& ANextToHand) {
  for (;;) {
    HandOverRead(AQueue, ANextToHand);
    if (TScanItem* Item = AQueue.TryTakeToRead()) {
      Item->ReadHeader();
      continue;
    }
    // Everything is taken: wait for the helper's item that is next in list order.
    TScanItem* Next = AQueue.At(ANextToHand);
    if (!Next) return;  // the queue is closed, so all is handed over
    Next->Read.wait(false, std::memory_order_acquire);
  }
}

void TSongs::AppendSong(std::unique_ptr<TSong> ASong) {
  // Unique for the life of the list; 0 stays free for the category entries.
  ASong->Header2.LoadID = FNextLoadID++;
  // A song read from the folder can be played (free play and the hard-disk icon rely on it).
  ASong->Enabled = true;
  Songs.push_back(std::move(ASong));
  const int Count = GetCount();
  if (Count % 10 == 0 && FOnProgress) {
    Profiler().Event3("TSongs.LoadSongFromFile.UpdateView", pSongs, ptSongs, petBegin);
    FOnProgress(Count, std::tanh(Count / 3000.0));
    Profiler().Event3("TSongs.LoadSongFromFile.UpdateView", pSongs, ptSongs, petEnd);
  }
}

#include "songs/library/Songs.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Profiler.h"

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
bool ListDir(const std::string& ADir, std::vector<TDirEntry>& AEntries, std::pair<unsigned long, unsigned long>& AIdentity) {
  std::unique_ptr<DIR, TDirCloser> Dir(::opendir(ADir.c_str()));
  struct stat Info {};
  if (!Dir || ::fstat(::dirfd(Dir.get()), &Info) != 0) {
    Log.Error("TSongs.LoadSongsFromDirInner: cannot read folder " + ADir + " (" + std::strerror(errno) + ")");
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
  if (errno != 0) Log.Error("TSongs.LoadSongsFromDirInner: error reading folder " + ADir + " (" + std::strerror(errno) + ")");
  std::sort(AEntries.begin(), AEntries.end(), [](const TDirEntry& A, const TDirEntry& B) { return A.Name < B.Name; });
  return true;
}

}  // namespace

void TSongs::LoadSongsFromDir(const std::string& ADir) {
  Profiler().Event3("TSongs.LoadSongsFromDir", pSongs, ptSongs, petBegin, 0, ADir);
  Log.Info("TSongs.LoadSongsFromDir Begin, Dir=" + ADir);
  std::string Dir = ADir;
  while (Dir.size() > 1 && Dir.back() == '/') Dir.pop_back();
  FVisitedDirs.clear();
  LoadSongsFromDirInner(Dir);
  FVisitedDirs.clear();
  Log.Info("TSongs.LoadSongsFromDir End, songs count=" + std::to_string(GetCount()));
  Profiler().Event3("TSongs.LoadSongsFromDir", pSongs, ptSongs, petEnd, 0, ADir);
}

void TSongs::LoadSongsFromDirInner(const std::string& ADir) {
  std::vector<TDirEntry> Entries;
  std::pair<unsigned long, unsigned long> Identity;
  if (!ListDir(ADir, Entries, Identity)) return;
  // A link back to a folder already scanned would otherwise recurse for ever.
  if (!FVisitedDirs.insert(Identity).second) return;

  Profiler().Event3("TSongs.LoadSongsFromDirInner", pSongs, ptSongs, petBegin, 0, ADir);
  const std::string Prefix = ADir == "/" ? ADir : ADir + "/";
  Profiler().Event3("TSongs.LoadSongsFromDirInner.ParsingFiles", pSongs, ptSongs, petBegin);
  for (const TDirEntry& Entry : Entries)
    if (!Entry.IsDir && LowerAscii(fs::path(Entry.Name).extension().string()) == ".txt")
      AddSongFromFile(Prefix + Entry.Name);
  Profiler().Event3("TSongs.LoadSongsFromDirInner.ParsingFiles", pSongs, ptSongs, petEnd);
  Profiler().Event3("TSongs.LoadSongsFromDirInner.ParsingDirs", pSongs, ptSongs, petBegin);
  for (const TDirEntry& Entry : Entries)
    if (Entry.IsDir) LoadSongsFromDirInner(Prefix + Entry.Name);
  Profiler().Event3("TSongs.LoadSongsFromDirInner.ParsingDirs", pSongs, ptSongs, petEnd);
  Profiler().Event3("TSongs.LoadSongsFromDirInner", pSongs, ptSongs, petEnd, 0, ADir);
}

bool TSongs::LoadSongFromFile(const std::string& AFullFileName) {
  std::error_code Error;
  return fs::is_regular_file(AFullFileName, Error) && AddSongFromFile(AFullFileName);
}

bool TSongs::AddSongFromFile(const std::string& AFullFileName) {
  Profiler().Event3("TSongs.LoadSongFromFile", pSongs, ptSongs, petBegin, 0, AFullFileName);
  auto Song = std::make_unique<TSong>();
  const bool Loaded = Song->LoadFromFileHeaderOnly(AFullFileName);
  if (Loaded) AppendSong(std::move(Song));
  Profiler().Event3("TSongs.LoadSongFromFile", pSongs, ptSongs, petEnd, 0, AFullFileName);
  return Loaded;
}

void TSongs::AppendSong(std::unique_ptr<TSong> ASong) {
  // Unique for the life of the list; 0 stays free for the category entries.
  ASong->Header2.LoadID = FNextLoadID++;
  Songs.push_back(std::move(ASong));
  const int Count = GetCount();
  if (Count % 10 == 0 && FOnProgress) {
    Profiler().Event3("TSongs.LoadSongFromFile.UpdateView", pSongs, ptSongs, petBegin);
    FOnProgress(Count, std::tanh(Count / 3000.0));
    Profiler().Event3("TSongs.LoadSongFromFile.UpdateView", pSongs, ptSongs, petEnd);
  }
}

#include "songs/library/Songs.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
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

// The folder's entries sorted by name, so every scan sees the same order. Hidden entries
// (leading dot) are left out; anything that is neither a file nor a folder too.
bool ListDir(const std::string& ADir, std::vector<TDirEntry>& AEntries) {
  std::error_code Error;
  fs::directory_iterator It(ADir, Error);
  if (Error) {
    Log.Error("TSongs.LoadSongsFromDirInner: cannot read folder " + ADir + " (" + Error.message() + ")");
    return false;
  }
  for (const fs::directory_iterator End; It != End; It.increment(Error)) {
    if (Error) {
      Log.Error("TSongs.LoadSongsFromDirInner: error reading folder " + ADir + " (" + Error.message() + ")");
      break;
    }
    std::string Name = It->path().filename().string();
    if (Name.empty() || Name[0] == '.') continue;
    std::error_code TypeError;
    const fs::file_status Status = It->status(TypeError);  // follows links
    if (TypeError) continue;                               // a dangling link
    if (fs::is_directory(Status)) AEntries.push_back({std::move(Name), true});
    else if (fs::is_regular_file(Status)) AEntries.push_back({std::move(Name), false});
  }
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
  // A link back to a folder already being scanned would otherwise recurse for ever.
  struct stat Info {};
  if (::stat(ADir.c_str(), &Info) != 0) {
    Log.Error("TSongs.LoadSongsFromDirInner: cannot read folder " + ADir);
    return;
  }
  if (!FVisitedDirs.emplace(static_cast<unsigned long>(Info.st_dev), static_cast<unsigned long>(Info.st_ino)).second)
    return;

  Profiler().Event3("TSongs.LoadSongsFromDirInner", pSongs, ptSongs, petBegin, 0, ADir);
  std::vector<TDirEntry> Entries;
  if (ListDir(ADir, Entries)) {
    const std::string Prefix = ADir == "/" ? ADir : ADir + "/";
    Profiler().Event3("TSongs.LoadSongsFromDirInner.ParsingFiles", pSongs, ptSongs, petBegin);
    for (const TDirEntry& Entry : Entries)
      if (!Entry.IsDir && LowerAscii(fs::path(Entry.Name).extension().string()) == ".txt")
        LoadSongFromFile(Prefix + Entry.Name);
    Profiler().Event3("TSongs.LoadSongsFromDirInner.ParsingFiles", pSongs, ptSongs, petEnd);
    Profiler().Event3("TSongs.LoadSongsFromDirInner.ParsingDirs", pSongs, ptSongs, petBegin);
    for (const TDirEntry& Entry : Entries)
      if (Entry.IsDir) LoadSongsFromDirInner(Prefix + Entry.Name);
    Profiler().Event3("TSongs.LoadSongsFromDirInner.ParsingDirs", pSongs, ptSongs, petEnd);
  }
  Profiler().Event3("TSongs.LoadSongsFromDirInner", pSongs, ptSongs, petEnd, 0, ADir);
}

bool TSongs::LoadSongFromFile(const std::string& AFullFileName) {
  Profiler().Event3("TSongs.LoadSongFromFile", pSongs, ptSongs, petBegin, 0, AFullFileName);
  bool Loaded = false;
  std::error_code Error;
  if (fs::is_regular_file(AFullFileName, Error)) {
    auto Song = std::make_unique<TSong>();
    if (Song->LoadFromFileHeaderOnly(AFullFileName)) {
      // Unique for the life of the list; 0 stays free for the category entries.
      Song->Header2.LoadID = FNextLoadID++;
      Songs.push_back(std::move(Song));
      Loaded = true;
      const int Count = GetCount();
      if (Count % 10 == 0 && FOnProgress) {
        Profiler().Event3("TSongs.LoadSongFromFile.UpdateView", pSongs, ptSongs, petBegin);
        FOnProgress(Count, std::tanh(Count / 3000.0));
        Profiler().Event3("TSongs.LoadSongFromFile.UpdateView", pSongs, ptSongs, petEnd);
      }
    }
  }
  Profiler().Event3("TSongs.LoadSongFromFile", pSongs, ptSongs, petEnd, 0, AFullFileName);
  return Loaded;
}

#include "video/VideoFinder.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "app/FileUtil.h"
#include "app/Profiler.h"
#include "songs/model/Song.h"

namespace fs = std::filesystem;

namespace {
// The regular files of a folder, sorted by name so the pattern steps find the same file every run.
std::vector<std::string> ListFiles(const fs::path& AFolder) {
  std::vector<std::string> Names;
  std::error_code Error;
  for (fs::directory_iterator It(AFolder, Error), End; !Error && It != End; It.increment(Error)) {
    std::error_code TypeError;
    if (It->is_regular_file(TypeError)) Names.push_back(It->path().filename().string());
  }
  std::sort(Names.begin(), Names.end());
  return Names;
}

bool StartsWithNoCase(const std::string& AName, const std::string& APrefix) {
  return AName.size() >= APrefix.size() && LowerAscii(AName.substr(0, APrefix.size())) == LowerAscii(APrefix);
}

bool EndsWithNoCase(const std::string& AName, const std::string& ASuffix) {
  return AName.size() >= ASuffix.size() &&
         LowerAscii(AName.substr(AName.size() - ASuffix.size())) == LowerAscii(ASuffix);
}

class TSearch {
 public:
  TSearch(const fs::path& AFolder, const std::string& AAudio) : FFiles(ListFiles(AFolder)), FAudio(AAudio) {}

  // A file of exactly this name, else one that differs only in case.
  std::optional<std::string> Exact(const std::string& AName) const {
    if (Allowed(AName) && std::find(FFiles.begin(), FFiles.end(), AName) != FFiles.end()) return AName;
    for (const std::string& F : FFiles)
      if (Allowed(F) && LowerAscii(F) == LowerAscii(AName)) return F;
    return std::nullopt;
  }
  // The first file whose name starts with APrefix and ends with AEnd (the star between them
  // may match nothing); case does not matter.
  std::optional<std::string> Pattern(const std::string& APrefix, const std::string& AEnd) const {
    for (const std::string& F : FFiles)
      if (Allowed(F) && F.size() >= APrefix.size() + AEnd.size() && StartsWithNoCase(F, APrefix) &&
          EndsWithNoCase(F, AEnd))
        return F;
    return std::nullopt;
  }

 private:
  bool Allowed(const std::string& AName) const { return AName != FAudio; }
  std::vector<std::string> FFiles;
  std::string FAudio;
};

bool SameFolder(const fs::path& A, const fs::path& B) {
  return (A / "").lexically_normal() == (B / "").lexically_normal();
}

// The song's own audio file as it is named in its folder; empty when it names none there.
std::string AudioFileName(const fs::path& AFolder, const std::string& AMp3) {
  if (AMp3.empty()) return {};
  const auto Resolved = ResolveInFolder(AFolder, AMp3);
  if (!Resolved || !SameFolder(Resolved->parent_path(), AFolder)) return {};
  return Resolved->filename().string();
}
}  // namespace

std::string TVideoFinder::Find(const TSong& ASong) {
  const fs::path Folder = ASong.Header2.Dir.empty() ? fs::path(".") : fs::path(ASong.Header2.Dir);
  const std::string Audio = AudioFileName(Folder, ASong.Header.MP3);

  // The header's own name, also in a subfolder, but never outside the song folder.
  if (!ASong.Header.Video.empty()) {
    if (const auto Resolved = ResolveInFolder(Folder, ASong.Header.Video)) {
      const fs::path Relative = Resolved->lexically_relative(Folder);
      const bool IsAudio = SameFolder(Resolved->parent_path(), Folder) && Resolved->filename().string() == Audio;
      std::error_code Error;
      if (!IsAudio && fs::is_regular_file(*Resolved, Error)) return Relative.generic_string();
    }
  }

  const TSearch Search(Folder, Audio);
  const std::string ArtistTitle = ASong.Header.Artist + " - " + ASong.Header.Title;
  const std::string SongFile = fs::path(ASong.Header2.FileName).stem().string();
  for (const std::string& E : VideoExtensions())
    if (auto Name = Search.Exact(ArtistTitle + "." + E)) return *Name;
  if (!SongFile.empty())
    for (const std::string& E : VideoExtensions())
      if (auto Name = Search.Exact(SongFile + "." + E)) return *Name;
  for (const std::string& E : VideoExtensions())
    if (auto Name = Search.Pattern(ArtistTitle, E)) return *Name;
  if (!SongFile.empty())
    for (const std::string& E : VideoExtensions())
      if (auto Name = Search.Pattern(SongFile, E)) return *Name;
  for (const std::string& E : VideoExtensions())
    if (auto Name = Search.Pattern("", E)) return *Name;
  return {};
}

std::string FindVideo(const TSong& ASong) {
  Profiler().Event("VideoFinder.FindVideo", petBegin, ptVideo);
  std::string Name = TVideoFinder::Find(ASong);
  Profiler().Event("VideoFinder.FindVideo", petEnd, ptVideo);
  return Name;
}

bool HasVideo(const TSong& ASong) { return !FindVideo(ASong).empty(); }

/*
 * Turns the song folder setting into the lists the program uses. SongFoldersFromSection and
 * WriteSongFolders read and rewrite the ini section, ListedSongFolders builds the list the player
 * sees by adding defaults and an older Songs= folder, and DistinctSongFolders prepares the list a
 * scan walks. That last one makes each entry absolute with ExpandHome, then compares entries
 * through ComparableFolder and IsWithin to drop repeats and nested folders, writing one note per
 * dropped entry.
 */
#include "app/SongFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/FileUtil.h"
#include "app/Ini.h"
#include "app/Path.h"
#include "app/PathLayout.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* FolderKey = "Folder";

// The folder as compared: its real path when it exists (links resolved), else its normal form.
fs::path ComparableFolder(const std::string& AFolder) {
  std::error_code Error;
  fs::path Real = fs::weakly_canonical(AFolder, Error);
  if (Error) Real = fs::path(AFolder).lexically_normal();
  // Every entry reaching here ends with '/', which leaves an empty last component; dropping it
  // makes "a/b/" and "a/b" compare equal.
  if (!Real.has_filename()) Real = Real.parent_path();
  return Real;
}

// True when AInner is AOuter or lies below it.
bool IsWithin(const fs::path& AInner, const fs::path& AOuter) {
  // Compares whole components, not characters: "/m/songs2" is not inside "/m/songs", since
  // "songs2" differs from "songs".
  auto Inner = AInner.begin();
  for (auto Outer = AOuter.begin(); Outer != AOuter.end(); ++Outer, ++Inner)
    if (Inner == AInner.end() || *Inner != *Outer) return false;
  return true;
}

}  // namespace

std::vector<std::string> SongFoldersFromSection(const std::vector<std::pair<std::string, std::string>>& AValues) {
  std::vector<std::string> Folders;
  for (const auto& [Key, Value] : AValues)
    if (LowerAscii(Key).rfind("folder", 0) == 0 && !Value.empty()) Folders.push_back(Value);
  return Folders;
}

void WriteSongFolders(TIni& AIni, const std::vector<std::string>& AFolders) {
  // Every key of the section goes first, so writing two folders after three leaves no stale
  // Folder3 behind.
  for (const auto& [Key, Value] : AIni.SectionValues(SongPathsSection)) AIni.DeleteKey(SongPathsSection, Key);
  for (std::size_t I = 0; I < AFolders.size(); ++I)
    AIni.WriteString(SongPathsSection, FolderKey + std::to_string(I + 1), AFolders[I]);
}

std::vector<std::string> ListedSongFolders(const std::vector<std::string>& AConfigured, const std::string& ALegacySongs,
                                           const TPathLayout& ALayout) {
  std::vector<std::string> Folders = AConfigured;
  if (Folders.empty()) {
    Folders.push_back(ALayout.DataPath + "Songs/");
    // When both paths are the same, a second entry would only repeat the first.
    if (ALayout.UserDataPath != ALayout.DataPath) Folders.push_back(ALayout.UserDataPath + "Songs/");
  }
  if (!ALegacySongs.empty()) {
    const std::string Legacy = IncludeTrailingPathDelimiter(ALegacySongs);
    bool Listed = false;
    // A textual test with a trailing delimiter on both sides, so "/x/Songs" matches "/x/Songs/";
    // links are not resolved here.
    for (const std::string& Folder : Folders) Listed = Listed || IncludeTrailingPathDelimiter(Folder) == Legacy;
    if (!Listed) Folders.push_back(Legacy);
  }
  return Folders;
}

std::string ExpandHome(const std::string& AFolder) {
  // Only "~" alone or "~/..." expand; "~name/..." is returned as written.
  if (AFolder != "~" && AFolder.rfind("~/", 0) != 0) return AFolder;
  const char* Home = std::getenv("HOME");
  // With HOME unset or empty, "~/music" becomes "/music", and "~" becomes empty.
  return std::string(Home && *Home ? Home : "") + AFolder.substr(1);
}

std::vector<std::string> DistinctSongFolders(const std::vector<std::string>& AFolders, std::vector<std::string>& ANotes) {
  std::vector<std::string> Folders;
  std::vector<fs::path> Reals;
  for (const std::string& Given : AFolders) {
    if (Given.empty()) continue;
    std::error_code Error;
    // Relative entries are resolved against the current working directory; when that fails, the
    // entry is kept as typed.
    const fs::path Absolute = fs::absolute(ExpandHome(Given), Error).lexically_normal();
    Folders.push_back(IncludeTrailingPathDelimiter(Error ? Given : Absolute.string()));
    Reals.push_back(ComparableFolder(Folders.back()));
  }
  std::vector<std::string> Result;
  for (std::size_t I = 0; I < Folders.size(); ++I) {
    std::string Note;
    // The search stops at the first note, so each dropped folder gets one line.
    for (std::size_t J = 0; J < Folders.size() && Note.empty(); ++J) {
      if (J == I) continue;
      if (Reals[I] == Reals[J]) {
        if (J < I) Note = "song folder " + Folders[I] + " is listed twice; scanned once";
      } else if (IsWithin(Reals[I], Reals[J])) {
        Note = "song folder " + Folders[I] + " lies inside " + Folders[J] + "; scanned with it";
      }
    }
    if (Note.empty())
      Result.push_back(Folders[I]);
    else
      ANotes.push_back(Note);
  }
  return Result;
}

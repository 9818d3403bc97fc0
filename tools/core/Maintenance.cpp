/*
 * Deletes files and folder trees without following symbolic links. RemoveTree recurses through
 * RemoveContent and RemoveOne. Each of these adds owner permissions to a folder and retries once
 * when removal or listing fails. ClearTempFolder and ClearCoversCache use the same helpers and
 * turn their outcome into the message the form shows.
 */
#include "tools/core/Maintenance.h"

#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsRealFolder(const fs::path& APath) {
  std::error_code Error;
  // symlink_status keeps a link to a folder from counting as a real folder, so RemoveTree deletes
  // the link itself and never its target.
  return fs::is_directory(fs::symlink_status(APath, Error));
}

bool RemoveOne(const fs::path& APath) {
  std::error_code Error;
  // A path that is already gone gives false with no error, which still counts as removed.
  if (fs::remove(APath, Error) || !Error) return true;
  // A read-only folder keeps its entries: make it writable and try once more.
  fs::permissions(APath.parent_path(), fs::perms::owner_write | fs::perms::owner_exec, fs::perm_options::add, Error);
  Error.clear();
  fs::remove(APath, Error);
  return !Error;
}

// Removes what is inside AFolder; true when it is empty afterwards.
bool RemoveContent(const fs::path& AFolder) {
  std::vector<fs::path> Entries;
  std::error_code Error;
  for (fs::directory_iterator It(AFolder, Error), End; !Error && It != End; It.increment(Error))
    Entries.push_back(It->path());
  if (Error) {
    // An unreadable folder: make it readable and list it again.
    fs::permissions(AFolder, fs::perms::owner_all, fs::perm_options::add, Error);
    Entries.clear();
    Error.clear();
    for (fs::directory_iterator It(AFolder, Error), End; !Error && It != End; It.increment(Error))
      Entries.push_back(It->path());
    if (Error) return false;
  }
  bool Ok = true;
  // The call comes before && so that a failed entry does not stop the removal of the entries after
  // it.
  for (const fs::path& Entry : Entries) Ok = RemoveTree(Entry) && Ok;
  return Ok;
}

}  // namespace

bool RemoveTree(const fs::path& APath) {
  if (IsRealFolder(APath) && !RemoveContent(APath)) return false;
  return RemoveOne(APath);
}

std::string ClearTempFolder(const fs::path& ACacheDir) {
  const fs::path Temp = ACacheDir / "Temp";
  if (!IsRealFolder(Temp)) return "Temp directory not found.";
  // Only the contents are removed; the Temp folder itself remains.
  if (!RemoveContent(Temp)) return "Temp directory could not be cleared completely.";
  return "Temp directory cleanup complete!";
}

std::string ClearCoversCache(const fs::path& ACacheDir) {
  const fs::path Cache = ACacheDir / "covers.cache";
  std::error_code Error;
  // symlink_status makes a dangling link named covers.cache count as present, so it is deleted as
  // well.
  if (!fs::exists(fs::symlink_status(Cache, Error))) return "Covers cache not found.";
  if (!RemoveOne(Cache)) return "Covers cache could not be deleted.";
  return "Covers cache deleted!";
}

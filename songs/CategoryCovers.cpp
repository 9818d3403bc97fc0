/*
 * Builds a list of name-to-picture pairs for category covers under FPath. For each folder in
 * Folders, it adds every .jpg file in that folder, named by its lower-case file name without
 * extension, followed by the entries of covers.ini's section of the same name. GetCover returns
 * the first entry whose name matches case-insensitively, so within a folder a picture file wins
 * over an ini entry, and earlier folders win over later ones. Stored paths are relative to FPath
 * and use '/' separators.
 */
#include "songs/CategoryCovers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/FileUtil.h"
#include "app/IniDocument.h"
#include "app/Log.h"
#include "app/Path.h"
#include "app/Profiler.h"

namespace fs = std::filesystem;

std::unique_ptr<TCategoryCovers> CategoryCovers;

namespace {
// 4 MiB. A covers.ini that cannot be read counts as empty, and only picture files are loaded then.
constexpr std::uintmax_t MaxIniBytes = 4u << 20;

// The extension is compared in lower case, so ".JPG" files count too.
bool HasJpgExtension(const fs::path& AFile) { return LowerAscii(AFile.extension().string()) == ".jpg"; }
}  // namespace

// An empty path stays empty, and the files are then looked up relative to the working directory.
void TCategoryCovers::SetPath(const std::string& APath) { FPath = APath.empty() ? APath : IncludeTrailingPathDelimiter(APath); }

void TCategoryCovers::Load() {
  Profiler().Event("CategoryCovers.Load", petBegin);
  // Each Load starts from an empty list.
  FCovers.clear();
  const auto Text = ReadWholeFile(fs::path(FPath) / "covers.ini", MaxIniBytes);
  const TIniDocument Ini(Text.value_or(std::string()));
  for (const char* Folder : Folders) {
    LoadFromFiles(Folder);
    LoadFromIni(Folder, Ini.SectionValues(Folder));
  }
  Profiler().Event("CategoryCovers.Load", petEnd);
}

void TCategoryCovers::LoadFromFiles(const std::string& AFolder) {
  std::error_code Error;
  std::vector<fs::path> Files;
  // Any error ends the listing quietly. A missing folder adds nothing.
  for (fs::directory_iterator It(fs::path(FPath) / AFolder, Error), End; !Error && It != End; It.increment(Error))
    if (It->is_regular_file(Error) && HasJpgExtension(It->path())) Files.push_back(It->path().filename());
  // Listed the way a case-insensitive file system lists them; reproducible from run to run.
  std::sort(Files.begin(), Files.end(), [](const fs::path& A, const fs::path& B) {
    const std::string LowerA = LowerAscii(A.string()), LowerB = LowerAscii(B.string());
    return LowerA != LowerB ? LowerA < LowerB : A < B;
  });
  for (const fs::path& File : Files) {
    const std::string Lower = LowerAscii(File.string());
    if (FLogEnabled) Log.Debug("TCategoryCovers.LoadFromFiles Found: \"" + Lower + "\"");
    // The name drops the four characters of ".jpg" and is lower-case, while the path keeps the
    // file's own spelling.
    FCovers.push_back({Lower.substr(0, Lower.size() - 4), AFolder + "/" + File.string()});
  }
}

void TCategoryCovers::LoadFromIni(const std::string& AFolder,
                                  const std::vector<std::pair<std::string, std::string>>& AKeys) {
  const fs::path Folder = fs::path(FPath) / AFolder;
  for (const auto& [Key, Value] : AKeys) {
    if (FLogEnabled) Log.Debug("TCategoryCovers.LoadFromIni Importing: \"" + Key + "\"");
    // The value names a picture inside this kind's folder and must not lead out of it.
    if (!IsContainedName(Value)) {
      Log.Error("TCategoryCovers.LoadFromIni", "picture outside its folder ignored: \"" + Value + "\"");
      continue;
    }
    const auto Found = ResolveInFolder(Folder, Value);
    std::string Relative = Value;
    std::replace(Relative.begin(), Relative.end(), '\\', '/');
    // When ResolveInFolder finds the file, its path as found is stored. Otherwise the value is
    // stored with its backslashes turned to slashes.
    if (Found) Relative = Found->lexically_relative(Folder).generic_string();
    FCovers.push_back({Key, AFolder + "/" + Relative});
  }
}

std::string TCategoryCovers::GetCover(std::string_view AName) const {
  const std::string Lower = LowerAscii(AName);
  for (const TCategoryCover& Cover : FCovers)
    if (LowerAscii(Cover.Name) == Lower) return FPath + Cover.Cover;
  if (FLogEnabled) Log.Debug("TCategoryCovers.GetCover Missing \"" + Lower + "\"");
  return {};
}

#include "songs/CategoryCovers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Path.h"
#include "app/Profiler.h"
#include "app/TextEncoding.h"

namespace fs = std::filesystem;

std::unique_ptr<TCategoryCovers> CategoryCovers;

namespace {
constexpr std::uintmax_t MaxIniBytes = 4u << 20;

std::string_view Trim(std::string_view AText) {
  const auto Blank = [](char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; };
  while (!AText.empty() && Blank(AText.front())) AText.remove_prefix(1);
  while (!AText.empty() && Blank(AText.back())) AText.remove_suffix(1);
  return AText;
}

bool HasJpgExtension(const fs::path& AFile) { return LowerAscii(AFile.extension().string()) == ".jpg"; }
}  // namespace

std::vector<std::pair<std::string, std::string>> ReadIniSection(std::string_view AText, std::string_view ASection) {
  std::vector<std::pair<std::string, std::string>> Keys;
  if (HasUtf8Bom(AText)) AText.remove_prefix(3);
  const std::string Wanted = LowerAscii(ASection);
  bool Inside = false;
  while (!AText.empty()) {
    const std::size_t End = AText.find('\n');
    const std::string_view Line = Trim(AText.substr(0, End));
    AText.remove_prefix(End == std::string_view::npos ? AText.size() : End + 1);
    if (Line.empty() || Line.front() == ';' || Line.front() == '#') continue;
    if (Line.front() == '[') {
      const std::size_t Close = Line.find(']');
      Inside = Close != std::string_view::npos && LowerAscii(Trim(Line.substr(1, Close - 1))) == Wanted;
      continue;
    }
    const std::size_t Equals = Line.find('=');
    if (!Inside || Equals == std::string_view::npos) continue;
    const std::string_view Key = Trim(Line.substr(0, Equals));
    if (!Key.empty()) Keys.emplace_back(DecodeText(Key), DecodeText(Trim(Line.substr(Equals + 1))));
  }
  return Keys;
}

void TCategoryCovers::SetPath(const std::string& APath) { FPath = APath.empty() ? APath : IncludeTrailingPathDelimiter(APath); }

void TCategoryCovers::Load() {
  Profiler().Event("CategoryCovers.Load", petBegin);
  FCovers.clear();
  const auto Ini = ReadWholeFile(fs::path(FPath) / "covers.ini", MaxIniBytes);
  for (const char* Folder : Folders) {
    LoadFromFiles(Folder);
    if (Ini) LoadFromIni(Folder, ReadIniSection(*Ini, Folder));
  }
  Profiler().Event("CategoryCovers.Load", petEnd);
}

void TCategoryCovers::LoadFromFiles(const std::string& AFolder) {
  std::error_code Error;
  std::vector<fs::path> Files;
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

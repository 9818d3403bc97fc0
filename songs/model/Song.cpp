#include "songs/model/Song.h"

#include <algorithm>
#include <filesystem>

#include "app/FileUtil.h"

namespace fs = std::filesystem;

void TSong::SetFileName(const std::string& AFullFileName) {
  std::error_code Error;
  fs::path File = fs::absolute(fs::path(AFullFileName), Error);
  if (Error) File = fs::path(AFullFileName);
  File = File.lexically_normal();
  Header2.Dir = File.parent_path().string();
  Header2.FileName = File.filename().string();
}

bool TSong::LoadFromFileHeaderOnly(const std::string& AFullFileName, std::vector<std::string>* ADeferredErrors) {
  SetFileName(AFullFileName);
  FSimFile = std::make_unique<TSimFile>();
  FSimFile->SetErrorSink(ADeferredErrors);
  bool Error = false;
  Header = FSimFile->LoadHeaderFromFile(AFullFileName, Error);
  FSimFile.reset();
  SetFolderAndCover();
  return !Error;
}

bool TSong::LoadFromFile(const std::string& AFullFileName) {
  SetFileName(AFullFileName);
  Part.reset();
  FSimFile = std::make_unique<TSimFile>();
  bool Error = false;
  Header = FSimFile->LoadHeaderFromFile(AFullFileName, Error);
  SetFolderAndCover();
  if (Error) {
    FSimFile.reset();
    return false;
  }
  // Relative files must be read in relative mode: their beats only make sense with the offsets.
  Part = FSimFile->LoadPartsFromFile(AFullFileName, Header.Relative);
  FSimFile.reset();
  return Part != nullptr;
}

void TSong::RefreshExtData() {
  if (Part) Part->RefreshExtData();
}

void TSong::SetFolderAndCover() {
  Header2.Folder = fs::path(Header2.Dir).parent_path().filename().string();
  Header2.CoverExists = !Header.Cover.empty() && ResolveInFolder(Header2.Dir, Header.Cover).has_value();
}

std::string FindMp3InDir(const std::string& ADir) {
  std::vector<std::string> Names;
  std::error_code Error;
  for (fs::directory_iterator It(ADir, Error), End; !Error && It != End; It.increment(Error)) {
    std::error_code TypeError;
    if (It->is_regular_file(TypeError) && LowerAscii(It->path().extension().string()) == ".mp3")
      Names.push_back(It->path().filename().string());
  }
  if (Names.empty()) return {};
  return *std::min_element(Names.begin(), Names.end());
}

/*
 * Loads one song from its file at two depths: the header alone for the song scan, or the header
 * plus the notes for singing. Each load makes a fresh TSimFile reader and drops it before
 * returning. SetFileName runs first because SetFolderAndCover and FindFiles work from Header2.Dir.
 * Part holds index 0 and MoreParts holds indexes 1 onwards, which PartsCount, GetPart and
 * SingerPartIndex all rely on.
 */
#include "songs/model/Song.h"

#include <algorithm>
#include <filesystem>

#include "app/FileUtil.h"
#include "songs/model/SongFiles.h"

namespace fs = std::filesystem;

void TSong::SetFileName(const std::string& AFullFileName) {
  std::error_code Error;
  // When the absolute path cannot be formed, the name is kept as given. lexically_normal then
  // drops "." and ".." segments without touching the disk, so "songs/a/../b/x.txt" gives a Dir
  // ending in "songs/b".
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
  // Header is replaced even when the file is no song, and the folder and cover are still set from
  // it; only the file search is skipped.
  Header = FSimFile->LoadHeaderFromFile(AFullFileName, Error);
  FSimFile.reset();
  SetFolderAndCover();
  if (!Error) FindFiles(ADeferredErrors);
  return !Error;
}

bool TSong::LoadFromFile(const std::string& AFullFileName) {
  SetFileName(AFullFileName);
  // The old notes go first, so a failed load leaves PartsCount at 0.
  Part.reset();
  MoreParts.clear();
  FSimFile = std::make_unique<TSimFile>();
  bool Error = false;
  Header = FSimFile->LoadHeaderFromFile(AFullFileName, Error);
  SetFolderAndCover();
  if (Error) {
    FSimFile.reset();
    return false;
  }
  FindFiles(nullptr);
  // Relative files must be read in relative mode: their beats only make sense with the offsets.
  std::vector<std::unique_ptr<TSongPart>> Parts = FSimFile->LoadAllPartsFromFile(AFullFileName, Header.Relative);
  FSimFile.reset();
  if (Parts.empty()) return false;
  // Every part follows the same click grid, shifted by the file's NOTESGAP.
  for (auto& P : Parts) P->NotesGAP = Header.NotesGAP;
  Part = std::move(Parts.front());
  for (std::size_t I = 1; I < Parts.size(); ++I) MoreParts.push_back(std::move(Parts[I]));
  return true;
}

void TSong::RefreshExtData() {
  for (int I = 0; I < PartsCount(); ++I) GetPart(I)->RefreshExtData();
}

int TSong::PartsCount() const { return Part ? 1 + static_cast<int>(MoreParts.size()) : 0; }

TSongPart* TSong::GetPart(int AIndex) const {
  if (AIndex == 0) return Part.get();
  // With one further part, index 1 gives MoreParts[0] and index 2 gives null; index 0 gives null
  // when no notes are loaded.
  if (!Part || AIndex < 0 || AIndex > static_cast<int>(MoreParts.size())) return nullptr;
  return MoreParts[static_cast<std::size_t>(AIndex - 1)].get();
}

const std::string& TSong::PartSinger(int AIndex) const {
  static const std::string None;
  if (AIndex == 0) return Header.DuetSingerP1;
  if (AIndex == 1) return Header.DuetSingerP2;
  return None;
}

int TSong::SingerPartIndex(int APlayerNum, int ASingers) const {
  // Players alternate over the two parts: with two singers, players 0, 1 and 2 get parts 0, 1 and
  // 0; one singer or one part always gives 0.
  if (ASingers < 2 || PartsCount() < 2 || APlayerNum < 0) return 0;
  return APlayerNum % 2;
}

void TSong::SetFolderAndCover() {
  // A Dir of "/songs/Pop/A - B" gives the Folder "Pop".
  Header2.Folder = fs::path(Header2.Dir).parent_path().filename().string();
  Header2.CoverExists = !Header.Cover.empty() && ResolveInFolder(Header2.Dir, Header.Cover).has_value();
}

void TSong::FindFiles(std::vector<std::string>* ADeferredErrors) {
  Header2.FileNotes = FindSongFiles(*this);
  if (ADeferredErrors)
    ADeferredErrors->insert(ADeferredErrors->end(), Header2.FileNotes.begin(), Header2.FileNotes.end());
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
  // min_element compares bytes, so "B.mp3" sorts before "a.mp3".
  return *std::min_element(Names.begin(), Names.end());
}

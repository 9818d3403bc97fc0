#pragma once
// One song: header, file location, notes once loaded, and its place in the song list.
#include <memory>
#include <string>
#include <vector>

#include "songs/model/SimFile.h"
#include "songs/model/SongHeader.h"
#include "songs/model/SongPart.h"

class TSong {
 public:
  TSongHeader Header;
  TSongHeader2 Header2;
  std::unique_ptr<TSongPart> Part;  // the first singing part; absent until the notes are loaded
  // The second part of a duet; empty for a song of one part.
  std::vector<std::unique_ptr<TSongPart>> MoreParts;
  // State of the song list and its categories.
  int Number = 0;
  std::vector<std::string> Category;
  std::string Text;
  std::vector<TScore> Score;
  bool Visible = false;
  bool Main = false;
  bool Enabled = false;
  int ParentCatNum = 0;
  int OrderTyp = 0;
  // A further entry of a song in the list (the song is in several categories); null for the song itself.
  const TSong* AliasOf = nullptr;

  // Header only (the song scan); false when the file is no song. With ADeferredErrors the
  // reader's error lines are collected there instead of logged.
  bool LoadFromFileHeaderOnly(const std::string& AFullFileName, std::vector<std::string>* ADeferredErrors = nullptr);
  // Header and notes (the singing screen); false when the file is no song. Relative files are
  // read in relative mode. Call RefreshExtData afterwards.
  bool LoadFromFile(const std::string& AFullFileName);
  // Refreshes every part.
  void RefreshExtData();
  // Folder from Dir, CoverExists from Cover.
  void SetFolderAndCover();
  // Looks in the song's folder for the files the header misses (SongFiles.h). The lines about
  // missing files are kept in Header2.FileNotes and added to ADeferredErrors when given (the
  // scan logs them, so each is logged once however often the song is loaded).
  void FindFiles(std::vector<std::string>* ADeferredErrors);

  // The loaded singing parts: 0 before the notes are loaded, 2 for a duet.
  int PartsCount() const;
  // Part AIndex (0 the first); null when there is no such part.
  TSongPart* GetPart(int AIndex) const;
  // The singer name of part AIndex from the header; empty when the file names none.
  const std::string& PartSinger(int AIndex) const;
  // The part singer APlayerNum (from 0) of ASingers sings: with two or more singers the
  // odd-numbered singers (1st, 3rd, ...) sing the first part, the even-numbered the second; one
  // singer sings the first part.
  int SingerPartIndex(int APlayerNum, int ASingers) const;
  TSongPart* SingerPart(int APlayerNum, int ASingers) const { return GetPart(SingerPartIndex(APlayerNum, ASingers)); }

 private:
  void SetFileName(const std::string& AFullFileName);
  std::unique_ptr<TSimFile> FSimFile;  // lives for one load
};

// Name of the first "*.mp3" file (any case, sorted by name) in ADir; empty when there is none.
std::string FindMp3InDir(const std::string& ADir);

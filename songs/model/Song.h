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
  std::unique_ptr<TSongPart> Part;  // absent until the notes are loaded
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

  // Header only (the song scan); false when the file is no song. With ADeferredErrors the
  // reader's error lines are collected there instead of logged.
  bool LoadFromFileHeaderOnly(const std::string& AFullFileName, std::vector<std::string>* ADeferredErrors = nullptr);
  // Header and notes (the singing screen); false when the file is no song. Relative files are
  // read in relative mode. Call RefreshExtData afterwards.
  bool LoadFromFile(const std::string& AFullFileName);
  void RefreshExtData();
  // Folder from Dir, CoverExists from Cover.
  void SetFolderAndCover();

 private:
  void SetFileName(const std::string& AFullFileName);
  std::unique_ptr<TSimFile> FSimFile;  // lives for one load
};

// Name of the first "*.mp3" file (any case, sorted by name) in ADir; empty when there is none.
std::string FindMp3InDir(const std::string& ADir);

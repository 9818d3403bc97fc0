#pragma once
// Song metadata as read from the header of a song file, and where the file lives.
#include <string>
#include <vector>

struct TBPM {
  double BPM = 0;  // the file's BPM times 4: one grid beat is a quarter of a musical beat
  float StartBeat = 0;
};

struct TSongHeader {
  int ID = 0;
  int SongID = 0;
  std::string Artist, Album, Title, Genre, Language, LanguageOrig;  // UTF-8
  int Year = 0;
  int Length = 0;
  std::string Creator, Edition;
  int Version = 0;
  bool Lyrics = true;
  bool Notes = true;
  // File names relative to the song's directory, as written in the file.
  std::string Cover, MP3, Background, PreviewMP3, Video;
  double PreviewStart = -1;  // seconds; -1 none
  float VideoGAP = 0;        // seconds
  bool VideoLoaded = false;
  int VideoDecoder = 0;
  int NotesGAP = 0;
  float Start = 0;  // seconds skipped at the start
  int Finish = 0;   // end in milliseconds; 0 none
  bool Relative = false;
  int Resolution = 4;
  std::vector<TBPM> BPM;  // empty when the file has no BPM tag
  double GAP = 0;         // milliseconds from the music start to beat 0
  // Singer names of a duet's two parts (#DUETSINGERP1/#DUETSINGERP2, or #P1/#P2); empty when
  // the file names none.
  std::string DuetSingerP1, DuetSingerP2;
  // The body has a marker of the second part, so the song is sung as a duet.
  bool Duet = false;
};

struct TSongHeader2 {
  std::string Dir;       // the song's directory, no trailing delimiter
  std::string FileName;  // the song file's name
  int LoadID = 0;
  std::string Folder;  // name of the directory that contains Dir
  bool CoverExists = false;
};

struct TScore {
  std::string Name;
  int Score = 0;
  std::string Length;
};

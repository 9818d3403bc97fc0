#pragma once
// Song metadata as read from the header of a song file, and where the file lives.
#include <string>
#include <vector>

#include "songs/model/SongFormat.h"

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

  // Tags of the dotted file formats (1.x). MP3 above is the music file the song plays: #MP3 or
  // #AUDIO, whichever the file's version prefers; Audio keeps #AUDIO as written.
  TSongFormatVersion FormatVersion;  // 0.0.0: the old format
  std::string Audio, Vocals, Instrumental;
  std::vector<std::string> Tags;
  // Each value of the list tags: in 1.x files #GENRE, #LANGUAGE, #EDITION and #CREATOR may name
  // several, comma-separated; the old format has one value each (the text above).
  std::vector<std::string> Genres, Languages, Editions, Creators;
  int MedleyStartBeat = -1, MedleyEndBeat = -1;  // -1: not given
  std::string ProvidedBy, Comment;
  // Where the files came from; shown, never fetched.
  std::string AudioURL, VideoURL, CoverURL, BackgroundURL;

  bool HasMedley() const { return MedleyStartBeat >= 0 && MedleyEndBeat > MedleyStartBeat; }
};

struct TSongHeader2 {
  std::string Dir;       // the song's directory, no trailing delimiter
  std::string FileName;  // the song file's name
  int LoadID = 0;
  std::string Folder;  // name of the directory that contains Dir
  bool CoverExists = false;
  // The folder has no music for the song (after looking for one); such a song is listed with a
  // notice but cannot be sung.
  bool AudioMissing = false;
  // What was missing in the song's folder, one line each (with the song file's name).
  std::vector<std::string> FileNotes;
};

struct TScore {
  std::string Name;
  int Score = 0;
  std::string Length;
};

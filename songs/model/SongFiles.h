#pragma once
// The files a song plays and shows, found in its folder when the song file names them wrongly
// or not at all: shared song folders often hold "Artist - Title [CO].jpg" beside a song file
// that names another picture, or one audio file whatever the file says.
#include <initializer_list>
#include <string>
#include <vector>

class TSong;

// Extensions (lower case, without the dot) of the files the game can read.
const std::vector<std::string>& SongAudioExtensions();
const std::vector<std::string>& SongPictureExtensions();
bool HasExtension(const std::string& AName, const std::vector<std::string>& AExtensions);

// Among a folder's file names: a picture whose name holds "[CO]" or whose name (without the
// extension) ends in "cover", case ignored; the first in name order; empty when none.
std::string PickCoverFile(const std::vector<std::string>& ANames);
// The same with "[BG]" and "background".
std::string PickBackgroundFile(const std::vector<std::string>& ANames);
// The one file with one of AExtensions; empty when there is none or more than one.
std::string PickOnlyFile(const std::vector<std::string>& ANames, const std::vector<std::string>& AExtensions);

// Checks the song's cover, background and music (and its vocal and instrumental tracks) in its
// folder. A named file that is missing is replaced by what the folder offers (a missing vocal or
// instrumental track is dropped);
// Header2.CoverExists and Header2.AudioMissing tell what is there. Returns the log lines about
// what was missing (each names the song file); nothing on disk is changed.
std::vector<std::string> FindSongFiles(TSong& ASong);

// The file the song plays along to: its instrumental track when AInstrumental is asked and the
// song has one, else its music.
const std::string& SongMusicFile(const TSong& ASong, bool AInstrumental);

#pragma once
// Finds the video file of a song in the song's own folder.
#include <filesystem>
#include <string>
#include <vector>

class TSong;

// The video file names tried, in this order.
inline const std::vector<std::string>& VideoExtensions() {
  static const std::vector<std::string> Extensions = {"avi", "mp4", "mkv", "mpg", "mpeg"};
  return Extensions;
}

class TVideoFinder {
 public:
  // The video's file name relative to the song folder, empty when there is none. In order: the
  // header's video, "Artist - Title.ext", "SongFile.ext", then the first names (sorted) that
  // start with "Artist - Title", with the song file's name, or with anything, and end in an
  // extension. The song's own audio file is never taken.
  static std::string Find(const TSong& ASong);
};

std::string FindVideo(const TSong& ASong);
bool HasVideo(const TSong& ASong);

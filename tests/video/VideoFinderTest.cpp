/*
 * Builds one song folder per case and fills it with that case's files and folders. It then checks
 * that FindVideo returns the expected name and that HasVideo agrees with it. The expectations fix
 * the order: the header's video first, then "Artist - Title" exactly, then that name with more
 * after it, then the song file's name, then any file. The song's own audio file never counts as
 * its video.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "songs/model/Song.h"
#include "tests/songs/SongTestUtil.h"
#include "video/VideoFinder.h"

namespace fs = std::filesystem;

namespace {

// One finder case: the names to create inside the song folder, the header's Video and MP3 values,
// and the name FindVideo must return, where an empty string means no video.
struct TFindCase {
  const char* Name;
  std::vector<std::string> Files;  // a name ending in "/" is a folder
  std::string HeaderVideo, Mp3;
  std::string Expected;
  std::string Artist = "Artist", Title = "Title";
};

TEST(VideoFinder, FindsTheSongsVideoInOrder) {
  const TFindCase Cases[] = {
      {"header first", {"clip.avi", "Artist - Title.mp4"}, "clip.avi", "", "clip.avi"},
      {"header missing", {"Artist - Title.mp4"}, "gone.avi", "", "Artist - Title.mp4"},
      {"exact before pattern", {"Artist - Title (live).avi", "Artist - Title.mkv"}, "", "", "Artist - Title.mkv"},
      {"pattern after the name", {"Artist - Title (live).avi"}, "", "", "Artist - Title (live).avi"},
      {"song file name", {"Artist - Title (live).avi", "song.mpg"}, "", "", "song.mpg"},
      {"any case", {"artist - title.AVI"}, "", "", "artist - title.AVI"},
      {"song file pattern", {"song extended.mp4", "other.avi"}, "", "", "song extended.mp4"},
      {"any file, extensions in order", {"aaa.mp4", "zzz.avi"}, "", "", "zzz.avi"},
      {"the ending without a dot", {"movieavi"}, "", "", "movieavi"},
      {"header in a subfolder", {"videos/Clip.avi"}, "videos\\clip.avi", "", "videos/Clip.avi"},
      {"header outside the folder", {"Artist - Title.mp4"}, "../outside.avi", "", "Artist - Title.mp4"},
      {"a folder is no video", {"dir.avi/"}, "", "", ""},
      {"artist naming a subfolder", {"AC/DC - Title.avi"}, "", "", "", "AC/DC", "Title"},
      {"nothing", {"song.txt", "cover.jpg"}, "", "", ""},
      // The song's own audio file is never its video.
      {"audio only", {"song.mp4"}, "", "song.mp4", ""},
      {"audio skipped", {"Artist - Title.mp4", "Artist - Title.mkv"}, "", "Artist - Title.mp4", "Artist - Title.mkv"},
      {"audio named as video", {"song.mp4", "other.avi"}, "song.mp4", "SONG.mp4", "other.avi"},
  };
  int Index = 0;
  for (const TFindCase& C : Cases) {
    // A numbered folder per case keeps files from earlier cases out of reach. The song sits one
    // level down, so "../outside.avi" names the file written beside it.
    const fs::path Folder = TestTempDir() / "finder" / std::to_string(Index++) / "song";
    fs::create_directories(Folder);
    // The song file is in every folder, so it always competes; the "nothing" case expects it, a
    // .txt, never to be taken.
    WriteTestFile(Folder / "song.txt", "#TITLE:Title\n");
    WriteTestFile(Folder.parent_path() / "outside.avi", "beside the song folder");
    for (const std::string& F : C.Files) {
      // A trailing slash makes a directory, so "dir.avi/" becomes a folder whose name ends like a
      // video and which the case expects to be skipped.
      if (F.back() == '/')
        fs::create_directories(Folder / F);
      else
        WriteTestFile(Folder / F, "not really a video");
    }
    TSong Song;
    Song.Header.Artist = C.Artist;
    Song.Header.Title = C.Title;
    Song.Header.Video = C.HeaderVideo;
    Song.Header.MP3 = C.Mp3;
    Song.Header2.Dir = Folder.string();
    // The "song file" cases rely on this name: "song.mpg" and "song extended.mp4" match through
    // the stem "song".
    Song.Header2.FileName = "song.txt";
    EXPECT_EQ(FindVideo(Song), C.Expected) << C.Name;
    // HasVideo must be true exactly when a name is expected, e.g. false for "audio only".
    EXPECT_EQ(HasVideo(Song), !C.Expected.empty()) << C.Name;
  }
}

}  // namespace

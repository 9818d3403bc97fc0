/*
 * Fills in the files a song lacks from its folder. FindSongFiles checks the cover, the background,
 * the audio and then the two tracks, in that order, each against the disk through ResolveInFolder.
 * When one is missing, a picker chooses a replacement among the folder's names; TFolderFiles lists
 * these at most once and sorts them by bytes, so a picker's first match is the first in that
 * order. The Replace lambda both writes the log line and overwrites the header field.
 */
#include "songs/model/SongFiles.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/FileUtil.h"
#include "songs/model/Song.h"

namespace fs = std::filesystem;

namespace {

// "a.b.jpg" gives "a.b"; a name with no dot is returned whole.
std::string Stem(const std::string& AName) {
  const std::size_t Dot = AName.rfind('.');
  return Dot == std::string::npos ? AName : AName.substr(0, Dot);
}

bool EndsWith(const std::string& AText, const std::string& AEnd) {
  return AText.size() >= AEnd.size() && AText.compare(AText.size() - AEnd.size(), AEnd.size(), AEnd) == 0;
}

std::string PickPicture(const std::vector<std::string>& ANames, const std::string& AMark, const std::string& AWord) {
  for (const std::string& Name : ANames) {
    if (!HasExtension(Name, SongPictureExtensions())) continue;
    const std::string Lower = LowerAscii(Name);
    // The mark may stand anywhere in the name, but the word only at the end of the stem: "x
    // [CO].jpg" and "Song Cover.png" match, "cover art.png" does not.
    if (Lower.find(AMark) != std::string::npos || EndsWith(Stem(Lower), AWord)) return Name;
  }
  return {};
}

// The folder's regular files, sorted by name; listed once per song and only when needed.
class TFolderFiles {
 public:
  explicit TFolderFiles(std::string AFolder) : FFolder(std::move(AFolder)) {}
  const std::vector<std::string>& Names() {
    // The list is read once; later calls return it unchanged even if the folder has changed since.
    if (FNames) return *FNames;
    FNames.emplace();
    std::error_code Error;
    // An error when opening or advancing the iterator ends the listing with the names gathered so
    // far.
    for (fs::directory_iterator It(FFolder, Error), End; !Error && It != End; It.increment(Error)) {
      std::error_code TypeError;
      if (It->is_regular_file(TypeError)) FNames->push_back(It->path().filename().string());
    }
    std::sort(FNames->begin(), FNames->end());
    return *FNames;
  }

 private:
  std::string FFolder;
  std::optional<std::vector<std::string>> FNames;
};

bool Exists(const std::string& AFolder, const std::string& AName) {
  return !AName.empty() && ResolveInFolder(AFolder, AName).has_value();
}

}  // namespace

const std::vector<std::string>& SongAudioExtensions() {
  static const std::vector<std::string> List = {"mp3", "ogg", "opus", "m4a", "aac", "flac", "wav"};
  return List;
}

const std::vector<std::string>& SongPictureExtensions() {
  static const std::vector<std::string> List = {"jpg", "jpeg", "png"};
  return List;
}

bool HasExtension(const std::string& AName, const std::vector<std::string>& AExtensions) {
  const std::size_t Dot = AName.rfind('.');
  // A leading dot alone, as in ".mp3", is no extension. The extension is lower-cased, so "A.MP3"
  // matches "mp3".
  if (Dot == std::string::npos || Dot == 0) return false;
  const std::string Extension = LowerAscii(AName.substr(Dot + 1));
  return std::find(AExtensions.begin(), AExtensions.end(), Extension) != AExtensions.end();
}

std::string PickCoverFile(const std::vector<std::string>& ANames) { return PickPicture(ANames, "[co]", "cover"); }

std::string PickBackgroundFile(const std::vector<std::string>& ANames) {
  return PickPicture(ANames, "[bg]", "background");
}

std::string PickOnlyFile(const std::vector<std::string>& ANames, const std::vector<std::string>& AExtensions) {
  std::string Found;
  for (const std::string& Name : ANames) {
    if (!HasExtension(Name, AExtensions)) continue;
    // A second match makes the choice ambiguous, so nothing is returned.
    if (!Found.empty()) return {};
    Found = Name;
  }
  return Found;
}

std::vector<std::string> FindSongFiles(TSong& ASong) {
  TSongHeader& H = ASong.Header;
  const std::string& Dir = ASong.Header2.Dir;
  const std::string SongFile = Dir + "/" + ASong.Header2.FileName;
  std::vector<std::string> Logs;
  TFolderFiles Folder(Dir);
  // A named file that is missing is noted; a file the song does not name is only looked for.
  // The name stays as written when the folder offers nothing instead.
  auto Replace = [&](std::string& AField, const char* AWhat, const std::string& AFound) {
    // Only a name the file gave is reported. An empty field is filled without a log line, and a
    // missing name with no replacement is logged ending in "." and kept as written.
    if (!AField.empty())
      Logs.push_back("Song " + SongFile + ": " + AWhat + " \"" + AField + "\" is missing" +
                     (AFound.empty() ? "." : "; \"" + AFound + "\" is used."));
    if (!AFound.empty()) AField = AFound;
  };

  ASong.Header2.CoverExists = Exists(Dir, H.Cover);
  if (!ASong.Header2.CoverExists) {
    const std::string Found = PickCoverFile(Folder.Names());
    Replace(H.Cover, "cover", Found);
    ASong.Header2.CoverExists = !Found.empty();
  }
  // An unnamed background is not searched for, unlike the cover and the audio.
  if (!H.Background.empty() && !Exists(Dir, H.Background))
    Replace(H.Background, "background", PickBackgroundFile(Folder.Names()));
  ASong.Header2.AudioMissing = !Exists(Dir, H.MP3);
  if (ASong.Header2.AudioMissing) {
    // The song's own tracks are no candidates for its music.
    std::vector<std::string> Names;
    for (const std::string& Name : Folder.Names())
      if (LowerAscii(Name) != LowerAscii(H.Vocals) && LowerAscii(Name) != LowerAscii(H.Instrumental))
        Names.push_back(Name);
    const std::string Found = PickOnlyFile(Names, SongAudioExtensions());
    // With no name and no candidate, Replace logs nothing, so this line is the only report.
    if (H.MP3.empty() && Found.empty()) Logs.push_back("Song " + SongFile + " names no audio file.");
    Replace(H.MP3, "audio file", Found);
    ASong.Header2.AudioMissing = Found.empty();
  }
  // A missing track is dropped: the song is not marked as having it and plays its music instead.
  for (auto [Track, What] : {std::pair{&H.Vocals, "vocals track"}, std::pair{&H.Instrumental, "instrumental track"}})
    if (!Track->empty() && !Exists(Dir, *Track)) {
      // With nothing found, Replace only logs the line; the clear then removes the name.
      Replace(*Track, What, {});
      Track->clear();
    }
  return Logs;
}

const std::string& SongMusicFile(const TSong& ASong, bool AInstrumental) {
  // Once FindSongFiles has run on the song, a non-empty Instrumental names a file that exists,
  // because missing tracks were cleared.
  return AInstrumental && !ASong.Header.Instrumental.empty() ? ASong.Header.Instrumental : ASong.Header.MP3;
}

// gen_demo_songs: writes the music (Ogg Vorbis), cover and background (JPEG)
// of the demo songs from their note files. The outputs are committed beside
// the note files; run this after changing a note file:
//
//   gen_demo_songs data/Songs
#include <cstdio>
#include <filesystem>
#include <string>

#include "assetgen/songsynth/Art.h"
#include "assetgen/songsynth/Music.h"
#include "assetgen/songsynth/Voice.h"
#include "songs/model/Song.h"

using namespace cantovo::songsynth;
namespace fs = std::filesystem;

namespace {

// How each demo song is played and drawn.
struct TDemoSong {
  // Joined to the songs folder given on the command line; the note file and every output file are
  // looked up inside this folder.
  const char* Folder;
  const char* NoteFile;
  TArrangement Arrangement;
  // Drawn twice per song: a 512 x 512 cover (last argument false) and a 1024 x 768 background
  // (last argument true).
  TArtStyle Art;
};

// main processes each entry on its own, so one broken song does not stop the others.
const TDemoSong DemoSongs[] = {
    {"Traditional - Twinkle Twinkle Little Star", "Twinkle Twinkle Little Star.txt",
     {.BeatsPerCount = 4, .CountsPerBar = 4, .BarAnchorBeat = 0, .Tonic = 0, .Drums = true},
     {TArtMotif::Stars, 0x0A0A30, 0x3A2A78, 0xFFE27A}},
    {"Traditional - Yankee Doodle", "Yankee Doodle.txt",
     {.BeatsPerCount = 8, .CountsPerBar = 2, .BarAnchorBeat = 0, .Tonic = -7, .Drums = true},
     {TArtMotif::Stripes, 0x7A1020, 0x1A2A6A, 0xF4F0E0}},
    {"Traditional - Amazing Grace", "Amazing Grace.txt",
     {.BeatsPerCount = 4, .CountsPerBar = 3, .BarAnchorBeat = 4, .Tonic = -7, .Drums = false},
     {TArtMotif::Sunrise, 0x2A3A7A, 0xE89A50, 0xFFF0B0}},
};

bool Generate(const fs::path& ASongs, const TDemoSong& ADemo) {
  const fs::path Dir = ASongs / ADemo.Folder;
  const std::string NoteFile = (Dir / ADemo.NoteFile).string();
  TSong Song;
  TMelody Melody;
  std::string Error;
  // Both loads read the same note file: the header supplies the output file names and LoadMelody
  // the notes. If the header load fails, LoadMelody is never called, Error stays empty and the
  // message falls back to "not a song".
  if (!Song.LoadFromFileHeaderOnly(NoteFile) || !LoadMelody(NoteFile, Melody, Error)) {
    std::fprintf(stderr, "gen_demo_songs: %s\n", Error.empty() ? (NoteFile + ": not a song").c_str() : Error.c_str());
    return false;
  }
  const TStereo Music = RenderMusic(Melody, ADemo.Arrangement);
  // The Ogg Vorbis data goes to the file named in the header's MP3 field, so the name in the note
  // file decides where the music lands.
  if (!WriteOggVorbis((Dir / Song.Header.MP3).string(), Music, 0.0, Error)) {
    std::fprintf(stderr, "gen_demo_songs: %s\n", Error.c_str());
    return false;
  }
  // Cover at JPEG quality 88, background at 82; these are reached only when the music was written.
  if (!WriteJpeg((Dir / Song.Header.Cover).string(), DrawArt(ADemo.Art, 512, 512, false), 88) ||
      !WriteJpeg((Dir / Song.Header.Background).string(), DrawArt(ADemo.Art, 1024, 768, true), 82)) {
    std::fprintf(stderr, "gen_demo_songs: cannot write the pictures of %s\n", ADemo.Folder);
    return false;
  }
  // The length is the left channel's sample count over SampleRate, so twice SampleRate samples
  // print as 2.0 s.
  std::printf("%s: %.1f s of music\n", ADemo.Folder, static_cast<double>(Music.Left.size()) / SampleRate);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: gen_demo_songs SONGS_DIR\n", stderr);
    return 2;
  }
  bool Ok = true;
  // Generate is called before "&& Ok" so that an earlier failure does not short-circuit the
  // remaining songs; any failure still makes the exit code 1.
  for (const TDemoSong& Demo : DemoSongs) Ok = Generate(argv[1], Demo) && Ok;
  return Ok ? 0 : 1;
}

#include <cmath>

#include "assetgen/songsynth/Melody.h"
#include "songs/model/Song.h"

namespace cantovo::songsynth {

bool LoadMelody(const std::string& AFileName, TMelody& AMelody, std::string& AError) {
  TSong Song;
  if (!Song.LoadFromFile(AFileName) || !Song.Part) {
    AError = AFileName + ": not a song file (missing, or without artist or title)";
    return false;
  }
  // The reader gives one tempo entry for a BPM tag; beats become time through it alone.
  if (Song.Header.BPM.size() != 1 || !(Song.Header.BPM[0].BPM > 0) || !std::isfinite(Song.Header.GAP)) {
    AError = AFileName + ": the song has no usable #BPM";
    return false;
  }
  AMelody = TMelody{};
  AMelody.BPM = Song.Header.BPM[0].BPM;
  AMelody.GapMs = Song.Header.GAP;
  int Line = 0;
  for (const TSentence& Sentence : Song.Part->Sentences) {
    for (const TNote& Note : Sentence.Notes) {
      TMelodyNote M;
      M.BeatStart = Note.BeatStart;
      M.BeatLength = Note.BeatLength;
      M.Tone = static_cast<int>(std::lround(Note.Tone));
      M.Kind = Note.FreeStyle() ? 'F' : Note.Golden() ? '*' : ':';
      M.Text = Note.Text;
      M.Line = Line;
      AMelody.Notes.push_back(std::move(M));
    }
    ++Line;
  }
  return true;
}

}  // namespace cantovo::songsynth

/*
 * Builds a TMelody from a song file. It first requires exactly one positive BPM and a finite GAP
 * in the header. It then copies the notes of one part, or of every part when APart is AllParts,
 * into flat TMelodyNote records tagged with a running sentence index. When all parts are taken,
 * the stable sort keeps notes with equal starts in part order.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "assetgen/songsynth/Melody.h"
#include "songs/model/Song.h"

namespace cantovo::songsynth {

bool LoadMelody(const std::string& AFileName, TMelody& AMelody, std::string& AError, int APart) {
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
  if (APart != AllParts && !Song.GetPart(APart)) {
    AError = AFileName + ": the song has no part " + std::to_string(APart + 1);
    return false;
  }
  int Line = 0;
  for (int K = 0; K < Song.PartsCount(); ++K) {
    if (APart != AllParts && K != APart) continue;
    for (const TSentence& Sentence : Song.GetPart(K)->Sentences) {
      for (const TNote& Note : Sentence.Notes) {
        TMelodyNote M;
        M.BeatStart = Note.BeatStart;
        M.BeatLength = Note.BeatLength;
        // Tones are rounded to whole semitones; lround rounds halves away from zero, so 4.5
        // becomes 5 and -4.5 becomes -5.
        M.Tone = static_cast<int>(std::lround(Note.Tone));
        M.Kind = Note.FreeStyle() ? 'F' : Note.Golden() ? '*' : ':';
        M.Text = Note.Text;
        // Line numbers keep counting across parts, so sentences from different parts never share a
        // number.
        M.Line = Line;
        AMelody.Notes.push_back(std::move(M));
      }
      ++Line;
    }
  }
  // The parts of a duet interleave; the music wants its notes in time order.
  if (APart == AllParts)
    std::stable_sort(AMelody.Notes.begin(), AMelody.Notes.end(),
                     [](const TMelodyNote& A, const TMelodyNote& B) { return A.BeatStart < B.BeatStart; });
  return true;
}

}  // namespace cantovo::songsynth

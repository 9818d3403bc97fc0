/*
 * Builds the text lines the terminal shows while singing. ShownLyricParts decides how many parts
 * to show. FormatLyricLines takes each shown part's current sentence (its Akt), puts the part's
 * label from LyricPartLabel in front, and marks the word at the beat through FormatLyricLine. The
 * mark is either an ANSI inverse-video pair or square brackets.
 */
#include "cli/ScoreLyricLine.h"

#include <algorithm>

std::string FormatLyricLine(const TSentence& ALine, int AWord, bool AColour) {
  std::string Text;
  for (int I = 0; I < ALine.GetNotesCount(); ++I) {
    const std::string& Syllable = ALine.Notes[I].Text;
    if (I != AWord) {
      Text += Syllable;
      continue;
    }
    // Keep the syllable's leading blank outside the mark, so the word reads naturally.
    const std::size_t Lead = Syllable.find_first_not_of(' ');
    const std::string Blank = Syllable.substr(0, Lead == std::string::npos ? Syllable.size() : Lead);
    const std::string Word = Syllable.substr(Blank.size());
    Text += Blank + (AColour ? "\x1b[7m" + Word + "\x1b[0m" : "[" + Word + "]");
  }
  return Text;
}

// The min caps the result at two parts even when the song has more.
int ShownLyricParts(const TSong& ASong, int ASingers) { return ASingers >= 2 ? std::min(ASong.PartsCount(), 2) : 1; }

std::string LyricPartLabel(const TSong& ASong, int AParts, int APart) {
  if (AParts < 2) return "";
  const std::string& Singer = ASong.PartSinger(APart);
  // Parts are numbered from 1 here, so part 0 with no singer name shows "P1: ".
  return (Singer.empty() ? "P" + std::to_string(APart + 1) : Singer) + ": ";
}

std::vector<std::string> FormatLyricLines(const TSong& ASong, int AParts, int ABeat, bool AMark, bool AColour) {
  std::vector<std::string> Lines;
  for (int K = 0; K < AParts && K < ASong.PartsCount(); ++K) {
    const TSongPart& Part = *ASong.GetPart(K);
    std::string Text = LyricPartLabel(ASong, AParts, K);
    if (Part.Akt >= 0 && Part.Akt < Part.GetSentencesCount()) {
      const TSentence& Line = Part.Sentences[static_cast<std::size_t>(Part.Akt)];
      Text += FormatLyricLine(Line, AMark ? Line.WordAtBeat(ABeat) : -1, AColour);
    }
    Lines.push_back(std::move(Text));
  }
  return Lines;
}

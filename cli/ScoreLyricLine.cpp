#include "cli/ScoreLyricLine.h"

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

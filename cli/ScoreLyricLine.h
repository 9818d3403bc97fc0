#pragma once
// The lyric line as the terminal shows it while singing.
#include <string>

#include "songs/model/Sentence.h"

// The syllables of ALine with syllable AWord marked: in inverse video when AColour, else between
// square brackets. AWord outside the line marks nothing.
std::string FormatLyricLine(const TSentence& ALine, int AWord, bool AColour);

#pragma once
// The lyric lines as the terminal shows them while singing.
#include <string>
#include <vector>

#include "songs/model/Sentence.h"
#include "songs/model/Song.h"

// The syllables of ALine with syllable AWord marked: in inverse video when AColour, else between
// square brackets. AWord outside the line marks nothing.
std::string FormatLyricLine(const TSentence& ALine, int AWord, bool AColour);

// How many parts the terminal shows: both parts of a duet when two or more sing, else the first.
int ShownLyricParts(const TSong& ASong, int ASingers);

// The text before part APart's line when AParts parts are shown: the part's singer ("P1", "P2"
// when the file names none) and a colon; nothing when one part is shown.
std::string LyricPartLabel(const TSong& ASong, int AParts, int APart);

// The lines shown at ABeat, one per shown part (AParts from ShownLyricParts): each part's current
// line (its Akt) with its label and the word sung at ABeat marked when AMark; a part before its
// first line or after its last shows its label only.
std::vector<std::string> FormatLyricLines(const TSong& ASong, int AParts, int ABeat, bool AMark, bool AColour);

#pragma once
// The lyrics as the notes' names, for singers who read music: the Solmization setting.
#include <string>

enum TSolmization { smOff = 0, smEuro = 1, smJapanese = 2, smAmerican = 3 };

// The name of a note ATone semitones above middle C (any octave, negative too) in AMode:
// Euro "do", "do#", "re" ... "si"; Japanese "do", "do#", "re" ... "ra", "shi"; American letter
// names "C", "C#" ... "B". Empty for smOff and unknown modes.
std::string SolmizationSyllable(float ATone, int AMode);

#pragma once
// When the lyric lines fade in and out, the help bar before a line after a pause, and the wiring
// of the sing clock's word selection into the current line.
#include <functional>

#include "screens/sing/LaneQuads.h"
#include "ui/element/Element.h"
#include "songs/model/SongPart.h"

class TMenuLyrics;
class TSing;

struct TLyricsAlpha {
  float Main = 1, Next = 1, Translate = 1;
  float Static = 1;  // factor on the lyric statics' theme alpha
};

// Alphas of the three lines while line AAkt is current at AMidBeat and ANow seconds. ATimeOfBeat
// turns a beat into music seconds. Lines fade in over two seconds from 8 to 6 seconds before the
// first note after a long pause, and out in the second after the last line has been over a second.
TLyricsAlpha LyricsFade(const TSongPart& APart, int AAkt, float AMidBeat, float ANow,
                        const std::function<float(float ABeat)>& ATimeOfBeat);

// The help bar: a quad that slides towards the line's first note in the last 30 beats before it.
struct THelpBar {
  bool Visible = false;
  float X1 = 0, X2 = 0;
  float Y1 = 496, Y2 = 530;
  float AlphaRight = 0;  // the left edge has alpha 0
};
THelpBar HelpBarAt(const TSentence& ALine, bool AFirstSentence, float AMidBeat, float AX, float AW);

// Drawn from its element data's X, W and colour.
class TMenuHelpBar : public TElement {
 public:
  const TSentence* Sentence = nullptr;
  bool FirstSentence = false;
  double MidBeat = 0;
  std::vector<TLaneQuad> Quads() const;

 protected:
  void ViewSelf(float AX, float AY) override;
};

// The clock selects the word of each note as its beat starts.
void WireWordHighlight(TSing& ASing, TMenuLyrics& ALyrics);

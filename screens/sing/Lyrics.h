#pragma once
// One lyric line on the sing screen: a row of words, one per note, with the word being sung
// highlighted in one of four styles (0 plain, 1 simple, 2 zoom, 3 slide, 4 ball).
#include <functional>
#include <string>
#include <vector>

#include "songs/model/SongPart.h"

struct TLyricsWord {
  float X = 0, Y = 0;
  float Size = 0;
  float Width = 0;
  std::string Text;
  float ColR = 1, ColG = 1, ColB = 1;
  float Scale = 1;
  float Done = 0;  // sung fraction 0..1
  int FontStyle = 0;
  bool Italic = false;
  bool Selected = false;
  // The note only holds the syllable before it ("~"): it shows nothing and keeps that one lit.
  bool Continues = false;
};

// One print of a word: what Draw hands to the text printer.
struct TLyricsPrint {
  std::string Text;
  float X = 0, Y = 0, Size = 0;
  int Font = 0;
  bool Italic = false;
  float R = 1, G = 1, B = 1, A = 1;
  bool Slide = false;  // split at Done: this colour, then R2, G2, B2
  float Done = 0;
  float R2 = 1, G2 = 1, B2 = 1;
};

// The ball over the line in style 4: centred at (X, Y).
struct TLyricsBall {
  bool Visible = false;
  float X = 0, Y = 0;
};

// A note's text that only holds the syllable before it: "~", with blanks around it or not.
bool IsHeldSyllable(const std::string& AText);

class TMenuLyrics {
 public:
  // Printed width of a text (font, size, italic, width scale); the game's text printer by default.
  using TMeasure = std::function<float(const std::string& AText, int AFont, float ASize, bool AItalic, float AScaleW)>;

  TMenuLyrics();

  void AddWord(const std::string& AText);
  // Line APartNum of APart (the song being sung when null), one word per note.
  void AddPart(int APartNum, const TSongPart* APart = nullptr);
  void AddTranslate(int APartNum, const TSongPart* APart = nullptr);
  // The text a note shows: its syllable, or its name with Solmization on.
  std::string Shown(const TNote& ANote) const;
  // The Solmization setting (TSolmization): notes shown by their names instead of their words.
  int Solmization = 0;
  void Clear();
  // The prints of this frame, in drawing order.
  std::vector<TLyricsPrint> Prints() const;
  TLyricsBall Ball() const;
  void Draw();

  void SetX(float AX) { XR = AX; }
  void SetY(float AY) { YR = AY; }
  int Align() const { return AlignI; }
  void SetAlign(int A) { AlignI = A; }
  float LineAlpha() const { return LineAlphaI; }
  void SetLineAlpha(float A) { LineAlphaI = A; }
  float Size() const { return SizeR; }
  void SetSize(float A) { SizeR = A; }
  int Selected() const { return SelectedI; }
  void SetSelected(int AValue);
  float Scale() const { return ScaleR; }
  void SetScale(float A) { ScaleR = A; }
  void SetStyle(int A) { StyleI = A; }
  int Style() const { return StyleI; }
  int FontStyle() const { return FontStyleI; }
  void SetFontStyle(int A) { FontStyleI = A; }
  float ClientX() const { return Word.empty() ? 0 : Word.front().X; }
  float Done() const;
  void SetDone(float AValue);
  float StretchScale() const { return FStretchScale; }

  std::vector<TLyricsWord> Word;
  float ColR = 1, ColG = 1, ColB = 1;
  float ColSR = 1, ColSG = 1, ColSB = 1;
  bool Italic = false;
  std::string Text;
  bool Visible = true;
  TMeasure Measure;
  // The singer of a duet's line, printed before the line's first word when there is room.
  std::string Singer;

 private:
  void Refresh();
  bool ValidWord(int AIndex) const { return AIndex >= 0 && AIndex < static_cast<int>(Word.size()); }
  void Mark(TLyricsWord& AWord, bool ASelected) const;
  TLyricsPrint Plain(const TLyricsWord& AWord, float AX) const;
  void AddSingerPrint(std::vector<TLyricsPrint>& AOut, float AShift) const;

  float XR = 0, YR = 0;
  int AlignI = 0;
  float LineAlphaI = 1;
  float SizeR = 14;
  int SelectedI = -1;
  float ScaleR = 1;
  int StyleI = 0;
  int FontStyleI = 0;
  float FStretchScale = 1;
};

// The sung fraction of the current word at AMidBeat: the note that holds the beat gives its
// passed part; 1 when none does or the value is no number.
float WordProgress(const TSentence& ALine, float AMidBeat);

/*
 * Keeps one lyric line as a row of words, each placed after the previous one and measured by a
 * replaceable Measure. AddPart or AddTranslate clears the line and adds its words. SetSelected
 * marks the sung word, or every word up to it in styles 1 and 3, and SetDone sets its sung
 * fraction. Prints and Ball compute what to show without drawing, and Draw hands them to the text
 * printer. Refresh reapplies centring after each change.
 */
#include "screens/sing/Lyrics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/draw/DrawObject.h"
#include "graphics/text/Text.h"
#include "graphics/textures/BasicTextures.h"
#include "screens/sing/DisplayState.h"
#include "screens/sing/LaneQuads.h"
#include "screens/sing/Solmization.h"
#include "sing/SingBeat.h"

namespace {

// Every font property is set first because GetWidth measures with the printer's current state;
// without a printer every word gets width 0.
float MeasureWithText(const std::string& AText, int AFont, float ASize, bool AItalic, float AScaleW) {
  if (!Text) return 0;
  Text->SetFont(AFont);
  Text->SetSize(ASize);
  Text->SetItalic(AItalic);
  Text->SetScaleWidth(AScaleW);
  return Text->GetWidth(AText);
}

// A null part falls back to the current song's part; an index out of range gives null, which
// leaves the lyrics empty.
const TSentence* LineOf(const TSongPart* APart, int AIndex) {
  if (!APart && CurrentSong) APart = CurrentSong->Part.get();
  if (!APart || AIndex < 0 || AIndex >= APart->GetSentencesCount()) return nullptr;
  return &APart->Sentences[static_cast<std::size_t>(AIndex)];
}

}  // namespace

TMenuLyrics::TMenuLyrics() : Measure(MeasureWithText) {}

void TMenuLyrics::AddWord(const std::string& AText) {
  TLyricsWord W;
  // Words touch with no gap: the first starts at XR, and any blanks come from the words' own text.
  W.X = Word.empty() ? XR : Word.back().X + Word.back().Width;
  W.Y = YR;
  W.Size = SizeR;
  W.FontStyle = FontStyleI;
  W.Italic = Italic;
  W.Text = AText;
  W.Width = Measure ? Measure(AText, FontStyleI, SizeR, Italic, FStretchScale) : 0;
  W.ColR = ColR, W.ColG = ColG, W.ColB = ColB;
  Word.push_back(std::move(W));
  Refresh();
}

void TMenuLyrics::AddPart(int APartNum, const TSongPart* APart) {
  Clear();
  const TSentence* Line = LineOf(APart, APartNum);
  if (Line) {
    std::string All;
    for (const TNote& N : Line->Notes) All += Shown(N);
    // Measured upright at scale 1 to get the unsquashed width: 1000 units gives FStretchScale
    // 0.75, while 500 keeps 1.
    const float Width = Measure ? Measure(All, FontStyleI, SizeR, false, 1) : 0;
    // Long lines are squeezed to fit 750 units; an empty line keeps its natural width.
    FStretchScale = Width > 0 ? std::min(750 / Width, 1.0f) : 1;
    for (const TNote& N : Line->Notes) {
      Italic = N.FreeStyle();
      AddWord(Shown(N));
      // A first note of "~" still stands as its own word; only later held notes hand their
      // highlight back.
      Word.back().Continues = Word.size() > 1 && IsHeldSyllable(N.Text);
      Text += Shown(N);
    }
  }
  SetSelected(-1);
}

bool IsHeldSyllable(const std::string& AText) {
  // " ~ " and "~~" count as held; "~a", "" and blanks alone do not.
  const std::size_t First = AText.find_first_not_of(' ');
  if (First == std::string::npos) return false;
  // Nothing but tildes between the blanks.
  const std::size_t Other = AText.find_first_not_of('~', First);
  return Other == std::string::npos || Other > AText.find_last_not_of(' ');
}

std::string TMenuLyrics::Shown(const TNote& ANote) const {
  // Notes without a pitch to name (freestyle, rap) keep their words.
  if (Solmization != smOff && !ANote.FreeStyle() && !ANote.Rap())
    return SolmizationSyllable(ANote.Tone, Solmization) + " ";
  // "~" marks a syllable held over several notes: the mark itself is never shown.
  std::string Text = ANote.Text;
  // A held note's word keeps only its blanks, e.g. " ~" becomes " ".
  std::erase(Text, '~');
  return Text;
}

void TMenuLyrics::AddTranslate(int APartNum, const TSongPart* APart) {
  Clear();
  Italic = false;
  if (const TSentence* Line = LineOf(APart, APartNum)) {
    // The whole translation is a single word.
    AddWord(Line->Translation);
    Text = Line->Translation;
  }
  SetSelected(-1);
}

void TMenuLyrics::Clear() {
  Word.clear();
  Text.clear();
  SelectedI = -1;
  FStretchScale = 1;
}

void TMenuLyrics::Refresh() {
  // Only alignment 1 centres; others keep AddWord's positions. Widths 30 and 50 around XR 400 put
  // the words at 360 and 390.
  if (AlignI != 1 || Word.empty()) return;
  float Total = 0;
  for (const TLyricsWord& W : Word) Total += W.Width;
  Word.front().X = XR - Total / 2;
  for (std::size_t I = 1; I < Word.size(); ++I) Word[I].X = Word[I - 1].X + Word[I - 1].Width;
}

void TMenuLyrics::Mark(TLyricsWord& AWord, bool ASelected) const {
  AWord.Selected = ASelected;
  if (ASelected) {
    AWord.ColR = ColSR, AWord.ColG = ColSG, AWord.ColB = ColSB;
    AWord.Scale = ScaleR;
  } else {
    AWord.ColR = ColR, AWord.ColG = ColG, AWord.ColB = ColB;
    // Unmarking clears Done so the word shows no sung part; Scale keeps its last value.
    AWord.Done = 0;
  }
}

void TMenuLyrics::SetSelected(int AValue) {
  // A note that holds the syllable before it keeps that syllable lit.
  while (ValidWord(AValue) && AValue > 0 && Word[static_cast<std::size_t>(AValue)].Continues) --AValue;
  // Styles 1 and 3 light every word up to the sung one and set them fully sung.
  const bool Cumulative = StyleI == 1 || StyleI == 3;
  if (!Cumulative) {
    if (ValidWord(SelectedI)) Mark(Word[static_cast<std::size_t>(SelectedI)], false);
    SelectedI = AValue;
    if (ValidWord(SelectedI)) Mark(Word[static_cast<std::size_t>(SelectedI)], true);
  } else {
    // Words from the previous selection to the end are unmarked before words 0 to the new
    // selection are marked.
    if (ValidWord(SelectedI))
      for (std::size_t I = static_cast<std::size_t>(SelectedI); I < Word.size(); ++I) Mark(Word[I], false);
    SelectedI = AValue;
    if (ValidWord(SelectedI))
      for (std::size_t I = 0; I <= static_cast<std::size_t>(SelectedI); ++I) {
        Mark(Word[I], true);
        Word[I].Done = 1;
      }
  }
  Refresh();
}

// 0 while no word is selected.
float TMenuLyrics::Done() const { return ValidWord(SelectedI) ? Word[static_cast<std::size_t>(SelectedI)].Done : 0; }

void TMenuLyrics::SetDone(float AValue) {
  if (ValidWord(SelectedI)) Word[static_cast<std::size_t>(SelectedI)].Done = AValue;
}

TLyricsPrint TMenuLyrics::Plain(const TLyricsWord& AWord, float AX) const {
  TLyricsPrint P;
  P.Text = AWord.Text;
  P.X = AX;
  P.Y = AWord.Y;
  P.Size = AWord.Size;
  P.Font = AWord.FontStyle;
  P.Italic = AWord.Italic;
  P.R = AWord.ColR, P.G = AWord.ColG, P.B = AWord.ColB;
  P.A = LineAlphaI;
  return P;
}

void TMenuLyrics::AddSingerPrint(std::vector<TLyricsPrint>& AOut, float AShift) const {
  if (Singer.empty() || Word.empty()) return;
  const std::string Label = Singer + ": ";
  // Measured at the line's stretch so the label matches the squeezed words.
  const float Width = Measure ? Measure(Label, FontStyleI, SizeR, false, FStretchScale) : 0;
  const float X = Word.front().X - Width;
  // The label is skipped rather than clipped when it would start left of 0.
  if (X < 0) return;  // no room left of the line
  TLyricsPrint P = Plain(Word.front(), X + AShift);
  P.Text = Label;
  P.Italic = true;
  P.R = ColR, P.G = ColG, P.B = ColB;
  AOut.push_back(std::move(P));
}

std::vector<TLyricsPrint> TMenuLyrics::Prints() const {
  std::vector<TLyricsPrint> Out;
  if (!Visible) return Out;
  // Words move right by 10 units per DisplayScreenX, except in style 1 and for sliding words in
  // style 3, which use W.X.
  const float Shift = 10 * DisplayScreenX();
  AddSingerPrint(Out, Shift);
  for (const TLyricsWord& W : Word) {
    TLyricsPrint P = Plain(W, W.X + Shift);
    switch (StyleI) {
      // Any word with a nonzero Done takes the selected colour.
      case 1:
        P.X = W.X;
        if (W.Done != 0)
          P.R = ColSR, P.G = ColSG, P.B = ColSB;
        else
          P.R = ColR, P.G = ColG, P.B = ColB;
        break;
      case 2:
        if (W.Selected) {
          // Starts enlarged and shrinks to its normal size while it is sung.
          const float H = 1 - W.Done;
          P.Size = W.Size + H * (W.Size * W.Scale - W.Size);
          P.X = W.X - H * W.Width * (W.Scale - 1) / 2 + (H + 1) * Shift;
          P.Y = W.Y - H * 1.5f * W.Size * (W.Scale - 1);
        }
        break;
      case 3:
        // Only a partly sung word slides: its own colour up to Done, then the plain colour.
        if (W.Done > 0 && W.Done < 1) {
          P.X = W.X;
          P.Slide = true;
          P.Done = W.Done;
          P.R2 = ColR, P.G2 = ColG, P.B2 = ColB;
        }
        break;
      default:
        break;  // 0 and the ball's style: plain
    }
    Out.push_back(std::move(P));
  }
  return Out;
}

TLyricsBall TMenuLyrics::Ball() const {
  TLyricsBall B;
  if (!Visible || StyleI != 4 || !ValidWord(SelectedI)) return B;
  const TLyricsWord& W = Word[static_cast<std::size_t>(SelectedI)];
  // The clamp keeps the ball over the word when Done leaves 0..1.
  const float Done = std::clamp(W.Done, 0.0f, 1.0f);
  // Hops along the word: up in the middle, touching down at its ends.
  B.Visible = true;
  B.X = W.X + 10 * DisplayScreenX() + Done * W.Width;
  // At Done 0.5 the ball centre is 16 above the word's Y, at either end 6.
  B.Y = W.Y - 6 - 10 * std::sin(std::numbers::pi_v<float> * Done);
  return B;
}

void TMenuLyrics::Draw() {
  if (!Visible || !::Text) return;
  // "emboss" for font styles above 1, "embossalpha" otherwise; Effect records whether it started.
  const bool Effect = StartDrawShader && StartDrawShader(FontStyleI > 1 ? "emboss" : "embossalpha");
  for (const TLyricsPrint& P : Prints()) {
    ::Text->SetScaleWidth(FStretchScale);
    ::Text->SetFont(P.Font);
    ::Text->SetSize(P.Size);
    ::Text->SetItalic(P.Italic);
    ::Text->SetAlign(0);
    ::Text->SetColor(TRGBA{P.R, P.G, P.B, P.A});
    ::Text->SetPosition(P.X, P.Y);
    if (P.Slide) {
      ::Text->SetColor2(TRGBA{P.R2, P.G2, P.B2, P.A});
      ::Text->PrintSlide(P.Text, P.Done);
    } else {
      ::Text->Print(P.Text);
    }
  }
  ::Text->SetItalic(false);
  ::Text->SetScaleWidth(1);
  if (Effect && StopDrawShader) StopDrawShader();
  const TLyricsBall B = Ball();
  // The ball is a 12 by 12 quad centred on B, drawn after the text and the shader.
  if (B.Visible) SendQuads({MakeQuad(BallTex.get(), B.X - 6, B.Y - 6, B.X + 6, B.Y + 6, TRGB{1, 1, 1}, LineAlphaI)});
}

float WordProgress(const TSentence& ALine, float AMidBeat) {
  // Starts at 1 so a beat between notes counts as fully sung; on a boundary beat the later note
  // wins.
  float D = 1;
  for (const TNote& N : ALine.Notes)
    if (N.BeatStart <= AMidBeat && AMidBeat <= static_cast<float>(N.BeatStart) + N.BeatLength)
      D = (AMidBeat - static_cast<float>(N.BeatStart)) / static_cast<float>(N.BeatLength);
  // A zero-length note hit on its start gives 0/0, returned as 1.
  return std::isnan(D) || D > 1 ? 1 : D;
}

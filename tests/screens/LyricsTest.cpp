// Lyric lines: words from a line, squeeze and centring, the selection rules of each style, what
// each style prints, the sung part of a word, the fades and the help bar.
#include <gtest/gtest.h>

#include "screens/sing/Lyrics.h"
#include "screens/sing/LyricsTiming.h"
#include "screens/sing/Solmization.h"
#include "sing/Sing.h"
#include "tests/sing/SingTestSong.h"
#include "ui/display/Display.h"

namespace {

using singtest::MakeSong;
using singtest::TTestNote;

// Ten units a byte at size 10, scaled like the printer scales.
float Measure(const std::string& AText, int, float ASize, bool, float AScaleW) {
  return static_cast<float>(AText.size()) * ASize * AScaleW;
}

TMenuLyrics MakeLine(int AStyle, float AX = 0, int AAlign = 0) {
  TMenuLyrics L;
  L.Measure = Measure;
  L.SetSize(10);
  L.SetX(AX);
  L.SetY(495);
  L.SetAlign(AAlign);
  L.SetStyle(AStyle);
  L.SetScale(1.4f);
  L.ColR = 0.2f, L.ColG = 0.2f, L.ColB = 0.2f;
  L.ColSR = 1, L.ColSG = 0.5f, L.ColSB = 0;
  return L;
}

std::vector<bool> Marks(const TMenuLyrics& L) {
  std::vector<bool> Out;
  for (const TLyricsWord& W : L.Word) Out.push_back(W.Selected);
  return Out;
}

TEST(Lyrics, SqueezesLongLinesOnly) {
  for (auto [Chars, Scale] : {std::pair{100, 0.75f}, {50, 1.0f}}) {
    const std::string A(static_cast<std::size_t>(Chars / 2), 'a'), B(static_cast<std::size_t>(Chars / 2), 'b');
    auto Song = MakeSong({{{':', 0, 1, 0, A.c_str()}, {':', 1, 1, 0, B.c_str()}}});
    TMenuLyrics L = MakeLine(0);
    L.AddPart(0, Song->Part.get());
    EXPECT_FLOAT_EQ(L.StretchScale(), Scale) << Chars;
    ASSERT_EQ(L.Word.size(), 2u);
    EXPECT_FLOAT_EQ(L.Word[0].Width, Chars / 2 * 10 * Scale);
    EXPECT_EQ(L.Text.size(), static_cast<std::size_t>(Chars));
    EXPECT_EQ(L.Selected(), -1);
  }
}

TEST(Lyrics, CentredWordsFollowEachOther) {
  TMenuLyrics L = MakeLine(0, 400, 1);
  for (const char* W : {"abcde", "0123456789", "vwxyz"}) L.AddWord(W);
  ASSERT_EQ(L.Word.size(), 3u);
  EXPECT_FLOAT_EQ(L.Word[0].X, 300);
  EXPECT_FLOAT_EQ(L.Word[1].X, 350);
  EXPECT_FLOAT_EQ(L.Word[2].X, 450);
  EXPECT_FLOAT_EQ(L.ClientX(), 300);
}

TEST(Lyrics, FreestyleNotesPrintItalic) {
  auto Song = MakeSong({{{':', 0, 1, 0, "la "}, {'F', 1, 1, 0, "hum"}}});
  TMenuLyrics L = MakeLine(0);
  L.AddPart(0, Song->Part.get());
  EXPECT_FALSE(L.Word[0].Italic);
  EXPECT_TRUE(L.Word[1].Italic);
  EXPECT_TRUE(L.Prints()[1].Italic);
}

TEST(Lyrics, SolmizationNamesEachPitchedNote) {
  const struct {
    float Tone;
    int Mode;
    const char* Name;
  } Cases[] = {{0, smEuro, "do"},   {7, smEuro, "sol"},      {-1, smEuro, "si"},     {13, smEuro, "do#"},
               {9, smJapanese, "ra"}, {11, smJapanese, "shi"}, {4, smAmerican, "E"}, {-12, smAmerican, "C"},
               {10.4f, smAmerican, "A#"}, {5, smOff, ""},      {5, 9, ""}};
  for (const auto& C : Cases) EXPECT_EQ(SolmizationSyllable(C.Tone, C.Mode), C.Name) << C.Tone << " " << C.Mode;

  auto Song = MakeSong({{{':', 0, 1, 0, "A"}, {'*', 1, 1, 2, "ma"}, {'F', 2, 1, 4, "zing "}, {':', 3, 1, 4, "grace"}}});
  TMenuLyrics L = MakeLine(0);
  L.Solmization = smEuro;
  L.AddPart(0, Song->Part.get());
  EXPECT_EQ(L.Text, "do re zing mi ") << "freestyle notes keep their words";
  L.Solmization = smOff;
  L.AddPart(0, Song->Part.get());
  EXPECT_EQ(L.Text, "Amazing grace");
}

// "~" holds the syllable before it: a note of only "~" shows nothing and keeps that syllable lit,
// and a "~" inside a syllable is not printed.
TEST(Lyrics, HeldSyllablesShowNoTildeAndStayLit) {
  const struct {
    const char* Text;
    bool Held;
  } Cases[] = {{"~", true}, {" ~", true}, {"~ ", true}, {"~~", true}, {"a~", false}, {"~a", false}, {" ", false},
               {"", false}};
  for (const auto& C : Cases) EXPECT_EQ(IsHeldSyllable(C.Text), C.Held) << "\"" << C.Text << "\"";

  auto Song = MakeSong({{{':', 0, 1, 0, "A"}, {':', 1, 1, 0, "ma"}, {':', 2, 1, 2, "zing~ "}, {':', 3, 1, 4, "~"},
                         {':', 4, 1, 4, "grace!"}}});
  for (int Style : {1, 2}) {
    TMenuLyrics L = MakeLine(Style);
    L.AddPart(0, Song->Part.get());
    EXPECT_EQ(L.Text, "Amazing grace!");
    ASSERT_EQ(L.Word.size(), 5u);
    EXPECT_EQ(L.Word[3].Text, "");
    L.SetSelected(3);  // the held note: "zing " stays the lit word
    EXPECT_EQ(L.Selected(), 2) << Style;
    EXPECT_TRUE(L.Word[2].Selected) << Style;
    L.SetSelected(4);
    EXPECT_EQ(L.Selected(), 4) << Style;
  }
}

TEST(Lyrics, CumulativeStylesMarkUpToTheSelection) {
  for (int Style : {1, 3}) {
    TMenuLyrics L = MakeLine(Style);
    for (const char* W : {"a", "b", "c", "d", "e"}) L.AddWord(W);
    L.SetSelected(2);
    EXPECT_EQ(Marks(L), (std::vector<bool>{true, true, true, false, false}));
    L.SetSelected(4);
    EXPECT_EQ(Marks(L), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_FLOAT_EQ(L.Word[3].Done, 1);
    L.SetSelected(-1);
    EXPECT_EQ(Marks(L), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_FLOAT_EQ(L.Word[4].Done, 0);
    EXPECT_FLOAT_EQ(L.Word[4].ColR, 0.2f);
  }
}

TEST(Lyrics, SingleStylesMarkOneWord) {
  for (int Style : {0, 2, 4}) {
    TMenuLyrics L = MakeLine(Style);
    for (const char* W : {"a", "b", "c"}) L.AddWord(W);
    L.SetSelected(1);
    L.SetDone(0.5f);
    EXPECT_FLOAT_EQ(L.Done(), 0.5f);
    L.SetSelected(2);
    EXPECT_EQ(Marks(L), (std::vector<bool>{false, false, true}));
    EXPECT_FLOAT_EQ(L.Word[1].Done, 0);
    EXPECT_FLOAT_EQ(L.Word[2].Scale, 1.4f);
    EXPECT_FLOAT_EQ(L.Word[2].ColG, 0.5f);
    L.SetSelected(7);  // no such word: nothing marked, Done reads 0 and writes nothing
    EXPECT_EQ(Marks(L), (std::vector<bool>{false, false, false}));
    L.SetDone(0.3f);
    EXPECT_FLOAT_EQ(L.Done(), 0);
  }
}

TEST(Lyrics, WhatEachStylePrints) {
  // Simple: sung words in the highlight colour.
  TMenuLyrics Simple = MakeLine(1, 100);
  for (const char* W : {"ab", "cd", "ef"}) Simple.AddWord(W);
  Simple.SetSelected(1);
  auto P = Simple.Prints();
  ASSERT_EQ(P.size(), 3u);
  EXPECT_FLOAT_EQ(P[1].G, 0.5f);
  EXPECT_FLOAT_EQ(P[2].G, 0.2f);
  EXPECT_FLOAT_EQ(P[1].X, 120);

  // Zoom: the selected word starts enlarged and shrinks while sung.
  TMenuLyrics Zoom = MakeLine(2, 100);
  for (const char* W : {"ab", "cd"}) Zoom.AddWord(W);
  Zoom.SetSelected(1);
  P = Zoom.Prints();
  EXPECT_FLOAT_EQ(P[1].Size, 14);
  EXPECT_FLOAT_EQ(P[1].X, 120 - 20 * 0.4f / 2);
  EXPECT_FLOAT_EQ(P[1].Y, 495 - 1.5f * 10 * 0.4f);
  Zoom.SetDone(1);
  EXPECT_FLOAT_EQ(Zoom.Prints()[1].Size, 10);
  EXPECT_FLOAT_EQ(Zoom.Prints()[0].Size, 10);

  // Slide: the word being sung is split at its sung part.
  TMenuLyrics Slide = MakeLine(3, 100);
  for (const char* W : {"ab", "cd"}) Slide.AddWord(W);
  Slide.SetSelected(1);
  Slide.SetDone(0.25f);
  P = Slide.Prints();
  EXPECT_FALSE(P[0].Slide);
  EXPECT_TRUE(P[1].Slide);
  EXPECT_FLOAT_EQ(P[1].Done, 0.25f);
  EXPECT_FLOAT_EQ(P[1].G2, 0.2f);

  // Ball: the line is printed plain and the ball hops over the sung word.
  TMenuLyrics Ball = MakeLine(4, 100);
  for (const char* W : {"ab", "cd"}) Ball.AddWord(W);
  EXPECT_FALSE(Ball.Ball().Visible);
  Ball.SetSelected(1);
  Ball.SetDone(0.5f);
  EXPECT_EQ(Ball.Prints().size(), 2u);
  const TLyricsBall B = Ball.Ball();
  ASSERT_TRUE(B.Visible);
  EXPECT_FLOAT_EQ(B.X, 130);
  EXPECT_FLOAT_EQ(B.Y, 495 - 16);

  Ball.Visible = false;
  EXPECT_TRUE(Ball.Prints().empty());
}

TEST(Lyrics, FollowTheDisplaysShift) {
  TMenuLyrics Plain = MakeLine(0, 100), Ball = MakeLine(4, 100);
  for (TMenuLyrics* L : {&Plain, &Ball})
    for (const char* W : {"ab", "cd"}) L->AddWord(W);
  Ball.SetSelected(1);
  Display = std::make_unique<TDisplay>();
  Display->ScreenX = 2;
  EXPECT_FLOAT_EQ(Plain.Prints()[1].X, 120 + 20);
  EXPECT_FLOAT_EQ(Ball.Ball().X, 120 + 20);
  Display.reset();
  EXPECT_FLOAT_EQ(Plain.Prints()[1].X, 120);
}

TEST(Lyrics, TranslationIsOneWord) {
  auto Song = MakeSong({{{':', 0, 1, 0, "a"}}});
  Song->Part->Sentences[0].Translation = "hello there";
  TMenuLyrics L = MakeLine(0);
  L.AddTranslate(0, Song->Part.get());
  ASSERT_EQ(L.Word.size(), 1u);
  EXPECT_EQ(L.Text, "hello there");
  L.AddTranslate(3, Song->Part.get());
  EXPECT_TRUE(L.Word.empty());
}

TEST(Lyrics, WordProgressAtGivenBeats) {
  auto Song = MakeSong({{{':', 10, 4, 0, "a"}, {':', 16, 2, 0, "b"}, {':', 18, 0, 0, "c"}}});
  const TSentence& Line = Song->Part->Sentences[0];
  for (auto [Beat, Done] : {std::pair{9.0f, 1.0f}, {11.0f, 0.25f}, {14.5f, 1.0f}, {17.5f, 0.75f}, {18.0f, 1.0f}})
    EXPECT_FLOAT_EQ(WordProgress(Line, Beat), Done) << Beat;
}

TEST(Lyrics, TheClockSelectsTheWord) {
  TSing Sing;
  TMenuLyrics L = MakeLine(1);
  for (const char* W : {"a", "b", "c"}) L.AddWord(W);
  WireWordHighlight(Sing, L);
  ASSERT_TRUE(Sing.OnSelectWord);
  Sing.OnSelectWord(1);
  EXPECT_EQ(L.Selected(), 1);
  EXPECT_EQ(Marks(L), (std::vector<bool>{true, true, false}));
}

TEST(LyricsFade, FadesAroundLongPausesAndTheEnd) {
  // 240 stored BPM: one beat is 0.25 s.
  auto Song = MakeSong({{{':', 40, 4, 0, "a"}}, {{':', 50, 2, 0, "b"}}, {{':', 200, 4, 0, "c"}}});
  Song->Part->Sentences[2].Start = 60;
  const auto Time = [](float ABeat) { return ABeat * 0.25f; };
  const TSongPart& Part = *Song->Part;
  // Line 0: its first note at 10 s, so it fades in from 2 s to 4 s.
  EXPECT_FLOAT_EQ(LyricsFade(Part, 0, 0, 1, Time).Main, 0);
  EXPECT_FLOAT_EQ(LyricsFade(Part, 0, 0, 3, Time).Main, 0.5f);
  EXPECT_FLOAT_EQ(LyricsFade(Part, 0, 0, 3, Time).Static, 0.5f);
  EXPECT_FLOAT_EQ(LyricsFade(Part, 0, 0, 5, Time).Main, 1);
  // Line 1 follows closely: shown, but its next line (first note 35 s after its start) is hidden.
  const TLyricsAlpha L1 = LyricsFade(Part, 1, 49, 12.25f, Time);
  EXPECT_FLOAT_EQ(L1.Main, 1);
  EXPECT_FLOAT_EQ(L1.Next, 0);
  // Line 2: a long pause before it (first note at 50 s), fading in from 42 s.
  EXPECT_FLOAT_EQ(LyricsFade(Part, 2, 170, 43, Time).Main, 0.5f);
  EXPECT_FLOAT_EQ(LyricsFade(Part, 2, 170, 43, Time).Static, 1);
  // After the last note (51 s) the line stays a second, then fades over the next.
  EXPECT_FLOAT_EQ(LyricsFade(Part, 2, 205, 51.5f, Time).Main, 1);
  EXPECT_FLOAT_EQ(LyricsFade(Part, 2, 206, 52.5f, Time).Main, 0.5f);
  EXPECT_FLOAT_EQ(LyricsFade(Part, 2, 206, 52.5f, Time).Translate, 0.5f);
  EXPECT_FLOAT_EQ(LyricsFade(Part, 2, 220, 60, Time).Main, 0);
}

TEST(HelpBar, SlidesTowardsTheFirstNote) {
  auto Song = MakeSong({{{':', 40, 4, 0, "a"}}, {{':', 100, 4, 0, "b"}}});
  const TSentence& First = Song->Part->Sentences[0];
  EXPECT_FALSE(HelpBarAt(First, true, 10, 20, 300).Visible);  // 30 beats away
  EXPECT_FALSE(HelpBarAt(First, true, 40, 20, 300).Visible);  // reached
  const THelpBar B = HelpBarAt(First, true, 25, 20, 300);     // halfway through 30 beats
  ASSERT_TRUE(B.Visible);
  EXPECT_FLOAT_EQ(B.X1, 20 + 0.5f * 250);
  EXPECT_FLOAT_EQ(B.X2 - B.X1, 50);
  EXPECT_FLOAT_EQ(B.AlphaRight, 1);
  EXPECT_NEAR(HelpBarAt(First, true, 13, 20, 300).AlphaRight, 0.5f, 1e-5);
  // A later line leads with F - Start beats, at least 10: line 1 starts at 44, F = 100 -> 30 (capped).
  const TSentence& Second = Song->Part->Sentences[1];
  EXPECT_NEAR(HelpBarAt(Second, false, 99, 20, 300).AlphaRight, 1.0f / 3, 1e-5);
  TMenuHelpBar Bar;
  Bar.Sentence = &First;
  Bar.FirstSentence = true;
  Bar.MidBeat = 25;
  Bar.ElementData.X = 20;
  Bar.ElementData.W = 300;
  const auto Q = Bar.Quads();
  ASSERT_EQ(Q.size(), 1u);
  EXPECT_FLOAT_EQ(Q[0].Alpha[0], 0);
  EXPECT_FLOAT_EQ(Q[0].Alpha[3], 1);
  EXPECT_FLOAT_EQ(Q[0].Y1, 496);
}

}  // namespace

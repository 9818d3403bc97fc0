/*
 * Computes lyric fades and the help bar from the current line, the beat and the clock, with
 * ATimeOfBeat as the only link to the tempo. LyricsFade starts from full alpha and lowers it
 * before a line after a long pause, for a next line with a long gap, and after the last note of
 * the part. HelpBarAt places the bar, which TMenuHelpBar turns into one quad. WireWordHighlight's
 * callback keeps a reference to the lyrics, so they must outlive its use.
 */
#include "screens/sing/LyricsTiming.h"

#include <algorithm>

#include "screens/sing/Lyrics.h"
#include "sing/Sing.h"

namespace {

// First note at 10 s: 0 at 2 s, 0.5 at 3 s, 1 from 4 s; earlier values go negative and the caller
// clamps them.
float FadeIn(float ANoteTime, float ANow) { return std::min((8 - (ANoteTime - ANow)) / 2, 1.0f); }

}  // namespace

TLyricsAlpha LyricsFade(const TSongPart& APart, int AAkt, float AMidBeat, float ANow,
                        const std::function<float(float ABeat)>& ATimeOfBeat) {
  TLyricsAlpha L;
  if (AAkt < 0 || AAkt >= APart.GetSentencesCount()) return L;
  const TSentence& Line = APart.Sentences[static_cast<std::size_t>(AAkt)];
  if (!Line.Notes.empty()) {
    const TNote& First = Line.Notes.front();
    if (AMidBeat < static_cast<float>(First.BeatStart)) {
      const float NoteTime = ATimeOfBeat(static_cast<float>(First.BeatStart));
      // A first line pauses long when its first note comes 8 s or more into the music; any other
      // when it comes 13 s or more after the line's start.
      const bool LongPause = AAkt == 0 ? NoteTime >= 8 : NoteTime - ATimeOfBeat(static_cast<float>(Line.Start)) >= 13;
      if (LongPause) {
        const float A = std::max(FadeIn(NoteTime, ANow), 0.0f);
        L.Main = L.Next = L.Translate = A;
        if (AAkt == 0) L.Static = A;
      }
    }
  }
  // A next line whose first note comes 13 s or more after its start stays hidden.
  if (AAkt + 1 < APart.GetSentencesCount()) {
    const TSentence& Next = APart.Sentences[static_cast<std::size_t>(AAkt + 1)];
    if (!Next.Notes.empty() &&
        ATimeOfBeat(static_cast<float>(Next.Notes.front().BeatStart)) - ATimeOfBeat(static_cast<float>(Next.Start)) >=
            13)
      L.Next = 0;
  }
  if (AAkt == APart.GetSentencesCount() - 1 && !Line.Notes.empty()) {
    const TNote& Last = Line.Notes.back();
    const float End = static_cast<float>(Last.BeatStart) + Last.BeatLength;
    if (AMidBeat > End) {
      const float Elapsed = ANow - ATimeOfBeat(End);
      // Main falls from 1 to 0 between one and two seconds after the last note; Next keeps its
      // value.
      if (Elapsed >= 1) {
        L.Main = std::max(1 - (Elapsed - 1), 0.0f);
        L.Static = L.Translate = L.Main;
      }
    }
  }
  return L;
}

THelpBar HelpBarAt(const TSentence& ALine, bool AFirstSentence, float AMidBeat, float AX, float AW) {
  THelpBar B;
  const float F = static_cast<float>(ALine.ExtData.FirstBeat);
  // Only while the first note is strictly between 0 and 30 beats ahead.
  if (!(F - AMidBeat > 0 && F - AMidBeat < 30)) return B;
  // P runs from 0 to 1 over the last C beats: with C 12 and 6 beats left, P is 0.5 and the bar
  // sits halfway along AW - 50.
  const float C = AFirstSentence ? 30 : std::clamp(F - static_cast<float>(ALine.Start), 10.0f, 30.0f);
  const float P = (AMidBeat - (F - C)) / C;
  B.Visible = true;
  B.X1 = AX + P * (AW - 50);
  B.X2 = B.X1 + 50;
  // Rises as 5P to 1 by P 0.2 and falls as 10(1 - P) to 0 at the note: P 0.95 gives 0.5.
  B.AlphaRight = P < 0.5f ? std::min(5 * P, 1.0f) : std::min(10 * (1 - P), 1.0f);
  return B;
}

std::vector<TLaneQuad> TMenuHelpBar::Quads() const {
  if (!Sentence) return {};
  const TElementData& D = ElementData;
  const THelpBar B = HelpBarAt(*Sentence, FirstSentence, static_cast<float>(MidBeat), D.X, D.W);
  if (!B.Visible) return {};
  TLaneQuad Q = MakeQuad(nullptr, B.X1, B.Y1, B.X2, B.Y2, TRGB{D.ColR, D.ColG, D.ColB}, 0);
  // The X1 corners get alpha 0 and the X2 corners AlphaRight, so the bar fades in from its left.
  Q.Alpha = {0, 0, B.AlphaRight, B.AlphaRight};
  return {Q};
}

void TMenuHelpBar::ViewSelf(float, float) { SendQuads(Quads()); }

void WireWordHighlight(TSing& ASing, TMenuLyrics& ALyrics) {
  ASing.OnSelectWord = [&ALyrics](int ANoteIndex) { ALyrics.SetSelected(ANoteIndex); };
}

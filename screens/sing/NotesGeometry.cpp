/*
 * Lays out the note lanes and places notes in them. A table chosen by screen setup and singer
 * count gives each lane's Y, player and column, from which CreateNotesFrame builds a frame with
 * note sizes set by difficulty. LineScale maps a line's beats onto the frame's width, and
 * PlaceNote sets a note's lane-relative position and size with it. NoteQuad, GlowQuad, PullBack
 * and PerfectStar turn a placed note into screen rectangles, and DoubleResolution adjusts a song
 * header on its own.
 */
#include "screens/sing/NotesGeometry.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace {

struct TLane {
  float Y;
  int Player;  // 1-based
  bool Right;  // second column
};

struct TLaneLayout {
  std::vector<TLane> Lanes;
  bool Small = false;
  int DataPositionType = 0;
  bool Narrow = false;  // two columns of 370
};

// Row N - 1 holds N singers; from four singers the later lanes go into a right column, and layouts
// with three lanes in a column are Small.
const TLaneLayout* OneScreen(int ASingers) {
  static const std::array<TLaneLayout, 6> Table{{
      {{{450, 1, false}}, false, 0, false},
      {{{270, 1, false}, {450, 2, false}}, false, 0, false},
      {{{200, 1, false}, {330, 2, false}, {460, 3, false}}, true, 3, false},
      {{{270, 1, false}, {450, 2, false}, {270, 3, true}, {450, 4, true}}, false, 1, true},
      {{{200, 1, false}, {330, 2, false}, {460, 3, false}, {330, 4, true}, {460, 5, true}}, true, 2, true},
      {{{200, 1, false}, {330, 2, false}, {460, 3, false}, {200, 4, true}, {330, 5, true}, {460, 6, true}},
       true,
       2,
       true},
  }};
  return ASingers >= 1 && ASingers <= 6 ? &Table[static_cast<std::size_t>(ASingers - 1)] : nullptr;
}

// Two screens split the singers: with five, screen 0 shows players 1 to 3 and screen 1 players 4
// and 5; one singer appears on both as player 1.
const TLaneLayout* TwoScreens(int AScreen, int ASingers) {
  static const std::array<TLaneLayout, 6> Screen0{{
      {{{450, 1, false}}, false, 0, false},
      {{{450, 1, false}}, false, 0, false},
      {{{270, 1, false}, {450, 2, false}}, false, 0, false},
      {{{270, 1, false}, {450, 2, false}}, false, 0, false},
      {{{200, 1, false}, {330, 2, false}, {460, 3, false}}, true, 3, false},
      {{{200, 1, false}, {330, 2, false}, {460, 3, false}}, true, 3, false},
  }};
  static const std::array<TLaneLayout, 6> Screen1{{
      {{{450, 1, false}}, false, 0, false},
      {{{450, 2, false}}, false, 0, false},
      {{{450, 3, false}}, false, 0, false},
      {{{270, 3, false}, {450, 4, false}}, false, 0, false},
      {{{270, 4, false}, {450, 5, false}}, false, 0, false},
      {{{200, 4, false}, {330, 5, false}, {460, 6, false}}, true, 3, false},
  }};
  if (ASingers < 1 || ASingers > 6) return nullptr;
  const auto Index = static_cast<std::size_t>(ASingers - 1);
  if (AScreen == 0) return &Screen0[Index];
  if (AScreen == 1) return &Screen1[Index];
  return nullptr;
}

const TLaneLayout* Layout(int ACurrentScreen, int ATotalScreens, int ASingers) {
  // -1 means a single screen; other setups have layouts only for two screens, and anything else
  // gives no lanes.
  if (ACurrentScreen == -1) return OneScreen(ASingers);
  if (ATotalScreens == 2) return TwoScreens(ACurrentScreen, ASingers);
  return nullptr;
}

float NotesHeight(int ADifficulty) {
  switch (ADifficulty) {
    case dEasy:
      return 11;
    case dHard:
      return 6;
    default:
      // Easy notes are tallest (11), Hard the flattest (6).
      return 9;  // Medium and Dynamic
  }
}

}  // namespace

int GetNotesFrameCount(int ACurrentScreen, int ATotalScreens, int ASingers) {
  const TLaneLayout* L = Layout(ACurrentScreen, ATotalScreens, ASingers);
  return L ? static_cast<int>(L->Lanes.size()) : 0;
}

TNotesFrame CreateNotesFrame(int ANotesFrameNum, int ACurrentScreen, int ATotalScreens, int ASingers, int ADifficulty,
                             float AScreenAspectW) {
  TNotesFrame F;
  F.NotesH = NotesHeight(ADifficulty);
  // Width scales inversely with the aspect: 9 at aspect 1.25 gives 7.2.
  F.NotesW = F.NotesH / AScreenAspectW;
  const TLaneLayout* L = Layout(ACurrentScreen, ATotalScreens, ASingers);
  // An unknown layout or lane returns a frame with only its note size set.
  if (!L || ANotesFrameNum < 0 || ANotesFrameNum >= static_cast<int>(L->Lanes.size())) return F;
  const TLane& Lane = L->Lanes[static_cast<std::size_t>(ANotesFrameNum)];
  F.Y = Lane.Y;
  F.PlayerNum = Lane.Player - 1;
  F.DataPositionType = L->DataPositionType;
  if (L->Narrow) F.Width = 370;
  // The right column starts 390 to the right; with width 370 that leaves 20 between columns.
  if (Lane.Right) F.X += 390;
  if (L->Small) {
    F.NotesW *= 0.95f;
    F.NotesH *= 0.95f;
    // Small layouts shrink notes by 5% and set the pitch spacing to 15.
    F.Spacing = 15;
  }
  return F;
}

bool DoubleResolution(TSongHeader& AHeader) {
  // Without these checks the doubling loop below could run without end.
  if (AHeader.BPM.empty() || AHeader.Resolution <= 0 || !std::isfinite(AHeader.BPM.front().BPM)) return false;
  bool Changed = false;
  // Doubles until BPM per resolution is 80 or less: BPM 400 at resolution 4 becomes 8 (ratio 50);
  // the limit stops the doubling before int overflow.
  while (AHeader.BPM.front().BPM / AHeader.Resolution > 80 && AHeader.Resolution <= INT_MAX / 2) {
    AHeader.Resolution *= 2;
    Changed = true;
  }
  return Changed;
}

TLineScale LineScale(const TNotesFrame& AFrame, const TSentence& ALine) {
  TLineScale S;
  S.FirstBeat = ALine.ExtData.FirstBeat;
  S.Lowest = static_cast<int>(std::nearbyint(ALine.ExtData.LowestPitch));
  // The span covers at least one beat, so the division cannot be by zero; negative lengths count
  // as 0, and long long keeps the sums from overflowing.
  long long End = static_cast<long long>(S.FirstBeat) + 1;
  for (const TNote& N : ALine.Notes)
    End = std::max(End, static_cast<long long>(N.BeatStart) + std::max(N.BeatLength, 0));
  const double Span = static_cast<double>(End - S.FirstBeat);
  const int Dir = AFrame.Direction < 0 ? -1 : 1;
  // Negative for reversed frames: width 800, margin 40 and 36 beats give 20 per beat.
  S.BeatWidth = static_cast<float>(Dir * (AFrame.Width - 2 * AFrame.MarginX) / Span);
  S.Origin = Dir > 0 ? AFrame.X + AFrame.MarginX : AFrame.X + AFrame.Width - AFrame.MarginX;
  return S;
}

void PlaceNote(TNote& ANote, const TNotesFrame& AFrame, const TLineScale& AScale, float AHeight, float AScreenX) {
  // X is an unsigned distance from Origin; NoteQuad applies the direction.
  ANote.X = std::fabs(AScale.BeatWidth) * static_cast<float>(ANote.BeatStart - AScale.FirstBeat) + AScreenX * 10;
  // Higher tones get smaller Y: with spacing 15, four tones above the lowest gives -30.
  ANote.Y = (static_cast<float>(AScale.Lowest) - ANote.Tone) * AFrame.Spacing / 2;
  ANote.Width = AScale.BeatWidth * static_cast<float>(ANote.BeatLength);
  ANote.Height = AHeight;
  ANote.Alpha = 1;
  ANote.Direction = AFrame.Direction < 0 ? -1 : 1;
}

TTempNote NoteQuad(const TNote& ANote, const TNotesFrame& AFrame, const TLineScale& AScale, float AMinWidthFactor) {
  TTempNote Q;
  const float Dir = ANote.Direction < 0 ? -1.0f : 1.0f;
  const float H = ANote.Height;
  // At least H times the factor wide, so short notes keep both end caps.
  const float W = std::max(std::fabs(ANote.Width), H * AMinWidthFactor);
  Q.Y1 = AFrame.Y + ANote.Y - H / 2;
  Q.Y2 = AFrame.Y + ANote.Y + H / 2;
  Q.X1 = AScale.Origin + ANote.X * Dir;
  // X1 to X2 is the first cap, X2 to X3 the middle and X3 to X4 the last cap, mirrored when
  // reversed: H 9 and W 40 give caps of 4.5 around a 31 middle.
  Q.X2 = Q.X1 + H / 2 * Dir;
  Q.X3 = Q.X1 + (W - H / 2) * Dir;
  Q.X4 = Q.X1 + W * Dir;
  Q.A = ANote.Alpha;
  Q.Freestyle = ANote.FreeStyle();
  Q.Value = ANote.ExtData.BeatValue;
  Q.Color = ANote.Color;
  return Q;
}

TTempNote GlowQuad(const TNote& ANote, const TNotesFrame& AFrame, const TLineScale& AScale) {
  TTempNote Q = NoteQuad(ANote, AFrame, AScale, 0.5f);
  const float Dir = ANote.Direction < 0 ? -1.0f : 1.0f;
  const float H = ANote.Height;
  // The glow reaches H/4 past each end, and its caps are measured again from the new ends.
  Q.X1 -= H / 4 * Dir;
  Q.X4 += H / 4 * Dir;
  Q.X2 = Q.X1 + H / 2 * Dir;
  Q.X3 = Q.X4 - H / 2 * Dir;
  return Q;
}

float SungNotePull(const TNote& ANote, float AAbsBeatWidth, float AHeight, int AActBeatD, float AMidBeatD,
                   bool AAfterPause) {
  if (!AAfterPause) return 0;
  if (static_cast<long long>(ANote.BeatStart) + ANote.BeatLength != static_cast<long long>(AActBeatD) + 1) return 0;
  const float Natural = static_cast<float>(ANote.BeatLength) * AAbsBeatWidth;
  const float Min = AHeight + 1;
  if (!(Natural > Min)) return 0;
  float P;
  // P is how far the note may shrink, scaled by the unsung part of the current beat. Length 4 at
  // 10 per beat and height 9: Natural 40, Min 10, P 10, so at MidBeatD 7.25 the pull is 7.5.
  if (ANote.BeatLength == 1)
    P = AAbsBeatWidth - Min;
  else if (static_cast<float>(ANote.BeatLength - 1) * AAbsBeatWidth <= Min)
    P = Natural - Min;
  else
    P = AAbsBeatWidth;
  const float Frac = AMidBeatD - std::floor(AMidBeatD);
  return std::max(0.0f, (1 - Frac) * P);
}

void PullBack(TTempNote& AQuad, float APull, int ADirection) {
  const float D = ADirection < 0 ? -APull : APull;
  // Only the far end moves, so the note's start stays put.
  AQuad.X3 -= D;
  AQuad.X4 -= D;
}

TStarQuad PerfectStar(const TTempNote& AQuad, int ADirection, float ANotesW, float AScreenAspectW, float AAge,
                      float ALineAlpha, float ANoteAlpha) {
  TStarQuad S;
  // Fades 1.7 per unit of age, gone after about 0.59.
  S.Alpha = (1 - AAge * 1.7f) * ALineAlpha * ANoteAlpha;
  if (!(S.Alpha > 0)) return S;
  S.Visible = true;
  const float Dir = ADirection < 0 ? -1.0f : 1.0f;
  const float Inset = ANotesW + 0.5f;
  // Notes wider than two note widths plus one get the star near their end, shorter ones near their
  // start.
  const float CX = std::fabs(AQuad.X4 - AQuad.X1) > 2 * ANotesW + 1 ? AQuad.X4 - Inset * Dir : AQuad.X1 + Inset * Dir;
  const float CY = AQuad.Y1 + 5;
  // 72 high and 72/aspect wide, centred 5 below the note's top.
  const float HalfW = 36 / AScreenAspectW;
  S.X1 = CX - HalfW;
  S.X2 = CX + HalfW;
  S.Y1 = CY - 36;
  S.Y2 = CY + 36;
  // Frame 0 to 15 follows the alpha: 0.5 gives 8.
  S.Frame = static_cast<int>(std::clamp(std::nearbyint(S.Alpha * 15), 0.0f, 15.0f));
  return S;
}

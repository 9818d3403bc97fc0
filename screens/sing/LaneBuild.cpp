/*
 * Builds the drawing data for a singer's current line in the note lanes: glow quads behind the
 * notes, the note quads themselves, and the sung bars with their perfect-note stars. Each result
 * is a TLaneDrawing of textured quads, note rectangles and sparkle requests. Every builder finds
 * the line through CurrentLine, places each note with PlaceNote and the active modifiers, turns it
 * into a three-piece TTempNote, and emits the pieces through AppendPieces. BackgroundImageQuads is
 * separate and maps a background texture onto the screen.
 */
#include "screens/sing/LaneBuild.h"

#include <algorithm>
#include <cmath>

#include "graphics/textures/BasicTextures.h"
#include "sing/SingBeat.h"

namespace {

enum TPiece { pLeft, pMid, pRight };

// The three textured pieces of every quad, all left caps first, then the middles, then the right
// caps, so a lane costs three texture batches.
template <typename TTexOf, typename TAlphaOf, typename TColorOf>
void AppendPieces(std::vector<TLaneQuad>& AOut, const std::vector<TTempNote>& ANotes, TTexOf ATexOf, TAlphaOf AAlphaOf,
                  TColorOf AColorOf) {
  for (TPiece P : {pLeft, pMid, pRight})
    for (std::size_t I = 0; I < ANotes.size(); ++I) {
      const TTempNote& N = ANotes[I];
      // The left cap spans X1 to X2, the middle X2 to X3 and the right cap X3 to X4, in drawing
      // order.
      float From, To;
      if (P == pLeft)
        From = N.X1, To = N.X2;
      else if (P == pMid)
        From = N.X2, To = N.X3;
      else
        From = N.X3, To = N.X4;
      // The middle only when it has a positive length in drawing direction.
      if (P == pMid && !((N.X4 > N.X1) ? To > From : To < From)) continue;
      AOut.push_back(
          MakeQuad(ATexOf(I, P), std::min(From, To), N.Y1, std::max(From, To), N.Y2, AColorOf(I), AAlphaOf(I)));
      // A mirrored lane shows the pieces mirrored.
      if (From > To) std::swap(AOut.back().U0, AOut.back().U1);
    }
}

const TTextureEntry* PieceTex(const std::array<const TTextureEntry*, 7>& ALeft,
                              const std::array<const TTextureEntry*, 7>& AMid,
                              const std::array<const TTextureEntry*, 7>& ARight, int AIndex, TPiece APiece) {
  // Indices outside 0..6 are clamped onto the seven texture slots.
  const auto I = static_cast<std::size_t>(std::clamp(AIndex, 0, 6));
  return APiece == pLeft ? ALeft[I] : APiece == pMid ? AMid[I] : ARight[I];
}

int Resolution(const TLaneState& AState) { return AState.Song->Header.Resolution; }

// Places and modifies one note of the line.
TNote Placed(const TNote& ANote, const TNotesFrame& AFrame, const TLineScale& AScale, const TLaneState& AState,
             float AHeight) {
  TNote N = ANote;
  PlaceNote(N, AFrame, AScale, AHeight, AState.ScreenX);
  // Modifiers see the note after it has been placed.
  if (AState.Mods) AState.Mods->ModifyNote(N, AState.MidBeatD, Resolution(AState));
  return N;
}

void AddRects(std::vector<std::array<float, 4>>& AOut, const std::vector<TTempNote>& ANotes) {
  // Rects span X1 to X4 in either direction.
  for (const TTempNote& N : ANotes) AOut.push_back({std::min(N.X1, N.X4), N.Y1, std::max(N.X1, N.X4), N.Y2});
}

TSparkleRequest Sparkle(int ANoteNum, bool AGolden, const TTempNote& AQuad, float AAlpha, float AChancePercent) {
  TSparkleRequest S;
  S.NoteNum = ANoteNum;
  S.Golden = AGolden;
  S.X1 = std::min(AQuad.X1, AQuad.X4);
  S.X2 = std::max(AQuad.X1, AQuad.X4);
  S.Y1 = AQuad.Y1;
  S.Y2 = AQuad.Y2;
  S.Alpha = AAlpha;
  // The chance grows with the bar's width: a bar 50 wide at 40 percent gives 20.
  S.Chance = std::fabs(AQuad.X4 - AQuad.X1) * AChancePercent / 100;
  return S;
}

const TPlayerSentence* SungLine(const TLaneState& AState, int APlayerNum) {
  if (!AState.Players || APlayerNum < 0 || APlayerNum >= AState.Players->Count()) return nullptr;
  const TPlayer& P = *AState.Players->Player[static_cast<std::size_t>(APlayerNum)];
  const TSongPart* Part = AState.Song->SingerPart(APlayerNum, AState.Singers);
  // Akt is the part's current line, also used as the index into the player's sung sentences.
  const int Akt = Part ? Part->Akt : -1;
  if (Akt < 0 || Akt >= static_cast<int>(P.Sentence.size())) return nullptr;
  const TPlayerSentence& S = P.Sentence[static_cast<std::size_t>(Akt)];
  // A line with no sung notes yet gives null.
  return S.Nuta.empty() ? nullptr : &S;
}

}  // namespace

TLaneTextures GameLaneTextures() {
  TLaneTextures T;
  // Seven slots per piece, matching PieceTex's clamp.
  for (std::size_t I = 0; I < 7; ++I) {
    T.Left[I] = NoteTexLeft[I].get();
    T.Mid[I] = NoteTexMid[I].get();
    T.Right[I] = NoteTexRight[I].get();
    T.GlowLeft[I] = NoteBGTexLeft[I].get();
    T.GlowMid[I] = NoteBGTexMid[I].get();
    T.GlowRight[I] = NoteBGTexRight[I].get();
  }
  T.Star = NoteStarTex.get();
  return T;
}

const TSentence* CurrentLine(const TLaneState& AState, int APlayerNum) {
  const TSongPart* SingerPart = AState.Song ? AState.Song->SingerPart(APlayerNum, AState.Singers) : nullptr;
  if (!SingerPart) return nullptr;
  const TSongPart& Part = *SingerPart;
  if (Part.Akt < 0 || Part.Akt >= Part.GetSentencesCount()) return nullptr;
  return &Part.Sentences[static_cast<std::size_t>(Part.Akt)];
}

TLaneDrawing BuildSentenceBG(const TNotesFrame& AFrame, const TLaneState& AState, const TLaneTextures& ATex,
                             int APlayerNum) {
  TLaneDrawing Out;
  const TSentence* Line = CurrentLine(AState, APlayerNum);
  if (!Line) return Out;
  // No glow for a player whose total score is negative.
  if (AState.Players && APlayerNum >= 0 && APlayerNum < AState.Players->Count() &&
      AState.Players->Player[static_cast<std::size_t>(APlayerNum)]->Score->ScoreTotalI() < 0)
    return Out;
  // The pulse swings between 0 and 1 with the music time: sin at -1 gives 0, at 1 gives 1.
  const float Pulse = std::sqrt((std::sin(3 * AState.MusicTime) + 1) / 2);
  const float Factor = AState.LineAlpha * Pulse;
  const TLineScale Scale = LineScale(AFrame, *Line);
  std::vector<TTempNote> Notes;
  for (const TNote& Note : Line->Notes) {
    if (Note.FreeStyle()) continue;
    // Glow quads use twice the height that notes use.
    Notes.push_back(GlowQuad(Placed(Note, AFrame, Scale, AState, 4 * AFrame.NotesH), AFrame, Scale));
  }
  // Glow and sung textures are indexed by player number plus one, so player 0 uses slot 1.
  const int Player = AFrame.PlayerNum + 1;
  AppendPieces(
      Out.Quads, Notes,
      [&](std::size_t, TPiece P) { return PieceTex(ATex.GlowLeft, ATex.GlowMid, ATex.GlowRight, Player, P); },
      [&](std::size_t I) { return Factor * Notes[I].A; },
      [](std::size_t) {
        return TRGB{1, 1, 1};
      });
  return Out;
}

TLaneDrawing BuildSentence(const TNotesFrame& AFrame, const TLaneState& AState, const TLaneTextures& ATex,
                           bool AEditor) {
  TLaneDrawing Out;
  const TSentence* Line = CurrentLine(AState, AFrame.PlayerNum);
  if (!Line) return Out;
  const TLineScale Scale = LineScale(AFrame, *Line);
  std::vector<TTempNote> Notes;
  std::vector<int> Index;
  for (std::size_t I = 0; I < Line->Notes.size(); ++I) {
    const TNote& Note = Line->Notes[I];
    // Freestyle notes appear only in the editor; Index keeps each quad's position in Line->Notes
    // for its colour and sparkles.
    if (Note.FreeStyle() && !AEditor) continue;
    Notes.push_back(NoteQuad(Placed(Note, AFrame, Scale, AState, 2 * AFrame.NotesH), AFrame, Scale, 1));
    Index.push_back(static_cast<int>(I));
  }
  const auto AlphaOf = [&](std::size_t I) {
    const TTempNote& N = Notes[I];
    // Editor freestyle notes get a fixed alpha: 0.35 for Value 0, otherwise 0.85.
    if (AEditor && N.Freestyle) return N.Value == 0 ? 0.35f : 0.85f;
    return AState.LineAlpha * 0.9f * N.A;
  };
  const auto ColorOf = [&](std::size_t I) {
    const TNote& Note = Line->Notes[static_cast<std::size_t>(Index[I])];
    if (Note.Rap()) return Note.Golden() ? GoldenRapNoteTint : RapNoteTint;
    return AEditor && Notes[I].Freestyle && Notes[I].Value == 2 ? TRGB{1, 1, 0.3f} : TRGB{1, 1, 1};
  };
  AppendPieces(
      Out.Quads, Notes,
      [&](std::size_t I, TPiece P) {
        // The note's colour picks the texture slot; negative colours use slot 0.
        return PieceTex(ATex.Left, ATex.Mid, ATex.Right, Notes[I].Color > 0 ? Notes[I].Color : 0, P);
      },
      AlphaOf, ColorOf);
  AddRects(Out.NoteRects, Notes);
  // Sparkles appear only while the line is visible, for golden notes at a 40 percent chance.
  if (AState.LineAlpha > 0)
    for (std::size_t I = 0; I < Notes.size(); ++I) {
      const TNote& Note = Line->Notes[static_cast<std::size_t>(Index[I])];
      if (!Note.Golden()) continue;
      Out.Sparkles.push_back(Sparkle(Index[I], false, Notes[I], AState.LineAlpha * 0.7f * Notes[I].A, 40));
    }
  return Out;
}

TLaneDrawing BuildSentenceSang(const TNotesFrame& AFrame, const TLaneState& AState, const TLaneTextures& ATex,
                               int APlayerNum) {
  TLaneDrawing Out;
  const TSentence* Line = CurrentLine(AState, APlayerNum);
  const TPlayerSentence* Sung = Line ? SungLine(AState, APlayerNum) : nullptr;
  if (!Sung) return Out;
  const TLineScale Scale = LineScale(AFrame, *Line);
  // The absolute beat width makes a mirrored lane pull by the same amount.
  const float AbsW = std::fabs(Scale.BeatWidth);
  const bool AfterPause = AState.MusicTime > AState.PausedTime;
  std::vector<TTempNote> Notes;
  std::vector<bool> Growing;
  for (const TNote& Note : Sung->Nuta) {
    const TNote N = Placed(Note, AFrame, Scale, AState, 2 * AFrame.NotesH);
    TTempNote Q = NoteQuad(N, AFrame, Scale, 1);
    // SungNotePull shortens a note still being sung; PullBack trims the quad in the note's
    // direction.
    const float Pull = SungNotePull(Note, AbsW, N.Height, AState.ActBeatD, AState.MidBeatD, AfterPause);
    PullBack(Q, Pull, N.Direction);
    Notes.push_back(Q);
    // Growing while pulled, or when the note ends one beat after the truncated ActBeatD: with
    // ActBeatD 11.6, a note from beat 8 of length 4 ends at 12 and still grows.
    Growing.push_back(Pull > 0 || static_cast<long long>(Note.BeatStart) + Note.BeatLength ==
                                      static_cast<long long>(AState.ActBeatD) + 1);
  }
  const int Player = AFrame.PlayerNum + 1;
  AppendPieces(
      Out.Quads, Notes, [&](std::size_t, TPiece P) { return PieceTex(ATex.Left, ATex.Mid, ATex.Right, Player, P); },
      [&](std::size_t I) { return AState.LineAlpha * 0.9f * Notes[I].A; },
      [](std::size_t) {
        return TRGB{1, 1, 1};
      });
  AddRects(Out.NoteRects, Notes);
  const int Dir = AFrame.Direction < 0 ? -1 : 1;
  for (std::size_t I = 0; I < Notes.size(); ++I) {
    const TNote& Note = Sung->Nuta[I];
    if (Note.Golden())
      Out.Sparkles.push_back(Sparkle(static_cast<int>(I), true, Notes[I], AState.LineAlpha * 0.7f * Notes[I].A, 80));
    if (!Note.Perfect || Growing[I]) continue;
    const float End = TimeOfBeat(AState.Song->Header.BPM, AState.Song->Header.GAP,
                                 static_cast<float>(Note.BeatStart + Note.BeatLength));
    const TStarQuad S = PerfectStar(Notes[I], Dir, AFrame.NotesW, AState.ScreenAspectW, AState.MusicTime - End,
                                    AState.LineAlpha, Notes[I].A);
    if (!S.Visible) continue;
    TLaneQuad Q = MakeQuad(ATex.Star, S.X1, S.Y1, S.X2, S.Y2, TRGB{1, 1, 1}, std::min(S.Alpha, 1.0f));
    // The star texture holds 16 frames across its width: frame 3 covers U from 3/16 to 4/16.
    Q.U0 = static_cast<float>(S.Frame) / 16;
    Q.U1 = Q.U0 + 1.0f / 16;
    Out.Quads.push_back(Q);
  }
  return Out;
}

std::vector<TLaneQuad> BackgroundImageQuads(const TTextureEntry& ATex, int AMovieSize, float ARenderW, float ARenderH,
                                            float AScreenAspect) {
  std::vector<TLaneQuad> Out;
  const float TW = ATex.TexW(), TH = ATex.TexH();
  const TRGB White{1, 1, 1};
  if (AMovieSize == 0) {
    // Screen rows and the image rows (fractions of its height) they show, with the alpha at each.
    struct TRow {
      float Y, V, A;
    };
    // Without a movie size, the image fills screen rows 110 to 490 over a width of 800, fading in
    // over the first 20 rows and out over the last 20.
    const TRow Rows[4] = {{110, 0.183f, 0}, {130, 0.217f, 1}, {470, 0.783f, 1}, {490, 0.817f, 0}};
    for (int I = 0; I < 3; ++I) {
      TLaneQuad Q = MakeQuad(&ATex, 0, Rows[I].Y, 800, Rows[I + 1].Y, White, 1);
      Q.U0 = 0, Q.U1 = TW;
      Q.V0 = Rows[I].V * TH, Q.V1 = Rows[I + 1].V * TH;
      // Two corners take the upper row's alpha and two the lower row's, so the outer bands fade
      // while the middle band stays opaque.
      Q.Alpha = {Rows[I].A, Rows[I + 1].A, Rows[I + 1].A, Rows[I].A};
      Out.push_back(Q);
    }
    return Out;
  }
  // A pixel height of zero falls back to the screen aspect, which yields the whole texture.
  const float ImageAspect = ATex.TexHPix > 0 ? static_cast<float>(ATex.TexWPix) / ATex.TexHPix : AScreenAspect;
  TLaneQuad Q = MakeQuad(&ATex, 0, 0, ARenderW, ARenderH, White, 1);
  if (AScreenAspect >= ImageAspect) {
    // A wider screen crops image rows: a 16/9 screen over a 4/3 image gives Band 0.75, so V runs
    // from 0.125 to 0.875 of the texture height.
    const float Band = ImageAspect / AScreenAspect;
    Q.U0 = 0, Q.U1 = TW;
    Q.V0 = (1 - Band) / 2 * TH, Q.V1 = (1 + Band) / 2 * TH;
  } else {
    // A wider image crops columns: a 4/3 screen over a 16/9 image also gives Band 0.75, so U runs
    // from 0.125 to 0.875 of the width.
    const float Band = 1 - (ImageAspect - AScreenAspect) / ImageAspect;
    Q.U0 = (1 - Band) / 2 * TW, Q.U1 = (1 + Band) / 2 * TW;
    Q.V0 = 0, Q.V1 = TH;
  }
  Out.push_back(Q);
  return Out;
}

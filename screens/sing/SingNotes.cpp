#include "screens/sing/SingNotes.h"

#include "app/Log.h"
#include "graphics/draw/DrawObject.h"
#include "screens/sing/NotesGeometry.h"
#include "screens/sing/SingDraw.h"

std::vector<TLaneQuad> LaneLines(const TNotesFrame& AFrame, const TTextureEntry* ATex) {
  std::vector<TLaneQuad> Out;
  for (int I = 0; I < 8; ++I) {
    const float Y = AFrame.Y - static_cast<float>(I - 1) * AFrame.Spacing - 1;
    Out.push_back(MakeQuad(ATex, AFrame.X, Y, AFrame.X + AFrame.Width, Y + 2, TRGB{0.75f, 0.75f, 0.75f}, 0.8f));
  }
  return Out;
}

TMenuSingNotes::TMenuSingNotes(const TThemeCollections& ATheme) : FThemeSingNotes(ATheme) {}

void TMenuSingNotes::Initialize(int ATotalScreens, int ASingers, int ADifficulty) {
  FTotalScreens = ATotalScreens;
  FSingers = ASingers;
  FDifficulty = ADifficulty;
  FVisible.assign(FThemeSingNotes.Collections.size(), false);
  for (int S = 0; S < FTotalScreens; ++S)
    for (const TNotesFrame& F : Frames(S))
      if (F.PlayerNum >= static_cast<int>(FThemeSingNotes.Collections.size()))
        Log.Error("TMenuSingNotes.Initialize: the theme has no collection for player " +
                  std::to_string(F.PlayerNum + 1) + "; its lane is drawn without one");
  FInitialized = true;
}

std::vector<TNotesFrame> TMenuSingNotes::Frames(int AScreen) const {
  std::vector<TNotesFrame> Out;
  const int Screen = LaneScreen(AScreen);
  for (int F = 0; F < GetNotesFrameCount(Screen, FTotalScreens, FSingers); ++F)
    Out.push_back(CreateNotesFrame(F, Screen, FTotalScreens, FSingers, FDifficulty, DrawScreen.ScreenAspectW));
  return Out;
}

bool TMenuSingNotes::CollectionVisible(int APlayerNum) const {
  return APlayerNum >= 0 && APlayerNum < static_cast<int>(FVisible.size()) &&
         FVisible[static_cast<std::size_t>(APlayerNum)];
}

void TMenuSingNotes::View(int AScreen, TSingDraw& ADraw) {
  if (!FInitialized) return;
  const std::vector<TNotesFrame> Lanes = Frames(AScreen);
  FVisible.assign(FVisible.size(), false);
  const TTextureEntry* Line = FindTextureCallback ? FindTextureCallback("SingLine", false) : nullptr;
  std::vector<TLaneQuad> Lines;
  for (const TNotesFrame& F : Lanes) {
    const auto Player = static_cast<std::size_t>(F.PlayerNum);
    if (Player < FVisible.size()) {
      FVisible[Player] = true;
      // The theme's own pictures of the collection, at the lane.
      for (const TThemeStatic& S : FThemeSingNotes.Collections[Player].Static) {
        TDrawObject D;
        D.Name = S.Tex;
        D.X = S.X, D.Y = S.Y, D.W = S.W, D.H = S.H, D.Alpha = S.Alpha;
        D.ColR = S.ColR, D.ColG = S.ColG, D.ColB = S.ColB;
        DrawObject(D, F.X, F.Y);
      }
    }
    const auto L = LaneLines(F, Line);
    Lines.insert(Lines.end(), L.begin(), L.end());
  }
  SendQuads(Lines);
  for (TNotesFrame F : Lanes) {
    ADraw.ManipulateNotesFrame(F);
    ADraw.DrawSentenceBG(F, F.PlayerNum);
    ADraw.DrawSentence(F, false);
    ADraw.DrawSentenceSang(F, F.PlayerNum);
  }
}

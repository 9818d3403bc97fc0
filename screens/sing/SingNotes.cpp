/*
 * Keeps one theme collection per player for the note lanes. Initialize places each player's
 * collection at its lane on every monitor and adds the lane lines once per player. View then shows
 * only the collections whose lanes lie on the monitor being drawn and draws them. It then has
 * SingDraw draw each lane's background, notes and sung notes after the note modifier has moved the
 * lane. View draws nothing until Initialize has run.
 */
#include "screens/sing/SingNotes.h"

#include "app/Log.h"
#include "graphics/draw/DrawObject.h"
#include "screens/sing/DisplayState.h"
#include "screens/sing/NotesGeometry.h"
#include "screens/sing/SingCollections.h"
#include "screens/sing/SingDraw.h"

std::vector<TThemeStatic> LaneLineStatics(const TNotesFrame& AFrame) {
  std::vector<TThemeStatic> Out;
  for (int I = 0; I < 8; ++I) {
    TThemeStatic S;
    S.Name = "SingLine";
    S.Tex = "SingLine";
    S.TexType = "plain";
    S.Color = "graylight";
    S.ColR = S.ColG = S.ColB = 0.75f;
    S.Alpha = 0.8f;
    S.W = AFrame.Width;
    S.H = 2;
    S.Z = -0.5f;
    // I = 1 puts a line at Y = -1 (the lane's Y) and I = 0 one spacing below it. Each further line
    // sits one spacing higher, up to six spacings above. The -1 centres the 2-high line.
    S.Y = -static_cast<float>(I - 1) * AFrame.Spacing - 1;
    Out.push_back(S);
  }
  return Out;
}

TMenuSingNotes::TMenuSingNotes(const TThemeCollections& ATheme) : FThemeSingNotes(ATheme) {
  for (const TThemeCollection& C : FThemeSingNotes.Collections)
    FCollections.push_back(MakeSingCollection(C, "TMenuSingNotes.Create"));
}

TMenuCollection* TMenuSingNotes::PlayerCollection(int APlayerNum) const {
  if (APlayerNum < 0 || APlayerNum >= static_cast<int>(FCollections.size())) return nullptr;
  return FCollections[static_cast<std::size_t>(APlayerNum)].get();
}

const TMenuCollection* TMenuSingNotes::Collection(int APlayerNum) const { return PlayerCollection(APlayerNum); }

void TMenuSingNotes::Initialize(int ATotalScreens, int ASingers, int ADifficulty) {
  FTotalScreens = ATotalScreens;
  FSingers = ASingers;
  FDifficulty = ADifficulty;
  // Back to the theme's own pictures: the lane lines of an earlier song go.
  for (std::size_t I = 0; I < FCollections.size(); ++I) {
    TMenuCollection& C = *FCollections[I];
    // Truncating to the theme's static count drops the lines added by an earlier Initialize, so
    // calling Initialize again does not pile them up.
    C.Static.resize(FThemeSingNotes.Collections[I].Static.size());
    C.FThemeCollection.Visible = false;
  }
  std::vector<bool> Lined(FCollections.size(), false);
  for (int S = 0; S < FTotalScreens; ++S)
    for (const TNotesFrame& F : Frames(S)) {
      TMenuCollection* C = PlayerCollection(F.PlayerNum);
      if (!C) {
        Log.Error("TMenuSingNotes.Initialize: the theme has no collection for player " +
                  std::to_string(F.PlayerNum + 1) + "; its lane is drawn without one");
        continue;
      }
      C->FThemeCollection.Visible = true;
      C->FThemeCollection.X = F.X;
      C->FThemeCollection.XS = 0;
      C->FThemeCollection.Y = F.Y;
      // A player shown on both monitors has the same lane on each: one set of lines.
      if (Lined[static_cast<std::size_t>(F.PlayerNum)]) continue;
      Lined[static_cast<std::size_t>(F.PlayerNum)] = true;
      for (const TThemeStatic& L : LaneLineStatics(F))
        C->Static.push_back(MakeSingStatic(L, "TMenuSingNotes.Initialize"));
    }
  FInitialized = true;
}

std::vector<TNotesFrame> TMenuSingNotes::Frames(int AScreen) const {
  std::vector<TNotesFrame> Out;
  // With fewer than two monitors, the lane functions get -1 instead of AScreen.
  const int Screen = LaneScreen(AScreen);
  for (int F = 0; F < GetNotesFrameCount(Screen, FTotalScreens, FSingers); ++F)
    Out.push_back(CreateNotesFrame(F, Screen, FTotalScreens, FSingers, FDifficulty, DrawScreen.ScreenAspectW));
  return Out;
}

bool TMenuSingNotes::CollectionVisible(int APlayerNum) const {
  const TMenuCollection* C = PlayerCollection(APlayerNum);
  return C && C->FThemeCollection.Visible;
}

void TMenuSingNotes::View(float, float) {
  if (!FInitialized) return;
  const std::vector<TNotesFrame> Lanes = Frames(DisplayScreenCur());
  // Visibility is cleared each frame, so a collection shows only while its player has a lane on
  // this monitor.
  for (auto& C : FCollections) C->FThemeCollection.Visible = false;
  for (const TNotesFrame& F : Lanes)
    if (TMenuCollection* C = PlayerCollection(F.PlayerNum)) C->FThemeCollection.Visible = true;
  for (auto& C : FCollections) C->Draw(0, 0);
  if (!SingDraw) return;
  // F is a copy because ManipulateNotesFrame changes it; the lanes as placed by Frames stay
  // untouched.
  for (TNotesFrame F : Lanes) {
    SingDraw->ManipulateNotesFrame(F);
    SingDraw->DrawSentenceBG(F, F.PlayerNum);
    SingDraw->DrawSentence(F, false);
    SingDraw->DrawSentenceSang(F, F.PlayerNum);
  }
}

#include "screens/sing/SingData.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "app/CommandLine.h"
#include "app/Language.h"
#include "app/Log.h"
#include "app/Options.h"
#include "audio/capture/Record.h"
#include "graphics/draw/DrawObject.h"
#include "graphics/text/Text.h"
#include "screens/sing/AvatarTexture.h"
#include "screens/sing/NotesGeometry.h"
#include "screens/sing/SingHud.h"
#include "sing/Players.h"
#include "sing/SingBeat.h"

namespace {

TDrawObject FromStatic(const TThemeStatic& S) {
  TDrawObject D;
  D.Name = S.Tex;
  D.X = S.X, D.Y = S.Y, D.W = S.W, D.H = S.H, D.Z = S.Z;
  D.Alpha = S.Alpha;
  D.ColR = S.ColR, D.ColG = S.ColG, D.ColB = S.ColB;
  D.TexX1 = S.TexX1, D.TexY1 = S.TexY1, D.TexX2 = S.TexX2, D.TexY2 = S.TexY2;
  D.Align = S.Align;
  return D;
}

TSingDataText FromText(const TThemeText& T) {
  TSingDataText Out;
  Out.Text = T.Text;
  Out.X = T.X, Out.Y = T.Y, Out.Size = T.Size;
  Out.Font = T.Font;
  Out.Align = T.Align;
  Out.Color = TRGBA{T.ColR, T.ColG, T.ColB, T.A};
  Out.Visible = T.Visible;
  return Out;
}

// Logs a collection that has fewer pictures or texts than the box reads; the missing ones are
// not drawn.
void CheckCount(std::size_t AHas, const char* AWhat, std::size_t AIndex) {
  if (AHas < 2)
    Log.Error("TMenuSingData.Create: collection " + std::to_string(AIndex + 1) + " has fewer than two " + AWhat +
              "; the missing ones are not drawn");
}

TSingDataBox FromCollection(const TThemeCollection& C, std::size_t AIndex) {
  TSingDataBox B;
  B.X = C.X, B.Y = C.Y;
  CheckCount(C.Static.size(), "statics", AIndex);
  CheckCount(C.Text.size(), "texts", AIndex);
  if (C.Static.size() > 0) B.ScoreBg = FromStatic(C.Static[0]);
  if (C.Static.size() > 1) B.Avatar = FromStatic(C.Static[1]);
  if (C.Text.size() > 0) B.Score = FromText(C.Text[0]);
  if (C.Text.size() > 1) B.Label = FromText(C.Text[1]);
  return B;
}

void PrintText(const TSingDataText& T, float AX, float AY) {
  if (!T.Visible || !Text || T.Text.empty()) return;
  Text->SetFont(T.Font);
  Text->SetSize(T.Size);
  Text->SetItalic(false);
  Text->SetScaleWidth(1);
  Text->SetAlign(T.Align);
  Text->SetColor(T.Color);
  Text->SetPosition(AX + T.X, AY + T.Y);
  Text->Print(T.Text);
  Text->SetAlign(0);
}

}  // namespace

TMenuSingData::TMenuSingData(const TThemeCollections& ATheme) {
  for (std::size_t I = 0; I < ATheme.Collections.size(); ++I)
    FCollections.push_back(FromCollection(ATheme.Collections[I], I));
  FDefaults = FCollections;
  Translate = [](const std::string& AKey) { return Language ? Language->Translate(AKey) : AKey; };
}

TMenuLineBonus* TMenuSingData::LineBonus(int APlayerNum) {
  if (APlayerNum < 0 || APlayerNum >= static_cast<int>(FLineBonus.size())) return nullptr;
  return FLineBonus[static_cast<std::size_t>(APlayerNum)].get();
}

void TMenuSingData::Initialize(int ATotalScreens, int ASingers, int ADifficulty) {
  FTotalScreens = ATotalScreens;
  FSingers = ASingers;
  FDifficulty = ADifficulty;
  FLineBonus.clear();
  for (int I = 0; I < FSingers; ++I) FLineBonus.push_back(std::make_unique<TMenuLineBonus>());
  PlaceLineBonus();
  if (FSingers > static_cast<int>(FCollections.size()))
    Log.Error("TMenuSingData.Initialize: the theme has " + std::to_string(FCollections.size()) + " collections for " +
              std::to_string(FSingers) + " singers; the others get no data box");
  for (int S = 0; S < FTotalScreens; ++S)
    for (int F = 0; F < GetNotesFrameCount(LaneScreen(S), FTotalScreens, FSingers); ++F)
      LoadAvatar(CreateNotesFrame(F, LaneScreen(S), FTotalScreens, FSingers, FDifficulty, 1).PlayerNum);
}

void TMenuSingData::PlaceLineBonus() {
  for (int S = 0; S < FTotalScreens; ++S)
    for (int F = 0; F < GetNotesFrameCount(LaneScreen(S), FTotalScreens, FSingers); ++F) {
      const TNotesFrame Frame =
          CreateNotesFrame(F, LaneScreen(S), FTotalScreens, FSingers, FDifficulty, DrawScreen.ScreenAspectW);
      TMenuLineBonus* Popup = LineBonus(Frame.PlayerNum);
      if (!Popup) continue;
      const TPopupPlace P = PopupPlace(Frame);
      Popup->StartX = P.StartX, Popup->StartY = P.StartY;
      Popup->TargetX = P.TargetX, Popup->TargetY = P.TargetY;
    }
}

void TMenuSingData::LoadAvatar(int APlayerNum) {
  if (APlayerNum < 0 || APlayerNum >= static_cast<int>(FCollections.size())) return;
  TSingDataBox& Box = FCollections[static_cast<std::size_t>(APlayerNum)];
  const TSingDataBox& Default = FDefaults[static_cast<std::size_t>(APlayerNum)];
  const TTextureEntry* Avatar = nullptr;
  if (Options && Profile && APlayerNum < static_cast<int>(Options->Settings.ProfileNum.size())) {
    const int Num = Options->Settings.ProfileNum[static_cast<std::size_t>(APlayerNum)];
    if (Num >= 0 && Num < Profile->GetProfilesCount()) {
      Profile->LoadAvatar(Num);
      Avatar = AvatarEntry(Profile->Profile[static_cast<std::size_t>(Num)].AvatarTexture.get());
    }
  }
  Box.Avatar = Default.Avatar;
  Box.AvatarVisible = true;
  Box.AvatarTex = Avatar;
  Box.Label.Visible = Avatar == nullptr;
  if (Avatar) {
    const TRect4 R = AvatarRect({Default.Avatar.X, Default.Avatar.Y, Default.Avatar.W, Default.Avatar.H});
    Box.Avatar.X = R.X, Box.Avatar.Y = R.Y, Box.Avatar.W = R.W, Box.Avatar.H = R.H;
    Box.Avatar.ColR = Box.Avatar.ColG = Box.Avatar.ColB = 1;
    Box.Avatar.TexX1 = 0, Box.Avatar.TexY1 = 0;
    Box.Avatar.TexX2 = Avatar->TexW(), Box.Avatar.TexY2 = Avatar->TexH();
  }
}

void TMenuSingData::Model(float ATimeSkip, int AScreen) {
  if (AScreen != 0 || FSingers <= 0 || FLineBonus.empty() || !FLineBonus.front()->Visible) return;
  for (auto& Popup : FLineBonus) Popup->Model(ATimeSkip);
}

void TMenuSingData::Arrange(int AScreen) {
  for (TSingDataBox& Box : FCollections) Box.Visible = false;
  const bool Dynamic = FDifficulty == dDynamic;
  const int Screen = LaneScreen(AScreen);
  for (int F = 0; F < GetNotesFrameCount(Screen, FTotalScreens, FSingers); ++F) {
    const TNotesFrame Frame =
        CreateNotesFrame(F, Screen, FTotalScreens, FSingers, FDifficulty, DrawScreen.ScreenAspectW);
    if (Frame.PlayerNum >= static_cast<int>(FCollections.size())) continue;
    TSingDataBox& Box = FCollections[static_cast<std::size_t>(Frame.PlayerNum)];
    const TSingDataBox& Theme = FDefaults[static_cast<std::size_t>(Frame.PlayerNum)];
    const TPoint2 P = DataBoxPosition(Frame, F);
    Box.Visible = true;
    Box.X = P.X, Box.Y = P.Y;
    const TDataBoxLayout L = DataBoxLayout(Frame.DataPositionType, Dynamic, Theme.Avatar.W, Theme.Avatar.H,
                                           Theme.ScoreBg.W, Theme.ScoreBg.H);
    Box.ScoreBg.X = L.ScoreBgX, Box.ScoreBg.W = L.ScoreBgW, Box.ScoreBg.H = L.ScoreBgH;
    if (!Box.AvatarTex) Box.Avatar.X = L.AvatarX, Box.Avatar.Y = L.AvatarY;
    Box.Score.X = L.ScoreTextX, Box.Score.Y = L.ScoreTextY, Box.Score.Size = L.ScoreTextSize + L.TextSizeChange;
    Box.Label.X = L.LabelX, Box.Label.Y = L.LabelY, Box.Label.Size = Theme.Label.Size + L.TextSizeChange;
  }
}

void TMenuSingData::SetScoreAllPlayers() {
  if (!Players) return;
  const int N = std::min({FSingers, Players->Count(), static_cast<int>(FCollections.size())});
  for (int I = 0; I < N; ++I)
    FCollections[static_cast<std::size_t>(I)].Score.Text =
        ScoreText(Players->Player[static_cast<std::size_t>(I)]->Score->ScoreTotalI(), FDifficulty == dDynamic);
}

void TMenuSingData::View(int AScreen) {
  Arrange(AScreen);
  SetScoreAllPlayers();
  for (TSingDataBox& Box : FCollections) {
    if (!Box.Visible) continue;
    DrawObject(Box.ScoreBg, Box.X, Box.Y);
    if (Box.AvatarTex) {
      TLaneQuad Q =
          MakeQuad(Box.AvatarTex, Box.X + Box.Avatar.X, Box.Y + Box.Avatar.Y, Box.X + Box.Avatar.X + Box.Avatar.W,
                   Box.Y + Box.Avatar.Y + Box.Avatar.H, TRGB{1, 1, 1}, 1);
      Q.U1 = Box.Avatar.TexX2, Q.V1 = Box.Avatar.TexY2;
      SendQuads({Q});
    } else if (Box.AvatarVisible) {
      DrawObject(Box.Avatar, Box.X, Box.Y);
    }
    PrintText(Box.Score, Box.X, Box.Y);
    PrintText(Box.Label, Box.X, Box.Y);
  }
  if (Options && Options->Settings.Oscilloscope == 1) DrawAllOscilloscopes();
  const int Screen = LaneScreen(AScreen);
  for (int F = 0; F < GetNotesFrameCount(Screen, FTotalScreens, FSingers); ++F)
    if (TMenuLineBonus* Popup =
            LineBonus(CreateNotesFrame(F, Screen, FTotalScreens, FSingers, FDifficulty, 1).PlayerNum))
      Popup->View();
}

void TMenuSingData::DrawAllOscilloscopes() {
  if (!Record) return;
  const bool White = CommandLine && !CommandLine->Params().empty() &&
                     (CommandLine->Params().front() == "-black" || CommandLine->Params().front() == "-fsblack");
  const int Boost = MicBoostFactor(Options ? Options->Settings.MicBoost : 0);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  for (std::size_t I = 0; I < FCollections.size() && I < Record->Buffer.size(); ++I) {
    const TSingDataBox& Box = FCollections[I];
    if (!Box.Visible || !Record->Buffer[I]) continue;
    const auto Points = OscilloscopePoints(Record->Buffer[I]->BufferArray, Box.X + Box.ScoreBg.X - 65,
                                           Box.Y + Box.ScoreBg.Y + 30, Boost);
    const float Grey = White ? 1.0f : 0.5f;
    glColor4f(Grey, Grey, Grey, 1);
    glBegin(GL_LINE_STRIP);
    for (const TPoint2& P : Points) glVertex2f(P.X, P.Y);
    glEnd();
  }
  glEnable(GL_TEXTURE_2D);
}

void TMenuSingData::StartLineBonus(int ASentenceNum) {
  if (!CurrentSong || !CurrentSong->Part || !Players) return;
  const TSongPart& Part = *CurrentSong->Part;
  if (ASentenceNum < 0 || ASentenceNum >= Part.GetSentencesCount()) return;
  if (!(Part.Sentences[static_cast<std::size_t>(ASentenceNum)].ExtData.Value > 0)) return;
  for (int I = 0; I < FSingers && I < Players->Count(); ++I) {
    const TPlayer& P = *Players->Player[static_cast<std::size_t>(I)];
    TMenuLineBonus* Popup = LineBonus(I);
    if (!Popup || ASentenceNum >= static_cast<int>(P.Sentence.size())) continue;
    const int Stage = P.Sentence[static_cast<std::size_t>(ASentenceNum)].LineBonusStage;
    if (const std::string Key = LineBonusKey(Stage); !Key.empty()) Popup->Text = Translate(Key);
    Popup->Color = LineBonusColor(Stage);
    Popup->PosX = Popup->StartX;
    Popup->PosY = Popup->StartY;
    Popup->Visible = true;
  }
  Players->StartLineRating(ASentenceNum, FSingers);
}

/*
 * Runs the per-singer data boxes of the sing screen, with score text, label, background and
 * avatar, and also the line-bonus popups and the microphone oscilloscopes. The constructor builds
 * one widget collection per theme collection and saves each avatar static's default drawing
 * values. Initialize must run next: it sets the screen, singer and difficulty counts, creates one
 * popup per singer, places the popups and loads the avatars. Every frame, View lays the boxes out
 * from the notes frames of the current screen, writes the scores and draws the result.
 * StartLineBonus is triggered by the end of a sung line and shows each matching singer's rating.
 */
#include "screens/sing/SingData.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "app/CommandLine.h"
#include "app/Language.h"
#include "app/Log.h"
#include "app/Options.h"
#include "audio/capture/Record.h"
#include "graphics/device/GLStateGuard.h"
#include "graphics/draw/DrawObject.h"
#include "screens/sing/AvatarTexture.h"
#include "screens/sing/DisplayState.h"
#include "screens/sing/LaneQuads.h"
#include "screens/sing/NotesGeometry.h"
#include "screens/sing/SingCollections.h"
#include "screens/sing/SingHud.h"
#include "sing/Players.h"
#include "sing/SingBeat.h"

namespace {

// Logs a collection that has fewer pictures or texts than the box reads; the missing ones are
// not drawn.
void CheckCount(std::size_t AHas, const char* AWhat, std::size_t AIndex) {
  // The box reads indexes 0 and 1 of both lists, so any count below two is reported.
  if (AHas < 2)
    Log.Error("TMenuSingData.Create: collection " + std::to_string(AIndex + 1) + " has fewer than two " + AWhat +
              "; the missing ones are not drawn");
}

// Returns null past the end, so code reading a short collection skips the missing widget instead
// of indexing out of range.
template <typename T>
T* At(const std::vector<std::unique_ptr<T>>& AList, std::size_t AIndex) {
  return AIndex < AList.size() ? AList[AIndex].get() : nullptr;
}

// A record-mode text keeps its place and size in its select and deselect values.
void PlaceText(TMenuText& AText, float AX, float AY, float ASize) {
  TThemeText& T = AText.FThemeText;
  T.X = T.SelectX = T.DeselectX = AX;
  T.Y = T.SelectY = T.DeselectY = AY;
  T.Size = T.SelectSize = T.DeselectSize = ASize;
}

}  // namespace

// The avatar static's default draw object and its theme visibility are stored per box here, so
// that LoadAvatar can restore them after a profile picture has changed them.
TMenuSingData::TMenuSingData(const TThemeCollections& ATheme) : FThemeSingData(ATheme) {
  for (std::size_t I = 0; I < ATheme.Collections.size(); ++I) {
    const TThemeCollection& C = ATheme.Collections[I];
    CheckCount(C.Static.size(), "statics", I);
    CheckCount(C.Text.size(), "texts", I);
    FCollections.push_back(MakeSingCollection(C, "TMenuSingData.Create"));
    const TMenuStatic* Avatar = At(FCollections.back()->Static, 1);
    FTextureAvatarStatic.push_back(Avatar ? Avatar->FDrawObject : TDrawObject{});
    FAvatarShown.push_back(Avatar && Avatar->FThemeStatic.Visible);
  }
  FAvatarTex.assign(FCollections.size(), nullptr);
  // Without a Language object the key itself is shown as the popup text.
  Translate = [](const std::string& AKey) { return Language ? Language->Translate(AKey) : AKey; };
}

const TMenuCollection* TMenuSingData::Collection(int APlayerNum) const {
  // A negative player number gives null, and so does one beyond the built collections.
  return APlayerNum < 0 ? nullptr : At(FCollections, static_cast<std::size_t>(APlayerNum));
}

const TTextureEntry* TMenuSingData::AvatarTexture(int APlayerNum) const {
  if (APlayerNum < 0 || APlayerNum >= static_cast<int>(FAvatarTex.size())) return nullptr;
  return FAvatarTex[static_cast<std::size_t>(APlayerNum)];
}

TMenuLineBonus* TMenuSingData::LineBonus(int APlayerNum) {
  if (APlayerNum < 0 || APlayerNum >= static_cast<int>(FLineBonus.size())) return nullptr;
  return FLineBonus[static_cast<std::size_t>(APlayerNum)].get();
}

// Popups are rebuilt from scratch, one per singer, before PlaceLineBonus, which looks them up by
// player number. The avatar loop passes an aspect width of 1 because only the frame's PlayerNum is
// read there. A player who has frames on several screens is loaded once per frame.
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

// Uses the real aspect width, unlike the avatar loop, because the popup's start and target points
// come from the frame geometry. A frame whose player has no popup is skipped.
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

// The picture comes from the profile whose number Options holds for this player, and only when
// that number is a valid profile index. Every call first restores the saved default draw object,
// so switching from a picture back to none brings back the skin's avatar.
void TMenuSingData::LoadAvatar(int APlayerNum) {
  if (APlayerNum < 0 || APlayerNum >= static_cast<int>(FCollections.size())) return;
  const auto Index = static_cast<std::size_t>(APlayerNum);
  TMenuCollection& Box = *FCollections[Index];
  const TTextureEntry* Picture = nullptr;
  if (Options && Profile && APlayerNum < static_cast<int>(Options->Settings.ProfileNum.size())) {
    const int Num = Options->Settings.ProfileNum[Index];
    if (Num >= 0 && Num < Profile->GetProfilesCount()) {
      Profile->LoadAvatar(Num);
      Picture = AvatarEntry(Profile->Profile[static_cast<std::size_t>(Num)].AvatarTexture.get());
    }
  }
  FAvatarTex[Index] = Picture;
  // Label text 1 is shown only while no profile picture is present.
  if (TMenuText* Label = At(Box.Text, 1)) Label->SetVisibleOld(Picture == nullptr);
  TMenuStatic* Avatar = At(Box.Static, 1);
  if (!Avatar) return;
  const TDrawObject& Default = FTextureAvatarStatic[Index];
  Avatar->FDrawObject = Default;
  // The profile's picture is no texture of the skin: the box draws it itself at the static's
  // place (DrawAvatar), and the static stays hidden then.
  Avatar->FThemeStatic.Visible = Picture == nullptr && FAvatarShown[Index];
  if (!Picture) return;
  // With a picture, the rect comes from AvatarRect applied to the default place, and the texture
  // coordinates span the entry's TexW by TexH.
  const TRect4 R = AvatarRect({Default.X, Default.Y, Default.W, Default.H});
  TDrawObject& D = Avatar->FDrawObject;
  D.X = R.X, D.Y = R.Y, D.W = R.W, D.H = R.H;
  SetDrawColour(D, 1, 1, 1);
  D.TexX1 = 0, D.TexY1 = 0;
  D.TexX2 = Picture->TexW(), D.TexY2 = Picture->TexH();
}

// Popups advance only while drawing screen 0, and only while the first popup is visible; when both
// hold, every popup is advanced.
bool TMenuSingData::Model(float ATimeSkip) {
  if (DisplayScreenCur() != 0 || FSingers <= 0 || FLineBonus.empty() || !FLineBonus.front()->Visible) return true;
  for (auto& Popup : FLineBonus) Popup->Model(ATimeSkip);
  return true;
}

// Hides every box first, and then shows only the boxes whose player has a notes frame on this
// screen. A box therefore disappears on screens where its singer has no lane.
void TMenuSingData::Arrange(int AScreen) {
  for (auto& Box : FCollections) Box->FThemeCollection.Visible = false;
  const bool Dynamic = FDifficulty == dDynamic;
  const int Screen = LaneScreen(AScreen);
  for (int F = 0; F < GetNotesFrameCount(Screen, FTotalScreens, FSingers); ++F) {
    const TNotesFrame Frame =
        CreateNotesFrame(F, Screen, FTotalScreens, FSingers, FDifficulty, DrawScreen.ScreenAspectW);
    if (Frame.PlayerNum >= static_cast<int>(FCollections.size())) continue;
    const auto Index = static_cast<std::size_t>(Frame.PlayerNum);
    TMenuCollection& Box = *FCollections[Index];
    const TThemeCollection& Theme = FThemeSingData.Collections[Index];
    // The box origin comes from the frame, and the static and text offsets below are relative to
    // that origin.
    const TPoint2 P = DataBoxPosition(Frame, F);
    Box.FThemeCollection.Visible = true;
    Box.FThemeCollection.X = P.X, Box.FThemeCollection.XS = 0, Box.FThemeCollection.Y = P.Y;
    const TThemeStatic NoStatic;
    const TThemeStatic& ThemeBg = Theme.Static.size() > 0 ? Theme.Static[0] : NoStatic;
    const TThemeStatic& ThemeAvatar = Theme.Static.size() > 1 ? Theme.Static[1] : NoStatic;
    const TDataBoxLayout L =
        DataBoxLayout(Frame.DataPositionType, Dynamic, ThemeAvatar.W, ThemeAvatar.H, ThemeBg.W, ThemeBg.H);
    if (TMenuStatic* Bg = At(Box.Static, 0)) {
      Bg->FDrawObject.X = L.ScoreBgX, Bg->FDrawObject.W = L.ScoreBgW, Bg->FDrawObject.H = L.ScoreBgH;
    }
    // A profile picture keeps the rect LoadAvatar gave it, so only the skin's avatar is moved by
    // the layout.
    if (TMenuStatic* Avatar = At(Box.Static, 1); Avatar && !FAvatarTex[Index]) {
      Avatar->FDrawObject.X = L.AvatarX, Avatar->FDrawObject.Y = L.AvatarY;
    }
    if (TMenuText* Score = At(Box.Text, 0))
      PlaceText(*Score, L.ScoreTextX, L.ScoreTextY, L.ScoreTextSize + L.TextSizeChange);
    if (TMenuText* Label = At(Box.Text, 1))
      PlaceText(*Label, L.LabelX, L.LabelY, Theme.Text[1].Size + L.TextSizeChange);
  }
}

// Writes scores only up to the smallest of the singer count, the player count and the collection
// count, so that no index can run past any of the three lists.
void TMenuSingData::SetScoreAllPlayers() {
  if (!Players) return;
  const int N = std::min({FSingers, Players->Count(), static_cast<int>(FCollections.size())});
  for (int I = 0; I < N; ++I)
    if (TMenuText* Score = At(FCollections[static_cast<std::size_t>(I)]->Text, 0))
      Score->SetTextOld(
          ScoreText(Players->Player[static_cast<std::size_t>(I)]->Score->ScoreTotalI(), FDifficulty == dDynamic));
}

// Draws the profile picture itself at the box origin plus the static's offset. U1 and V1 take the
// TexX2 and TexY2 values that LoadAvatar set from the texture entry's size. Nothing is drawn for a
// hidden box or a box with no picture.
void TMenuSingData::DrawAvatar(std::size_t AIndex) {
  const TTextureEntry* Picture = FAvatarTex[AIndex];
  const TMenuCollection& Box = *FCollections[AIndex];
  const TMenuStatic* Avatar = At(Box.Static, 1);
  if (!Picture || !Avatar || !Box.FThemeCollection.Visible) return;
  const TDrawObject& D = Avatar->FDrawObject;
  const float X = Box.FThemeCollection.X + D.X, Y = Box.FThemeCollection.Y + D.Y;
  TLaneQuad Q = MakeQuad(Picture, X, Y, X + D.W, Y + D.H, TRGB{1, 1, 1}, 1);
  Q.U1 = D.TexX2, Q.V1 = D.TexY2;
  SendQuads({Q});
}

// Order matters: Arrange must place the boxes before they are drawn, the oscilloscopes go over the
// boxes, and the popups come last so they sit on top.
void TMenuSingData::View(float, float) {
  const int Screen = DisplayScreenCur();
  Arrange(Screen);
  SetScoreAllPlayers();
  for (std::size_t I = 0; I < FCollections.size(); ++I) {
    FCollections[I]->Draw(0, 0);
    DrawAvatar(I);
  }
  if (Options && Options->Settings.Oscilloscope == 1) DrawAllOscilloscopes();
  const int Lane = LaneScreen(Screen);
  for (int F = 0; F < GetNotesFrameCount(Lane, FTotalScreens, FSingers); ++F)
    if (TMenuLineBonus* Popup = LineBonus(CreateNotesFrame(F, Lane, FTotalScreens, FSingers, FDifficulty, 1).PlayerNum))
      Popup->View();
}

void TMenuSingData::DrawAllOscilloscopes() {
  if (!Record) return;
  // The trace is white, at 1.0, when the first command-line parameter is -black or -fsblack;
  // otherwise it is mid-grey at 0.5.
  const bool White = CommandLine && !CommandLine->Params().empty() &&
                     (CommandLine->Params().front() == "-black" || CommandLine->Params().front() == "-fsblack");
  const int Boost = MicBoostFactor(Options ? Options->Settings.MicBoost : 0);
  // The guard is held for the whole loop while untextured line strips are drawn.
  const TGLCapabilities Lines({GL_TEXTURE_2D, GL_BLEND}, false);
  for (std::size_t I = 0; I < FCollections.size() && I < Record->Buffer.size(); ++I) {
    const TMenuCollection& Box = *FCollections[I];
    if (!Box.FThemeCollection.Visible || !Record->Buffer[I]) continue;
    const TMenuStatic* Bg = At(Box.Static, 0);
    const float BgX = Bg ? Bg->FDrawObject.X : 0, BgY = Bg ? Bg->FDrawObject.Y : 0;
    // The trace is anchored left of and below the box background. For example, a box at X 100 with
    // its background at X 20 starts the trace at X 55.
    const auto Points = OscilloscopePoints(Record->Buffer[I]->BufferArray, Box.FThemeCollection.X + BgX - 65,
                                           Box.FThemeCollection.Y + BgY + 30, Boost);
    const float Grey = White ? 1.0f : 0.5f;
    glColor4f(Grey, Grey, Grey, 1);
    glBegin(GL_LINE_STRIP);
    for (const TPoint2& P : Points) glVertex2f(P.X, P.Y);
    glEnd();
  }
}

// Nothing is shown for a line whose ExtData.Value is not positive, or for an index outside the
// part's lines.
void TMenuSingData::StartLineBonus(int ASentenceNum, int APartNum) {
  const TSongPart* Part = CurrentSong ? CurrentSong->GetPart(APartNum) : nullptr;
  if (!Part || !Players) return;
  if (ASentenceNum < 0 || ASentenceNum >= Part->GetSentencesCount()) return;
  if (!(Part->Sentences[static_cast<std::size_t>(ASentenceNum)].ExtData.Value > 0)) return;
  for (int I = 0; I < FSingers && I < Players->Count(); ++I) {
    if (SingerPartNum(I) != APartNum) continue;  // a duet rates each singer on their own part
    const TPlayer& P = *Players->Player[static_cast<std::size_t>(I)];
    TMenuLineBonus* Popup = LineBonus(I);
    if (!Popup || ASentenceNum >= static_cast<int>(P.Sentence.size())) continue;
    const int Stage = P.Sentence[static_cast<std::size_t>(ASentenceNum)].LineBonusStage;
    // An empty key leaves the popup's previous text in place; the colour and start position are
    // still reset, so the popup replays from its start point.
    if (const std::string Key = LineBonusKey(Stage); !Key.empty()) Popup->Text = Translate(Key);
    Popup->Color = LineBonusColor(Stage);
    Popup->PosX = Popup->StartX;
    Popup->PosY = Popup->StartY;
    Popup->Visible = true;
  }
  // After the popups are set, the players' rating for this line is started with the song, the
  // players, the singer count and the difficulty.
  TSingInputs Rated;
  Rated.Song = CurrentSong;
  Rated.Players = Players.get();
  Rated.Singers = FSingers;
  Rated.Difficulty = FDifficulty;
  Players->StartLineRating(Rated, ASentenceNum, APartNum);
}

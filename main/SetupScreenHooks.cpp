// The set-up and score screens' hooks: sounds, the not-available notice, the screens of the
// chain, and what the score screen reads from the round just sung.
#include <algorithm>

#include "app/Log.h"
#include "app/Options.h"
#include "graphics/colors/ColorConvert.h"
#include "graphics/colors/Colors.h"
#include "graphics/effects/Effects.h"
#include "main/Main.h"
#include "screens/score/ScreenScore.h"
#include "screens/score/ScreenTop5.h"
#include "screens/sing/ScreenSing.h"
#include "app/profiles/Profile.h"
#include "screens/sing/AvatarTexture.h"
#include "screens/sing/NotesGeometry.h"
#include "sing/GameMode.h"
#include "sing/Players.h"
#include "sing/Scoring.h"
#include "sing/SingBeat.h"
#include "sing/profiles/Scores.h"
#include "songs/library/CatSongs.h"
#include "audio/Music.h"
#include "main/ScreenHooks.h"
#include "screens/popup/ScreenPopup.h"
#include "screens/setup/Helper.h"
#include "screens/setup/SetupScreen.h"
#include "screens/songs/ScreenCustomSongs.h"
#include "songs/library/Songs.h"
#include "ui/display/Screens.h"

namespace {
// The sing screen has loaded the singers' avatars already; a top-five list may name a profile
// several times: each picture is read once.
std::shared_ptr<const TTextureEntry> ProfileAvatar(int AProfile) {
  return Profile ? AvatarPicture(Profile->Avatar(AProfile)) : nullptr;
}
}  // namespace

void InstallSetupHooks() {
  if (!Helper) Helper = std::make_unique<THelper>();
  TSetupHooks& H = SetupHooks();
  H.PlayStart = [] {
    if (Music) Music->PlayStart();
  };
  H.PlayBack = [] {
    if (Music) Music->PlayBack();
  };
  // The desktop has no alert sound of its own to play; the log records the refusal.
  H.Beep = [] { Log.Info("TScreenName: the player names are not all different"); };
  H.ShowOptionNotAvailable = [] {
    if (auto* P = Screens ? dynamic_cast<TScreenPopup*>(Screens->ByType(TScreenId::Popup)) : nullptr)
      P->ShowOptionNotAvailable();
  };
  H.ScreenByType = [](TScreenId AId) { return Screens ? Screens->ByType(AId) : nullptr; };
  H.SongCount = [] { return Songs ? Songs->GetCount() : 0; };
  H.ResetSongSelection = [] {
    if (auto* S = Screens ? dynamic_cast<TScreenCustomSongs*>(Screens->ByType(TScreenId::Song)) : nullptr) S->Reset();
  };
}

void InstallScoreHooks(TMain& AMain) {
  TScoreHooks& H = ScoreHooks();
  H.Input = [] {
    TScoresInput In;
    In.TotalScreens = Options && Options->Settings.Screens == 1 ? 2 : 1;
    In.Singers = GameMode ? std::clamp(GameMode->Singers(), 0, 6) : 0;
    // The lanes' split: -1 names the single-monitor layout.
    for (int S = 0; S < In.TotalScreens; ++S)
      In.PlayersCount.push_back(GetNotesFrameCount(In.TotalScreens == 1 ? -1 : S, In.TotalScreens, In.Singers));
    const int Difficulty = GameMode ? static_cast<int>(GameMode->Difficulty) : 0;
    In.Dynamic = Difficulty == gmDifficultyDynamic;
    // The full bar at the same difficulty the results are recorded with.
    In.MaxScore = TScoring::GetMaxScore(TScoringParams{Difficulty, 0, 0});
    for (int I = 0; I < In.Singers; ++I) {
      TCardScores C;
      C.Name = GameMode->GetPlayerNowPlayingName(I);
      if (Players && I < Players->Count() && Players->Player[static_cast<std::size_t>(I)]->Score) {
        const TPlayerScore& P = *Players->Player[static_cast<std::size_t>(I)]->Score;
        C.ScoreI = P.ScoreI();
        C.ScoreLineI = P.ScoreLineI();
        C.ScoreGoldenI = P.ScoreGoldenI();
        C.ScoreTotalI = P.ScoreTotalI();
      }
      In.Scores.push_back(C);
      In.Avatars.push_back(ProfileAvatar(GameMode->GetPlayerNowPlayingID(I)));
    }
    if (Colors) In.Hue = [](const std::string& AName) { return RGBToHSL(Colors->GetColor(AName)).H; };
    return In;
  };
  H.SeatProfiles = [] {
    std::vector<int> Seats;
    for (int I = 0; GameMode && I < GameMode->Singers(); ++I) Seats.push_back(GameMode->GetPlayerNowPlayingID(I));
    return Seats;
  };
  H.Song = [] {
    return CurrentSong
               ? TSongIdentity{CurrentSong->Header.Artist, CurrentSong->Header.Title, CurrentSong->Header.Creator}
               : TSongIdentity{};
  };
  H.Difficulty = [] { return GameMode ? static_cast<int>(GameMode->Difficulty) : 0; };
  H.Store = [] { return Scores.get(); };
  H.ScreenByType = [](TScreenId AId) { return Screens ? Screens->ByType(AId) : nullptr; };
  H.StartPreview = [&AMain] {
    AMain.FPSLimit = 60;
    if (!Music) return;
    // The music still holds the song just sung: its preview part plays behind the scores.
    const TSong* Selected = CatSongs ? CatSongs->Entry(CatSongs->Selected) : nullptr;
    const double Start =
        Selected && Selected->Header.PreviewStart >= 0 ? Selected->Header.PreviewStart : Music->GetMusicLength() / 4;
    Music->MoveTo(Start);
    Music->SetMusicVolume(Options ? Options->Settings.PreviewVolume / 10.0 : 0.7);
    Music->Play();
  };
  H.BarBurst = [](int AScreen, int ASinger, const TRecS& ABand) {
    if (!Effects) return;
    const TRGB Color = Colors ? Colors->GetColor("P" + std::to_string(ASinger + 1) + "Light") : TRGB{1, 1, 1};
    Effects->AddScoreBarEffect(AScreen, ABand.Left, ABand.Top, ABand.Right, ABand.Bottom, Color);
  };
  H.CycleDebug = [] {
    if (Options) Options->Settings.Debug = (Options->Settings.Debug + 1) % 4;
  };
}

void InstallTop5Hooks() {
  TTop5Hooks& H = Top5Hooks();
  // The selected song: the one just sung, or the one the song menu's top five was opened for
  // (nothing has been sung yet then).
  H.Song = [] {
    const TSong* Selected = CatSongs ? CatSongs->Entry(CatSongs->Selected) : nullptr;
    if (!Selected || Selected->Main) Selected = CurrentSong;
    return Selected ? TSongIdentity{Selected->Header.Artist, Selected->Header.Title, Selected->Header.Creator}
                    : TSongIdentity{};
  };
  H.Difficulty = [] { return Options ? Options->Settings.Difficulty : 0; };
  H.Store = [] { return Scores.get(); };
  H.ProfileName = [](int AProfile) {
    return Profile && Profile->ValidNumber(AProfile) ? Profile->Profile[static_cast<std::size_t>(AProfile)].Name
                                                     : std::string();
  };
  H.ProfileAvatar = ProfileAvatar;
  H.ScreenByType = [](TScreenId AId) { return Screens ? Screens->ByType(AId) : nullptr; };
  H.Mode = [] { return GameMode ? GameMode->Mode() : gmModeNormal; };
  H.ScreenAfterQuit = [] {
    auto* Sing = Screens ? dynamic_cast<TScreenSing*>(Screens->ByType(TScreenId::Sing)) : nullptr;
    return Sing ? Sing->ScreenAfterQuit : 0;
  };
  H.NextRound = [] { return GameMode && GameMode->NextRound(); };
}

/*
 * The singing song screen adds avatar buttons for up to six players, a profile mode for choosing
 * the players' profiles, and its own keys on top of the shared ones. Player counts, profiles,
 * names, help and exit come from the optional SongsHooks functions, and each call first checks
 * that the hook is set. While ProfileMode is on, every pressed key goes to ProfileKey until the
 * profiles are unique. LastInt holds the interaction from before profile mode, so it can be
 * restored on exit.
 */
#include "screens/songs/ScreenSong.h"

#include <algorithm>
#include <vector>

#include "app/Log.h"
#include "app/Profiler.h"
#include "app/platform/KeyCodes.h"
#include "screens/Translate.h"
#include "screens/songs/ProfileRules.h"
#include "screens/songs/ScreenSongMenu.h"
#include "screens/songs/SongsHooks.h"
#include "songs/library/CatSongs.h"
#include "ui/theme/ThemeScreens.h"
#include "ui/theme/Themes.h"

namespace {
using Keys::AltBits;
using Keys::CtrlBits;
using Keys::ShiftBits;

}  // namespace

TScreenSong::TScreenSong(const TThemeElement* AThemeElement)
    : TScreenCustomSongs(AThemeElement, 0, "TScreenSong", "Song") {
  Profiler().Event3("TScreenSong.Create", prScreen, ptScreen, petBegin);
  Log.Info("TScreenSong.Create");
  try {
    Build();
  } catch (const std::exception& E) {
    Log.Error("TScreenSong.Create", E.what());
    throw;
  }
  Profiler().Event3("TScreenSong.Create", prScreen, ptScreen, petEnd);
}

// Each avatar comes from the theme record SongButtonAvatar1 to SongButtonAvatar6; a missing record
// leaves that slot at -1, which later code skips.
void TScreenSong::AddPlayerButtons() {
  const TThemeBasic* Basic = Themes ? Themes->Screen("Song") : nullptr;
  for (int P = 0; P < 6; ++P) {
    const auto* Record = Basic ? Basic->Get<TThemeButton>("SongButtonAvatar" + std::to_string(P + 1)) : nullptr;
    if (Record) AvatarButton[P] = AddButton(*Record);
  }
}

// Without a Microphones hook there is one singer; a count of 8 becomes 6 and a negative count
// becomes 0.
int TScreenSong::Singers() const {
  const TSongsHooks& H = SongsHooks();
  return std::clamp(H.Microphones ? H.Microphones() : 1, 0, 6);
}

// Only the first N avatars are visible. Names come from the now-playing hook in party mode and
// from the player's profile otherwise, and are empty when the needed hooks are unset.
void TScreenSong::UpdateAvatarTexts() {
  const TSongsHooks& H = SongsHooks();
  const int N = Singers();
  for (int P = 0; P < 6; ++P) {
    if (AvatarButton[P] < 0) continue;
    TMenuButton& B = *Button[static_cast<std::size_t>(AvatarButton[P])];
    B.FThemeButton.Visible = P < N;
    std::string Name;
    if (PartyModeOn())
      Name = H.NowPlayingName ? H.NowPlayingName(P) : std::string();
    else if (H.PlayerProfile && H.ProfileName)
      Name = H.ProfileName(H.PlayerProfile(P));
    if (!B.Text.empty()) B.Text[0]->SetTextOld(Name);
  }
}

void TScreenSong::ShowSelf(bool AFast) {
  UpdateAvatarTexts();
  TScreenCustomSongs::ShowSelf(AFast);
}

void TScreenSong::ShowSelfFinish() {
  // The singer count is passed on before the base finishes showing the screen.
  if (SongsHooks().SetSingers) SongsHooks().SetSingers(Singers());
  TScreenCustomSongs::ShowSelfFinish();
}

void TScreenSong::MouseWheel(bool AUp) {
  if (!SongsDisplay) return;
  if (AUp)
    SongsDisplay->SelectChessUp(FScreenNum);
  else
    SongsDisplay->SelectChessDown(FScreenNum);
}

bool TScreenSong::ProfileKey(int AKey, std::uint16_t AModifiers) {
  const TSongsHooks& H = SongsHooks();
  const int N = Singers();
  int First = -1;
  // The loop stops at the first avatar slot with a button. The player is the focused widget's
  // offset from that button; for example, first button 12 and selection 14 give player 2, clamped
  // to 0 to 5.
  for (int P = 0; P < 6 && First < 0; ++P) First = AvatarButton[P];
  const int Player = First >= 0 ? std::clamp(SelInteraction - First, 0, 5) : 0;
  switch (AKey) {
    // Return, Escape and F2 leave profile mode only when no two of the N players share a profile;
    // otherwise the duplicate notice shows and the mode stays on.
    case Keys::Return:
    case Keys::Escape:
    case Keys::F1 + 1: {
      std::vector<int> Profiles;
      for (int P = 0; P < N; ++P) Profiles.push_back(H.PlayerProfile ? H.PlayerProfile(P) : P);
      if (DuplicateProfiles(Profiles, N)) {
        SetConsole(Tr("SING_PROFILE_SELECT_DUPLICATED"));
      } else {
        ProfileMode = false;
        SelInteraction = LastInt;
        SetConsole("");
      }
      return true;
    }
    case Keys::Up:
    case Keys::Down: {
      const int Count = H.ProfileCount ? H.ProfileCount() : 0;
      const int Current = H.PlayerProfile ? H.PlayerProfile(Player) : 0;
      // Up steps the profile forward and Down steps it back; it is stored only when profiles
      // exist.
      const int Next = StepProfile(Current, AKey == Keys::Up ? 1 : -1, Count);
      if (Count > 0 && H.SetPlayerProfile) H.SetPlayerProfile(Player, Next);
      UpdateAvatarTexts();
      return true;
    }
    case Keys::Right:
    case Keys::Left:
      if (First >= 0) SetInteraction(First + StepPlayer(Player, AKey == Keys::Right ? 1 : -1, N));
      return true;
    // F4 is reported as unhandled while Alt is held.
    case Keys::F1 + 3:
      return (AModifiers & AltBits) == 0;
    default:
      return true;
  }
}

bool TScreenSong::ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) {
  if (!APressedDown) return true;
  if (TScreenSongMenu* Menu = SongMenu(); Menu && Menu->Visible())
    return Menu->ParseKeyboard(AKey, ACharCode, APressedDown, AModifiers);
  if (ProfileMode) return ProfileKey(AKey, AModifiers);
  const TSongsHooks& H = SongsHooks();
  const bool Ctrl = (AModifiers & CtrlBits) != 0, Shift = (AModifiers & ShiftBits) != 0;
  const bool Chess = SongsDisplay && SongsDisplay->Chessboard();
  // In the chessboard, Shift with Up or Down changes the sorting instead of moving the selection.
  if (Chess && SongsDisplay && (AKey == Keys::Up || AKey == Keys::Down)) {
    if (Shift)
      SongsDisplay->SortNext(FScreenNum, AKey == Keys::Up);
    else if (AKey == Keys::Up)
      SongsDisplay->SelectChessUp(FScreenNum);
    else
      SongsDisplay->SelectChessDown(FScreenNum);
    return true;
  }
  bool Result = true;
  if (CommonKey(AKey, ACharCode, AModifiers, Result)) return Result;
  switch (AKey) {
    case Keys::Tab:
      if (SongsDisplay) SongsDisplay->SelectSongRandom(FScreenNum);
      return true;
    case Keys::Escape:
      if (SongsDisplay && !SongsDisplay->Filter().Empty()) {
        SongsDisplay->ClearFilter(FScreenNum);
      } else if (PartyModeOn()) {
        if (H.ShowExitPartyPopup) H.ShowExitPartyPopup();
      } else {
        if (SongsDisplay) {
          SongsDisplay->StopMusic();
          if (SongsDisplay->Audio) SongsDisplay->Audio->PlayBack();
        }
        if (H.BackToMain) H.BackToMain(*this);
      }
      return true;
    // The plus key lowers ChessCountH, down to 1, and the minus key raises it, up to 10; for
    // example, 3 becomes 2 on '+'.
    case Keys::KPPlus:
    case '+':
      if (SongsDisplay) SongsDisplay->ChessCountH = std::max(1, SongsDisplay->ChessCountH - 1);
      return true;
    case Keys::KPMinus:
    case '-':
      if (SongsDisplay) SongsDisplay->ChessCountH = std::min(10, SongsDisplay->ChessCountH + 1);
      return true;
    case Keys::F1:
      // Help page 3 is for party mode and page 2 is for normal play.
      if (H.ShowHelp) H.ShowHelp(PartyModeOn() ? 3 : 2);
      return true;
    // F2 starts profile mode outside party mode and moves focus to the first avatar.
    case Keys::F1 + 1:
      if (!PartyModeOn()) {
        int First = -1;
        for (int P = 0; P < 6 && First < 0; ++P) First = AvatarButton[P];
        ProfileMode = true;
        LastInt = SelInteraction;
        if (First >= 0) SetInteraction(First);
      }
      return true;
    case Keys::F1 + 2:
      ActionPlayFreestyle();
      return true;
    default:
      break;
  }
  // '+' typed with Shift on keyboards where it shares the key of '='.
  if (ACharCode == '+' && !Ctrl) {
    if (SongsDisplay) SongsDisplay->ChessCountH = std::max(1, SongsDisplay->ChessCountH - 1);
    return true;
  }
  // Keys that do not type into the filter are swallowed here.
  if (!IsFilterKey(AKey, ACharCode)) return true;
  if (!Ctrl) {
    AddFilterKey(AKey, ACharCode);
    return true;
  }
  // With Ctrl, the letters run commands instead of typing: d without Shift, f, m, and r for a
  // random song.
  if (AKey == 'd' && !Shift && H.CycleDebug) H.CycleDebug();
  if (AKey == 'f' && H.CycleTextureFormat) H.CycleTextureFormat();
  if (AKey == 'm' && H.NextNoteModifier) H.NextNoteModifier();
  if (AKey == 'r' && SongsDisplay) SongsDisplay->SelectSongRandom(FScreenNum);
  return true;
}

// Free play needs normal mode, at least one song and one visible entry, and a selected entry that
// is enabled and not marked Main.
void TScreenSong::ActionPlayFreestyle() {
  if (PartyModeOn() || !SongsDisplay || !CatSongs || CatSongs->GetSongCount() == 0 || SongsDisplay->VisibleCount() == 0)
    return;
  const TSong* Entry = SongsDisplay->SelectedEntry(FScreenNum);
  if (!Entry || Entry->Main || !Entry->Enabled) return;
  TSingRequest R;
  R.ModLyrics = R.ModFreeplay = R.ModTranslate = true;
  R.ModJukebox = false;
  R.Singers = 0;
  // 0 is this screen's number, so play returns here.
  R.ScreenAfterQuit = 0;
  StartSing(R);
}

// This does the same as Escape on an empty filter outside party mode.
void TScreenSong::ActionExitPartyMode() {
  if (SongsDisplay) {
    SongsDisplay->StopMusic();
    if (SongsDisplay->Audio) SongsDisplay->Audio->PlayBack();
  }
  if (SongsHooks().BackToMain) SongsHooks().BackToMain(*this);
}

/*
 * Shows the party round and who sings in it. Six player collections are made once from one theme
 * record. Each showing places and fills the first Singers of them with the game mode's now-playing
 * names and hides the rest. Any confirm, back key or left click leads to the song selection, but
 * only when songs exist.
 */
#include "screens/setup/ScreenNowPlaying.h"

#include "app/Log.h"
#include "app/platform/KeyCodes.h"
#include "screens/Translate.h"
#include "sing/GameMode.h"
#include "ui/theme/ThemeScreens.h"
#include "ui/widgets/MenuText.h"

TScreenNowPlaying::TScreenNowPlaying(const TThemeElement* AThemeElement) : TScreenSetup(AThemeElement, "NowPlaying") {
  const TThemeText* Round = pBasic ? pBasic->Get<TThemeText>("NowPlayingTextRound") : nullptr;
  FTextRound = AddText(Round ? *Round : TThemeText());
  const TThemeCollection* Player = pBasic ? pBasic->Get<TThemeCollection>("NowPlayingCollectionPlayer") : nullptr;
  for (int& Index : FCollectionPlayer) {
    // All six collections come from the same record; ShowSelf moves them apart.
    Index = AddCollection(Player ? *Player : TThemeCollection());
    TMenuCollection& C = *Collection[static_cast<std::size_t>(Index)];
    // The first text, which holds the name, is shown selected.
    if (!C.Text.empty()) C.Text.front()->SetSelected(true);
  }
}

void TScreenNowPlaying::ShowSelf(bool) {
  const int Singers = GameMode ? GameMode->Singers() : 0;
  for (int I = 0; I < 6; ++I) {
    TMenuCollection& C = *Collection[static_cast<std::size_t>(FCollectionPlayer[static_cast<std::size_t>(I)])];
    C.FThemeCollection.Visible = I < Singers;
    if (I >= Singers) continue;
    // With two singers the positions are (150, 380) and (400, 380).
    const TSetupPoint P = NowPlayingPosition(I, Singers);
    C.FThemeCollection.X = P.X;
    C.FThemeCollection.Y = P.Y;
    if (!C.Text.empty()) C.Text.front()->SetTextOld(GameMode->GetPlayerNowPlayingName(I));
  }
  Text[static_cast<std::size_t>(FTextRound)]->SetTextOld(NowPlayingRoundText(
      Tr("SING_NOW_PLAYING_ROUND"), GameMode ? GameMode->Round() : 0, GameMode ? GameMode->Rounds() : 0));
}

std::string TScreenNowPlaying::RoundText() const { return Text[static_cast<std::size_t>(FTextRound)]->TextFull(); }

std::vector<std::string> TScreenNowPlaying::ShownPlayers() const {
  std::vector<std::string> Names;
  for (int Index : FCollectionPlayer) {
    const TMenuCollection& C = *Collection[static_cast<std::size_t>(Index)];
    // Hidden collections are skipped, so the list has one name per singer.
    if (C.FThemeCollection.Visible && !C.Text.empty()) Names.push_back(C.Text.front()->TextFull());
  }
  return Names;
}

void TScreenNowPlaying::HandleContinue() {
  // Without songs there is nothing to choose from.
  if (!SetupHooks().SongCount || SetupHooks().SongCount() <= 0) return;
  Play(SetupHooks().PlayStart);
  GoTo(TSetupStep::SongSelection);
}

bool TScreenNowPlaying::ParseMouse(int AAction, int AX, int AY) {
  // No buttons here: any left click confirms.
  if (AAction == maLeftDown) {
    HandleContinue();
    return true;
  }
  return TScreenSetup::ParseMouse(AAction, AX, AY);
}

/*
 * Encodes the set-up chain as switch tables over step and game mode, plus the layout strings and
 * placements the counting and now-playing screens read. Party games take the extra player-count
 * and now-playing steps, and None tells the caller to stay where it is.
 */
#include "screens/setup/SetupFlow.h"

TSetupStep SetupNext(TSetupStep AStep, TGameModeType AMode) {
  const bool Party = AMode == gmModeParty;
  switch (AStep) {
    case TSetupStep::Mode:
      // Tournaments have no chain; their button only shows a notice.
      return AMode == gmModeTournament ? TSetupStep::None : TSetupStep::MicrophoneCount;
    case TSetupStep::MicrophoneCount:
      // Only a party asks for a player count; a normal game goes straight to the names.
      return Party ? TSetupStep::PlayerCount : TSetupStep::Names;
    case TSetupStep::PlayerCount:
      return Party ? TSetupStep::Names : TSetupStep::None;
    case TSetupStep::Names:
      return AMode == gmModeTournament ? TSetupStep::None : TSetupStep::Level;
    case TSetupStep::Level:
      return Party ? TSetupStep::NowPlaying : TSetupStep::SongSelection;
    case TSetupStep::NowPlaying:
      return TSetupStep::SongSelection;
    default:
      return TSetupStep::None;
  }
}

TSetupStep SetupBack(TSetupStep AStep, TGameModeType AMode) {
  const bool Party = AMode == gmModeParty;
  switch (AStep) {
    case TSetupStep::Mode:
      return TSetupStep::MainMenu;
    case TSetupStep::MicrophoneCount:
      return TSetupStep::Mode;
    case TSetupStep::PlayerCount:
      return TSetupStep::MicrophoneCount;
    case TSetupStep::Names:
      return Party ? TSetupStep::PlayerCount : TSetupStep::MicrophoneCount;
    case TSetupStep::Level:
      return TSetupStep::Names;
    case TSetupStep::NowPlaying:
      // Back from now-playing equals confirm: the song selection.
      return SetupNext(AStep, AMode);
    default:
      return TSetupStep::None;
  }
}

std::string MicrophoneLayout(TGameModeType AMode) { return AMode == gmModeParty ? "1To3" : "1To6No5"; }

std::string PlayerCountLayout(int ASingers) {
  switch (ASingers) {
    case 1:
      // The party player count starts above the singer count: 1 singer offers 2 to 6 players.
      return "2To6";
    case 2:
      return "3To6";
    case 3:
      return "4To6";
    case 4:
      return "5To6";
    default:
      return {};
  }
}

std::string NamesLayout(int APlayers) {
  if (APlayers == 1) return "1";
  if (APlayers >= 2 && APlayers <= 6) return "1To" + std::to_string(APlayers);
  return {};
}

TSetupPoint NowPlayingPosition(int AIndex, int ASingers) {
  if (ASingers == 1) return {400.0f, 400.0f};
  // Three per row, 250 apart from x 150 and rows 90 apart from y 380: index 4 of 5 lands at (400,
  // 470).
  return {static_cast<float>((AIndex % 3) * 250 + 150), static_cast<float>((AIndex / 3) * 90 + 380)};
}

std::string NowPlayingRoundText(const std::string& ARoundWord, int ARound, int ARounds) {
  // ARound counts from 0: round 0 of 3 reads as 1/3.
  return ARoundWord + " " + std::to_string(ARound + 1) + "/" + std::to_string(ARounds);
}

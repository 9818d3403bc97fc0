/*
 * Set-up screens that count: one for microphones and one for party players. Both rebuild their
 * number buttons from a named layout each time they are shown, and on confirm read the chosen
 * number back from the button's label. The shared base keeps the theme prefix under which each
 * screen's button record is found.
 */
#include "screens/setup/ScreenCount.h"

#include <charconv>

#include "app/Log.h"
#include "app/Profiler.h"
#include "sing/GameMode.h"

TScreenCount::TScreenCount(const TThemeElement* AThemeElement, const char* APrefix)
    : TScreenSetup(AThemeElement, APrefix), FPrefix(APrefix) {}

void TScreenCount::BuildCount(const std::string& ALayout) {
  // Buttons from the last show are removed first, so a changed layout does not stack on the old
  // one. If the theme has no "<prefix>ButtonCount" record, no buttons are built.
  RemoveButtons();
  if (const TThemeButton* Template = ThemeButton(FPrefix + "ButtonCount")) BuildButtons(*Template, ALayout, false);
  SetInteraction(0);
}

TScreenMicrophoneCount::TScreenMicrophoneCount(const TThemeElement* AThemeElement)
    : TScreenCount(AThemeElement, "MicrophoneCount") {
  Profiler().Event3("TScreenMicrophoneCount.Create", prScreen, ptMain, petBegin);
  Log.Info("TScreenMicrophoneCount.Create");
  Profiler().Event3("TScreenMicrophoneCount.Create", prScreen, ptMain, petEnd);
}

void TScreenMicrophoneCount::ShowSelf(bool AFast) {
  BuildCount(MicrophoneLayout(GameMode ? GameMode->Mode() : gmModeNormal));
  TScreenCount::ShowSelf(AFast);
}

void TScreenMicrophoneCount::Confirm() {
  const std::string Label = ButtonText(SelInteraction);
  int Value = 0;
  // The label is parsed as a number, for example "6" gives 6; a label that does not start with
  // digits, including an empty one, leaves the screen as it is.
  if (std::from_chars(Label.data(), Label.data() + Label.size(), Value).ec != std::errc()) return;
  if (!GameMode) return;
  GameMode->SetMicrophones(Value);
  // Every microphone gets a singer, and in normal mode every singer is also a player, so only
  // party mode asks for a separate player count.
  GameMode->SetSingers(GameMode->Microphones());
  if (GameMode->Mode() == gmModeNormal) GameMode->SetPlayers(GameMode->Microphones());
  // SetupNext picks the step after the microphone count for the current mode.
  GoTo(SetupNext(TSetupStep::MicrophoneCount, GameMode->Mode()));
}

void TScreenMicrophoneCount::Back() {
  Play(SetupHooks().PlayBack);
  GoTo(TSetupStep::Mode);
}

TScreenPlayerCount::TScreenPlayerCount(const TThemeElement* AThemeElement)
    : TScreenCount(AThemeElement, "PlayerCount") {
  Log.Info("TScreenPlayerCount.Create");
}

// The layout depends on the singer count set on the microphone screen, so this screen must follow
// it.
void TScreenPlayerCount::ShowSelf(bool) { BuildCount(PlayerCountLayout(GameMode ? GameMode->Singers() : 0)); }

void TScreenPlayerCount::Confirm() {
  const std::string Label = ButtonText(SelInteraction);
  int Value = 0;
  if (!GameMode || std::from_chars(Label.data(), Label.data() + Label.size(), Value).ec != std::errc()) return;
  GameMode->SetPlayers(Value);
  // Only party mode moves on to the names step; in other modes the count is stored and the screen
  // stays.
  if (GameMode->Mode() == gmModeParty) GoTo(TSetupStep::Names);
}

void TScreenPlayerCount::Back() {
  Play(SetupHooks().PlayBack);
  GoTo(TSetupStep::MicrophoneCount);
}

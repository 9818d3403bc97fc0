/*
 * Shows the best five scores of the current song at the current difficulty, over all profiles, and
 * moves on when the player continues. Each show reloads every profile's scores from the store,
 * fills the artist, title and difficulty texts, turns the store's top five into FPlaces (name,
 * score, avatar) and hands them to the list. Hiding clears the loaded scores again. Continue asks
 * Top5ContinueTarget for the next screen and fades there. Every hook may be unset, and each is
 * checked, with an empty or neutral default when it is missing.
 */
#include "screens/score/ScreenTop5.h"

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "app/Profiler.h"
#include "screens/score/ResultKeys.h"
#include "screens/Translate.h"
#include "screens/score/ScoreMath.h"
#include "screens/score/Top5Flow.h"
#include "sing/profiles/Scores.h"
#include "ui/widgets/MenuText.h"

// A function-local static, built on the first call and shared by the screen and whoever installs
// the hooks.
TTop5Hooks& Top5Hooks() {
  static TTop5Hooks Instance;
  return Instance;
}

TScreenTop5::TScreenTop5(const TThemeElement* AThemeElement) : TScreen(AThemeElement) {
  Profiler().Event3("TScreenTop5.Create", pMain, ptMain, petBegin);
  Log.Info("TScreenTop5.Create");
  Profiler().Event3("TScreenTop5.Create", pMain, ptMain, petEnd);
}

void TScreenTop5::Show(bool AFast) {
  Log.Info("TScreenTop5.Show");
  // Every child starts hidden, so the list's show animation runs each time.
  Hide(true);
  TScreen::Show(AFast);
}

void TScreenTop5::ShowSelf(bool AFast) {
  Log.Info("TScreenTop5.ShowSelf");
  TScreen::ShowSelf(AFast);
  const TTop5Hooks& H = Top5Hooks();
  TScores* Store = H.Store ? H.Store() : nullptr;
  // Clearing before loading drops what an earlier show loaded, so results recorded since then
  // appear.
  if (Store) {
    Store->ClearScoresAllProfiles();
    Store->LoadScoresAllProfiles();
  }
  const TSongIdentity Song = H.Song ? H.Song() : TSongIdentity();
  const int Difficulty = H.Difficulty ? H.Difficulty() : 0;
  if (auto* T = dynamic_cast<TMenuText*>(GetElement("textartisttitle"))) T->SetText(Song.Artist + " - " + Song.Title);
  if (auto* T = dynamic_cast<TMenuText*>(GetElement("textdifficulty")))
    T->SetText(Tr("SING_DIFFICULTY") + ": " + Tr(DifficultyKey(Difficulty)));
  // FPlaces is rebuilt on every show and kept so DumpState reports what the list was given.
  FPlaces.clear();
  if (Store) {
    std::array<int, 5> Profiles{}, Scores{};
    const int Count = Store->GetTop5(Song.Artist, Song.Title, Song.Creator, Difficulty, Profiles, Scores);
    // Count is capped at 5 because the arrays hold five places; a missing ProfileName hook leaves
    // the name empty.
    for (int I = 0; I < Count && I < 5; ++I) {
      const int Num = Profiles[static_cast<std::size_t>(I)];
      FPlaces.push_back({H.ProfileName ? H.ProfileName(Num) : std::string(), Scores[static_cast<std::size_t>(I)],
                         H.ProfileAvatar ? H.ProfileAvatar(Num) : nullptr});
    }
  }
  // The list gets a flag that is true only when the level sung is the dynamic one.
  if (auto* List = dynamic_cast<TMenuTop5*>(GetElement("topfivelist")))
    List->SetPlayersData(FPlaces, Difficulty == gmDifficultyDynamic);
}

void TScreenTop5::HideSelf(bool AFast) {
  Log.Debug("TScreenTop5.HideSelf");
  TScreen::HideSelf(AFast);
  // This drops the scores loaded in ShowSelf, so they are held only while the list is shown.
  if (TScores* Store = Top5Hooks().Store ? Top5Hooks().Store() : nullptr) Store->ClearScoresAllProfiles();
}

bool TScreenTop5::ParseKeyboard(int AKey, std::uint32_t, bool APressedDown, std::uint16_t AModifiers) {
  // Key releases are taken as handled and do nothing.
  if (!APressedDown) return true;
  const bool Ctrl = CtrlHeld(AModifiers);
  switch (ResultKey(AKey)) {
    case TResultKey::Continue:
      ActionContinue();
      return true;
    case TResultKey::Quit:
      return !AltHeld(AModifiers);
    default:
      break;
  }
  TElement* List = GetElement("TopFiveList");
  // These Ctrl keys are debug aids: h hides the list, s shows it again, i runs DebugElements.
  if (Ctrl && AKey == 'h' && List) List->Hide(false);
  if (Ctrl && AKey == 's' && List) List->Show(false);
  if (Ctrl && AKey == 'i') DebugElements();
  return true;
}

void TScreenTop5::ActionContinue() {
  Log.Info("TScreenTop5.ActionContinue");
  // A second press during the fade does nothing.
  if (!ElementData.Enabled) return;
  const TTop5Hooks& H = Top5Hooks();
  const std::optional<TScreenId> Target = Top5ContinueTarget(
      H.Mode ? H.Mode() : gmModeNormal, H.ScreenAfterQuit ? H.ScreenAfterQuit() : 0, FromSongMenu, H.NextRound);
  // When there is no target (a tournament), the screen stays enabled and FromSongMenu is kept.
  if (!Target) return;
  // This is reset so the next showing after a song follows the game mode again.
  FromSongMenu = false;
  if (TScreen* Screen = H.ScreenByType ? H.ScreenByType(*Target) : nullptr) FadeTo(Screen);
  // Disable clears the enabled state checked above, so a repeated press while the fade runs is
  // ignored.
  Disable();
}

void TScreenTop5::DumpState(nlohmann::json& AState) const {
  nlohmann::json List = nlohmann::json::array();
  // Only the name and score of each place are dumped; avatars are left out.
  for (const TTop5Place& P : FPlaces) List.push_back({{"name", P.Name}, {"score", P.Score}});
  AState["top5"] = List;
}

/*
 * The score screen. The constructor adds the theme's artist, title, artist-title and difficulty
 * texts and builds the medley table's hidden texts in their looks. Each showing either fills the
 * medley table, or creates a fresh card set from the ScoreHooks input, sets the song texts and
 * writes the results into the seated profiles. ModelSelf grows the bars each frame; the keys lead
 * on to the top five, or back to the song selection after a medley; HideSelfFinish drops the cards
 * so the next showing builds them anew. All game data comes through the ScoreHooks singleton, and
 * each hook is checked before it is called.
 */
#include "screens/score/ScreenScore.h"

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "app/Profiler.h"
#include "screens/score/ResultKeys.h"
#include "screens/ScreenBasics.h"
#include "screens/Translate.h"
#include "screens/score/ScoreMath.h"
#include "sing/MedleyGame.h"
#include "ui/display/Display.h"
#include "ui/theme/Themes.h"
#include "ui/widgets/MenuText.h"

TScoreHooks& ScoreHooks() {
  // A function-local static, made on first use and shared by every caller.
  static TScoreHooks Instance;
  return Instance;
}

namespace {
// Null when there is no Themes object.
const TThemeBasic* ScoreSection() { return Themes ? Themes->Screen("Score") : nullptr; }
}  // namespace

TScreenScore::TScreenScore(const TThemeElement* AThemeElement) : TScreen(AThemeElement) {
  Profiler().Event3("TScreenScore.Create", pMain, ptMain, petBegin);
  Log.Info("TScreenScore.Create");
  try {
    const TThemeBasic* Basic = ScoreSection();
    if (Basic) AddThemeBasics(*this, *Basic);
    auto TextOf = [&](const char* ASection) {
      const TThemeText* T = Basic ? Basic->Get<TThemeText>(ASection) : nullptr;
      // A section the theme lacks still gets a text with a default look, so the four text indices
      // are always valid.
      return AddText(T ? *T : TThemeText());
    };
    FTextArtist = TextOf("ScoreTextArtist");
    FTextTitle = TextOf("ScoreTextTitle");
    FTextArtistTitle = TextOf("ScoreTextArtistTitle");
    FTextDifficultyLevel = TextOf("ScoreTextDifficultyLevel");
    // The medley's table: the song texts in the artist-title look, headings and totals in the
    // difficulty's colour.
    TThemeText Look = Text[static_cast<std::size_t>(FTextArtistTitle)]->FThemeText;
    TThemeText Strong = Look;
    const TThemeText& Level = Text[static_cast<std::size_t>(FTextDifficultyLevel)]->FThemeText;
    // Strong differs from Look only in colour and font.
    Strong.ColR = Level.ColR, Strong.ColG = Level.ColG, Strong.ColB = Level.ColB;
    Strong.Font = 1;
    FMedleyTable.Build(*this, Look, Strong);
  } catch (const std::exception& E) {
    Log.Error("TScreenScore.Create", E.what());
    // Logged and rethrown, so the screen's construction fails instead of leaving a half-built
    // screen.
    throw;
  }
  Profiler().Event3("TScreenScore.Create", pMain, ptMain, petEnd);
}

TScreenScore::~TScreenScore() = default;

TMenuScores* TScreenScore::Cards() const {
  // Null before the first non-medley showing and after HideSelfFinish.
  return FMenuScores.empty() ? nullptr : dynamic_cast<TMenuScores*>(FMenuScores.front().get());
}

void TScreenScore::ShowSelf(bool AFast) {
  Log.Info("TScreenScore.ShowSelf");
  TScreen::ShowSelf(AFast);
  // Hidden first so that a song's showing after a medley does not keep the table.
  FMedleyTable.Hide(*this);
  if (MedleyGame().Active()) {
    // A medley shows no cards and records nothing into the profiles.
    ShowMedley();
    return;
  }
  const TScoreHooks& H = ScoreHooks();
  const TThemeBasic* Basic = ScoreSection();
  const TThemeCollections* Theme = Basic ? Basic->Get<TThemeCollections>("ScoreScore") : nullptr;
  // Cards() takes the first entry of this list, which HideSelfFinish empties between showings.
  FMenuScores.push_back(std::make_unique<TMenuScores>(Theme ? *Theme : TThemeCollections()));
  FInput = H.Input ? H.Input() : TScoresInput();
  // Tr stands in when the input brings no translator, so the card ratings and the dump come out
  // translated.
  if (!FInput.Translate) FInput.Translate = Tr;
  Cards()->Initialize(FInput);

  const TSongIdentity Song = H.Song ? H.Song() : TSongIdentity();
  // One difficulty for the texts and the records: the game mode's.
  const int Difficulty = H.Difficulty ? H.Difficulty() : 0;
  Text[static_cast<std::size_t>(FTextArtist)]->SetTextOld(Song.Artist);
  Text[static_cast<std::size_t>(FTextTitle)]->SetTextOld(Song.Title);
  Text[static_cast<std::size_t>(FTextArtistTitle)]->SetTextOld(Song.Artist + " - " + Song.Title);
  const TThemeText* Level = Basic ? Basic->Get<TThemeText>("ScoreTextDifficultyLevel") : nullptr;
  // A theme text "Difficulty" with level 1 gives "Difficulty: " followed by the translation of
  // SING_MEDIUM.
  Text[static_cast<std::size_t>(FTextDifficultyLevel)]->SetTextOld((Level ? Level->Text : std::string()) + ": " +
                                                                   Tr(DifficultyKey(Difficulty)));

  // Without a store nothing is recorded.
  if (TScores* Store = H.Store ? H.Store() : nullptr) {
    const std::vector<int> Seats = H.SeatProfiles ? H.SeatProfiles() : std::vector<int>();
    std::vector<TSingerResult> Results;
    for (std::size_t I = 0; I < FInput.Scores.size() && I < static_cast<std::size_t>(FInput.Singers); ++I)
      Results.push_back({I < Seats.size() ? Seats[I] : -1, FInput.Scores[I].ScoreTotalI});
    RecordResults(*Store, Results, Song, Difficulty);
  }
}

// A medley's songs were each sung in part: their results go into no top five.
void TScreenScore::ShowMedley() {
  const TScoreHooks& H = ScoreHooks();
  FInput = H.Input ? H.Input() : TScoresInput();
  std::vector<std::string> Names;
  // The names set the table's singer columns and how many totals are made.
  for (int I = 0; I < FInput.Singers && I < static_cast<int>(FInput.Scores.size()); ++I)
    Names.push_back(FInput.Scores[static_cast<std::size_t>(I)].Name);
  const std::vector<TMedleySongResult>& Results = MedleyGame().Results();
  // The cards' figures (and the dump's) are the medley's totals.
  const std::vector<TMedleyScore> Totals = MedleyTotals(Results, static_cast<int>(Names.size()));
  // Only the scores are replaced; each card keeps its singer's name from the input.
  for (std::size_t I = 0; I < Totals.size(); ++I) {
    TCardScores& C = FInput.Scores[I];
    C.ScoreI = Totals[I].ScoreI, C.ScoreLineI = Totals[I].ScoreLineI, C.ScoreGoldenI = Totals[I].ScoreGoldenI;
    C.ScoreTotalI = Totals[I].ScoreTotalI;
  }
  // Three songs give "3 " followed by the translation of SING_SONGS.
  const std::string Title = std::to_string(Results.size()) + " " + Tr("SING_SONGS");
  Text[static_cast<std::size_t>(FTextArtist)]->SetTextOld(Tr("SING_MEDLEY"));
  Text[static_cast<std::size_t>(FTextTitle)]->SetTextOld(Title);
  Text[static_cast<std::size_t>(FTextArtistTitle)]->SetTextOld(Tr("SING_MEDLEY") + " - " + Title);
  const TThemeBasic* Basic = ScoreSection();
  const TThemeText* Level = Basic ? Basic->Get<TThemeText>("ScoreTextDifficultyLevel") : nullptr;
  Text[static_cast<std::size_t>(FTextDifficultyLevel)]->SetTextOld(
      (Level ? Level->Text : std::string()) + ": " + Tr(DifficultyKey(H.Difficulty ? H.Difficulty() : 0)));
  FMedleyTable.Show(*this, MedleyTableCells(Results, Names, Tr("SING_MEDLEY_SONG"), Tr("SING_MEDLEY_TOTAL")));
}

void TScreenScore::ShowSelfFinish() {
  Log.Info("TScreenScore.ShowSelfFinish");
  // A fast show has no key frame to make the screen visible, so the base step runs as well.
  TScreen::ShowSelfFinish();
  // The preview starts only after the base step has finished showing the screen.
  if (ScoreHooks().StartPreview) ScoreHooks().StartPreview();
}

void TScreenScore::HideSelfFinish() {
  TScreen::HideSelfFinish();
  // The cards are rebuilt at the next showing from fresh input.
  FMenuScores.clear();
}

bool TScreenScore::ModelSelf(float ATimeSkip) {
  // The base model runs first, and its result is returned unchanged.
  const bool Result = TScreen::ModelSelf(ATimeSkip);
  // The current display screen is passed along so that ModelBars grows the bars only on screen 0's
  // pass.
  if (TMenuScores* C = Cards()) C->ModelBars(ATimeSkip, Display ? Display->ScreenCur : 0, ScoreHooks().BarBurst);
  return Result;
}

bool TScreenScore::ParseKeyboard(int AKey, std::uint32_t, bool APressedDown, std::uint16_t AModifiers) {
  // Key releases are taken without any action.
  if (!APressedDown) return true;
  const bool Ctrl = CtrlHeld(AModifiers);
  switch (ResultKey(AKey)) {
    case TResultKey::Continue:
      ActionContinue();
      return true;
    case TResultKey::Quit:
      // Alt+F4 returns false and leaves the key unhandled here; plain F4 is taken.
      return ActionQuit(AModifiers);
    default:
      break;
  }
  // Ctrl+d calls CycleDebug when that hook is set.
  if (Ctrl && AKey == 'd' && ScoreHooks().CycleDebug) ScoreHooks().CycleDebug();
  return true;
}

void TScreenScore::ActionContinue() {
  Log.Info("TScreenScore.ActionContinue");
  if (MedleyGame().Active()) {
    // Back to the song selection: the top five holds whole songs only.
    MedleyGame().Stop();
    // No fade when the hook or the screen is missing.
    if (TScreen* Songs = ScoreHooks().ScreenByType ? ScoreHooks().ScreenByType(TScreenId::Song) : nullptr) FadeTo(Songs);
    return;
  }
  if (TScreen* Top5 = ScoreHooks().ScreenByType ? ScoreHooks().ScreenByType(TScreenId::Top5) : nullptr) FadeTo(Top5);
}

bool TScreenScore::ActionQuit(std::uint16_t AModifiers) {
  Log.Info("TScreenScore.ActionQuit");
  return !AltHeld(AModifiers);
}

void TScreenScore::DumpState(nlohmann::json& AState) const {
  nlohmann::json Players = nlohmann::json::array();
  // Only singers that have scores, in singer order.
  for (int I = 0; I < FInput.Singers && I < static_cast<int>(FInput.Scores.size()); ++I) {
    const TCardScores& S = FInput.Scores[static_cast<std::size_t>(I)];
    Players.push_back({{"name", S.Name},
                       {"ScoreI", S.ScoreI},
                       {"ScoreGoldenI", S.ScoreGoldenI},
                       {"ScoreLineI", S.ScoreLineI},
                       {"ScoreTotalI", S.ScoreTotalI},
                       {"rating", FInput.Translate ? FInput.Translate(RatingKey(S.ScoreTotalI, FInput.Dynamic))
                                                   : RatingKey(S.ScoreTotalI, FInput.Dynamic)}});
  }
  AState["score"] = {{"players", Players}};
  // The medley part is added only while a medley is active; ActionContinue stops it on leaving.
  if (MedleyGame().Active()) AState["score"]["medley"] = MedleyResultsJson(MedleyGame().Results(), FInput.Singers);
}

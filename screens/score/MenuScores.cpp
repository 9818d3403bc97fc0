/*
 * Builds and drives every singer's score card. Initialize plans the cards from the input's
 * per-screen counts, copies each planned template with the singer's number added to its textures
 * and the singer's hues, places it and links it to that singer's TMenuScore. It then sets each
 * singer's bar target and, for singers with a card, the card's texts and avatar. ModelBars grows
 * the bars each frame and reports the swept band through the burst callback. ViewScreen and
 * ViewSelf show and draw the cards planned for the current display screen, all working on what the
 * last Initialize built.
 */
#include "screens/score/MenuScores.h"

#include "app/Log.h"
#include "ui/display/Display.h"
#include "ui/widgets/MenuStatic.h"
#include "ui/widgets/MenuText.h"

namespace {
// Texts of a card by index; an index the template lacks is skipped.
void SetCardText(TMenuCollection& ACard, std::size_t AIndex, const std::string& AText) {
  if (AIndex < ACard.Text.size()) ACard.Text[AIndex]->SetTextOld(AText);
}
}  // namespace

TMenuScores::TMenuScores(const TThemeCollections& AThemeMenuScore) : FThemeMenuScore(AThemeMenuScore) {
  ElementData.Visible = true;
  ElementData.Z = AThemeMenuScore.Z;
  // One TMenuScore per possible player, numbered from 1 and made only here; Initialize relinks
  // them to new cards at each showing.
  for (int I = 0; I < MaxPlayers; ++I) FMenuScore.push_back(std::make_unique<TMenuScore>(I + 1));
}

void TMenuScores::Initialize(const TScoresInput& AInput) {
  FTotalScreens = AInput.TotalScreens;
  // Singers beyond MaxPlayers get neither a card nor a bar, because FMenuScore holds only
  // MaxPlayers entries.
  FSingers = std::min(AInput.Singers, MaxPlayers);
  FPlayersCount = AInput.PlayersCount;
  FCollections.clear();
  std::vector<int> Missing;
  // PlanCards returns only the cards whose template the theme has; Missing gets the indices of the
  // others.
  FPlan =
      PlanCards(FPlayersCount, FTotalScreens, FSingers, static_cast<int>(FThemeMenuScore.Collections.size()), &Missing);
  for (int Card : Missing)
    Log.Warn("TMenuScores.Initialize: the theme has no card template for card " + std::to_string(Card + 1));
  // Card k belongs to singer k; a left-out card leaves its singer without one.
  FCardOfSinger.assign(static_cast<std::size_t>(FSingers), -1);
  int Planned = 0;
  // Planned walks FPlan in step with the singers not in Missing, which holds because PlanCards
  // numbers cards in the order it plans them: with Missing = {1}, singer 0 takes plan 0 and singer
  // 2 takes plan 1.
  for (int Singer = 0; Singer < FSingers && Planned < static_cast<int>(FPlan.size()); ++Singer) {
    if (std::find(Missing.begin(), Missing.end(), Singer) != Missing.end()) continue;
    const TCardPlan& P = FPlan[static_cast<std::size_t>(Planned)];
    // A copy, so the singer's texture suffix and hues leave the theme's templates unchanged for
    // later showings.
    TThemeCollection T = FThemeMenuScore.Collections[static_cast<std::size_t>(P.Template)];
    const std::string N = std::to_string(Singer + 1);
    for (std::size_t S = 0; S < T.Static.size() && S < 6; ++S) {
      if (S == 1) continue;  // the avatar keeps its texture
      // Singer 2's card asks for each of these textures with "2" appended to its name.
      T.Static[S].Tex += N;
      // Statics 0, 4 and 5 take the "P<n>Dark" hue and statics 2 and 3 "P<n>Lightest"; without a
      // Hue callback the template's hues stay.
      const bool Dark = S == 0 || S == 4 || S == 5;
      if (AInput.Hue) T.Static[S].Hue = AInput.Hue("P" + N + (Dark ? "Dark" : "Lightest"));
    }
    // Template 4 is the one CardTemplates gives for four to six cards on a screen.
    if (AInput.Dynamic && P.Template == 4 && T.Text.size() > 5) {
      // Dynamic totals are longer: a smaller, lower total on the small cards.
      TThemeText& Total = T.Text[5];
      Total.Size -= 3;
      // The select and deselect values are set to the same size and place, so the text looks the
      // same in either state.
      Total.SelectSize = Total.DeselectSize = Total.Size;
      Total.Y += 4;
      Total.SelectY = Total.DeselectY = Total.Y;
    }
    T.X = P.X;
    T.Y = P.Y;
    // Cards start hidden; ViewScreen makes visible the ones of the screen being drawn.
    T.Visible = false;
    FCollections.push_back(std::make_unique<TMenuCollection>(T));
    FCardOfSinger[static_cast<std::size_t>(Singer)] = Planned;
    FMenuScore[static_cast<std::size_t>(Singer)]->FCollection = FCollections.back().get();
    ++Planned;
  }
  // Every singer gets a bar target, with or without a card; a singer missing from Scores gets
  // empty scores and so a target of 0.
  for (int Singer = 0; Singer < FSingers; ++Singer) {
    TMenuScore& Score = *FMenuScore[static_cast<std::size_t>(Singer)];
    const TCardScores Scores = Singer < static_cast<int>(AInput.Scores.size())
                                   ? AInput.Scores[static_cast<std::size_t>(Singer)]
                                   : TCardScores{};
    // A total of 7500 with MaxScore 10000 gives a target of 0.75.
    Score.SetBarTarget(ScoreBarTarget(Scores.ScoreTotalI, AInput.MaxScore));
    if (FCardOfSinger[static_cast<std::size_t>(Singer)] < 0) continue;
    TMenuCollection& Card = *FCollections[static_cast<std::size_t>(FCardOfSinger[static_cast<std::size_t>(Singer)])];
    const TCardTexts T = MakeCardTexts(Scores, Singer, AInput.Dynamic, AInput.Translate);
    SetCardText(Card, 0, T.Name);
    SetCardText(Card, 1, T.Rating);
    SetCardText(Card, 2, T.Notes);
    SetCardText(Card, 3, T.Line);
    SetCardText(Card, 4, T.Golden);
    SetCardText(Card, 5, T.Total);
    // Text 10 is the "P"+n label, which SetAvatar shows only with the card's own picture.
    SetCardText(Card, 10, T.Label);
    Score.Recolor();
    SetAvatar(Card, Singer < static_cast<int>(AInput.Avatars.size()) ? AInput.Avatars[static_cast<std::size_t>(Singer)]
                                                                     : nullptr);
  }
}

void TMenuScores::SetAvatar(TMenuCollection& ACard, std::shared_ptr<const TTextureEntry> AAvatar) {
  // Own means no avatar: the card keeps its template picture and shows its label.
  const bool Own = AAvatar == nullptr;
  if (ACard.Text.size() > 10) ACard.Text[10]->SetVisibleOld(Own);
  if (ACard.Static.size() < 2) return;
  TMenuStatic& Picture = *ACard.Static[1];
  Picture.FThemeStatic.Visible = true;
  Picture.Picture = std::move(AAvatar);
  if (Own) return;
  // A photo shows as it is: no tint, full opacity, in the template's place and size.
  SetDrawColour(Picture.FDrawObject, 1, 1, 1);
  Picture.FDrawObject.Int = 1;
  Picture.FDrawObject.Alpha = 1;
  // The full texture range, so the whole photo shows instead of the template's cut.
  Picture.FDrawObject.TexX1 = Picture.FDrawObject.TexY1 = 0;
  Picture.FDrawObject.TexX2 = Picture.FDrawObject.TexY2 = 1;
}

const TTextureEntry* TMenuScores::CardAvatar(int ACard) const {
  if (ACard < 0 || ACard >= static_cast<int>(FCollections.size())) return nullptr;
  const TMenuCollection& Card = *FCollections[static_cast<std::size_t>(ACard)];
  // Static 1 holds the avatar; null also when the card has no such static.
  return Card.Static.size() > 1 ? Card.Static[1]->Picture.get() : nullptr;
}

void TMenuScores::ModelBars(float ATimeSkip, int AScreenCur, const TBurst& AOnBurst) {
  // With three or more cards on the first screen the bars keep their theme geometry.
  if (AScreenCur != 0 || FPlayersCount.empty() || FPlayersCount[0] > 2) return;
  for (int Singer = 0; Singer < FSingers; ++Singer) {
    TMenuScore& Score = *FMenuScore[static_cast<std::size_t>(Singer)];
    // A finished bar is neither modelled nor reshaped; since SetTarget starts the position just
    // below 0, even a target of 0 gets one step.
    if (Score.BarTarget() <= Score.BarPosition()) continue;
    Score.Model(ATimeSkip);
    // With no card, or one short of statics, the bar still grows but sends no burst.
    if (!Score.ApplyBarGeometry() || !AOnBurst) continue;
    const TMenuCollection& Card = *Score.FCollection;
    const TRecS Cap = Card.Static[5]->DisplayRectOld();
    // H is the bar's full travel, frame plus cap template, the same sum ScoreBarGeometry scales
    // the fill by.
    const float H = Card.Static[2]->FDrawObject.H + Card.Static[3]->FDrawObject.H;
    TRecS Band;
    // The cap's rect is relative to its card, so the card's place is added to get screen
    // coordinates.
    Band.Left = Cap.Left + Card.FThemeCollection.X;
    Band.Right = Cap.Right + Card.FThemeCollection.X;
    Band.Top = Cap.Top + Card.FThemeCollection.Y;
    // The cap moved up by the growth: the band it swept lies below its new top.
    Band.Bottom = Band.Top + (Score.BarPosition() - Score.BarPositionLast()) * H;
    // Singers past the first screen's card count are on screen 1.
    AOnBurst(Singer >= FPlayersCount[0] ? 1 : 0, Singer, Band);
    // A lone singer's single card shows on both screens, so the same band goes to screen 1 as
    // well.
    if (FTotalScreens == 2 && FSingers == 1) AOnBurst(1, Singer, Band);
  }
}

void TMenuScores::ViewScreen(int AScreen) {
  for (std::size_t K = 0; K < FCollections.size(); ++K) {
    // Card K matches FPlan[K] because Initialize pushes cards in plan order; a lone singer on two
    // screens is shown on every screen.
    const bool OnScreen = K < FPlan.size() && (FPlan[K].Screen == AScreen || (FTotalScreens == 2 && FSingers == 1));
    FCollections[K]->FThemeCollection.Visible = OnScreen;
    if (OnScreen) FCollections[K]->Draw(0, 0);
  }
}

// Without a display, the first screen's cards are drawn.
void TMenuScores::ViewSelf(float, float) { ViewScreen(Display ? Display->ScreenCur : 0); }

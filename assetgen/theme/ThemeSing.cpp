// The sing screen with its per-player boxes, the score screen with its cards, and the top five.
#include "assetgen/theme/ThemeParts.h"

namespace {

using namespace Style;

const char* const Slots[] = {"1P1", "2P1", "2P2", "3P1", "3P2", "3P3"};

void Sing(TThemeModel& M) {
  TIniOutSection& B = M.Section("SingBackground", "screen Sing (the song's own background shows)");
  B.Set("Color", "White");
  AddStatic(M, "SingStaticTime", "TimeBarBG", 200, 12, 400, 12, TextDim, 0.35);
  AddText(M, "SingTimeText", 612, 8, Caption, TextMain);
  AddStatic(M, "SingStaticLyrics", "LyricsBand", 0, 496, 800, 104, Ink, 0.75);
  AddStatic(M, "SingStaticLyricsTranslate", "LyricsBand", 0, 456, 800, 40, Ink, 0.5).Set("Visible", 0);
  AddStatic(M, "SingStaticInfo", "PanelWide", 8, 8, 184, 56, Panel, 0.7);
  AddText(M, "SingTextTitle", 16, 12, Caption, TextMain, {}, 0, FontBold);
  AddText(M, "SingTextArtist", 16, 28, Caption, TextDim);
  AddText(M, "SingTextAlbum", 16, 44, Caption, TextDim);
  // Player boxes by layout: one player, two, three on one screen.
  const float SlotX[] = {664, 664, 664, 664, 664, 664};
  const float SlotY[] = {260, 120, 330, 100, 240, 380};
  for (int I = 0; I < 6; ++I) {
    const std::string P = std::string("Sing") + Slots[I];
    const int Player = I == 0 ? 1 : I < 3 ? I : I - 2;
    AddStatic(M, P + "AvatarStatic", "AvatarDefault", SlotX[I], SlotY[I], 40, 40, PlayerColor(Player, "Light"));
    AddStatic(M, P + "ScoreStatic", "SingScoreBG", SlotX[I] + 44, SlotY[I], 88, 40, PlayerColor(Player, "Dark"), 0.9);
    AddText(M, P + "AvatarText", SlotX[I] + 20, SlotY[I] + 10, Body, TextMain, std::to_string(Player), 1, FontBold);
    AddText(M, P + "ScoreText", SlotX[I] + 128, SlotY[I] + 8, Label, TextMain, {}, 2, FontBold);
  }
  M.Section("SingSingNotes", "one lane per player; the screen places them").Set("Z", 0);
  for (int N = 1; N <= 6; ++N) M.Section("SingSingNotesCollection" + std::to_string(N)).Set("X", 0).Set("Y", 0);
  M.Section("SingSingData", "score box per player: static 1 its plate, 2 the avatar; text 1 the score, 2 the label")
      .Set("Z", 0);
  for (int N = 1; N <= 6; ++N) {
    const std::string C = "SingSingDataCollection" + std::to_string(N);
    M.Section(C).Set("X", 0).Set("Y", 0).Set("Visible", 0);
    AddStatic(M, C + "Static1", "SingScoreBG", 693, 0, 100, 40, PlayerColor(N, "Dark"), 0.9);
    AddStatic(M, C + "Static2", "AvatarDefault", 0, 2, 40, 40, PlayerColor(N, "Light"));
    AddText(M, C + "Text1", 692, 4, Label, TextMain, {}, 2, FontBold);
    AddText(M, C + "Text2", 20, 10, Body, Ink, std::to_string(N), 1, FontBold);
  }
}

// One score card template of AW x AH: statics 1 plate, 2 avatar, 3 bar frame, 4 cap template,
// 5 bar, 6 cap; texts 1 name, 2 rating, 3..6 the score parts, 7..10 their marks, 11 the label.
void Card(TThemeModel& M, int AIndex, float AX, float AW, float AH) {
  const std::string C = "ScoreScoreCollection" + std::to_string(AIndex);
  M.Section(C).Set("X", static_cast<int>(AX)).Set("Y", 96);
  const float Bar = std::max(16.0f, AW * 0.14f), BarX = AW - Bar - 12, BarTop = 88, BarH = AH - 128;
  // The card and its bar take the player's hue (the score screen sets it): "RGBA Colored".
  AddStatic(M, C + "Static1", "ScoreCard", 0, 0, AW, AH, "White", 0.95).Set("TexType", "RGBA Colored");
  AddStatic(M, C + "Static2", "AvatarDefault", 12, 12, 48, 48, TextMain);
  AddStatic(M, C + "Static3", "ScoreBarFrame", BarX, BarTop, Bar, BarH, "White", 0.6).Set("TexType", "RGBA Colored");
  AddStatic(M, C + "Static4", "ScoreBarCap", BarX, BarTop, Bar, Bar / 2, "White")
      .Set("TexType", "RGBA Colored")
      .Set("Visible", 0);
  AddStatic(M, C + "Static5", "ScoreBar", BarX, BarTop + BarH, Bar, 0, "White").Set("TexType", "RGBA Colored");
  AddStatic(M, C + "Static6", "ScoreBarCap", BarX, BarTop, Bar, Bar / 2, "White").Set("TexType", "RGBA Colored");
  const float Small = AW < 200 ? Caption : Body;
  AddText(M, C + "Text1", 68, 16, AW < 200 ? Body : Label, TextMain, {}, 0, FontBold);
  AddText(M, C + "Text2", 68, 40, Small, Highlight);
  for (int I = 0; I < 4; ++I)
    AddText(M, C + "Text" + std::to_string(3 + I), BarX - 8, 96 + 40 * I, I == 3 ? Label : Small,
            I == 3 ? Highlight : TextMain, {}, 2, I == 3 ? FontBold : FontNormal);
  for (int I = 0; I < 4; ++I)
    AddStatic(M, C + "Static" + std::to_string(7 + I), "ScoreMark", 12, 100 + 40 * I, 12, 12, TextDim);
  // Texts 7..10 name the rows on cards wide enough for them (empty on the narrow ones, so the
  // player label keeps its index 10).
  const char* const Rows[] = {"SING_SCORE_NOTES", "SING_SCORE_LINE_BONUS", "SING_SCORE_GOLDEN", "SING_SCORE_TOTAL"};
  for (int I = 7; I <= 10; ++I)
    AddText(M, C + "Text" + std::to_string(I), 30, 98 + 40 * (I - 7), Caption, TextDim,
            AW < 200 ? std::string() : std::string(Rows[I - 7]));
  // The player label sits under the card's own picture (hidden when a profile's avatar shows).
  AddText(M, C + "Text11", 36, 62, Caption, TextMain, {}, 1, FontBold);
}

void Score(TThemeModel& M) {
  AddScreenFrame(M, "Score", "BGScore", "SING_SCORE");
  M.Section("ScoreScore", "the card templates: one player, two (left, right), three, four to six").Set("Z", 0);
  Card(M, 1, 280, 240, 400);
  Card(M, 2, 120, 240, 400);
  Card(M, 3, 440, 240, 400);
  Card(M, 4, 40, 224, 400);
  Card(M, 5, 40, 120, 400);
  AddText(M, "ScoreTextArtist", 400, 80, Body, TextDim, {}, 1);
  AddText(M, "ScoreTextTitle", 400, 100, Label, TextMain, {}, 1, FontBold);
  AddText(M, "ScoreTextArtistTitle", 760, 28, Body, TextMain, {}, 2);
  AddText(M, "ScoreTextDifficultyLevel", 760, 48, Caption, Highlight, "SING_DIFFICULTY", 2);
  AddLegend(M, "Score", false);
}

void Top5(TThemeModel& M) {
  AddScreenFrame(M, "Top5", "BGTop5", "SING_TOP_5_CHARTS");
  AddText(M, "Top5TextLevel", 760, 28, Body, Highlight, {}, 2);
  AddText(M, "Top5TextDifficultyLevel", 760, 48, Caption, TextDim, "SING_DIFFICULTY", 2);
  AddText(M, "Top5TextArtistTitle", 400, 88, Label, TextMain, {}, 1, FontBold);
  AddLegend(M, "Top5", false);
}

}  // namespace

void AddSingScreens(TThemeModel& AModel) {
  Sing(AModel);
  Score(AModel);
  Top5(AModel);
}

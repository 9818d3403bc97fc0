// The song selection, the jukebox and the song menu.
#include "assetgen/theme/ThemeParts.h"

namespace {

using namespace Style;

// The parts the song selection and the jukebox share, under their own prefix.
void SongList(TThemeModel& M, const std::string& P, const char* ATitle) {
  AddScreenFrame(M, P, "BGSong", ATitle);
  AddText(M, P + "TextArtist", 400, 404, Heading, TextMain, {}, 1, FontBold);
  AddText(M, P + "TextTitle", 400, 444, Label, Highlight, {}, 1);
  AddText(M, P + "TextYear", 400, 476, Caption, TextDim, {}, 1);
  AddText(M, P + "TextNumber", 760, 88, Body, TextDim, {}, 2);
  AddText(M, P + "TextSorting", Margin, 88, Body, TextDim);
  AddText(M, P + "TextFilter", 400, 88, Body, Highlight, {}, 1);
  AddText(M, P + "TextConsole", 400, 512, Caption, TextDim, {}, 1);
  // The large cover shows beside the chessboard, where the texts move 110 units to the right.
  AddButton(M, P + "ButtonCover", "SongCover", 410, 112, 200, 200).Set("SColor", "White").Set("DColor", "White");
  const char* Icons[][2] = {{"HardDiskIcon", "SongIconHardDisk"},
                            {"LyricsIcon", "SongIconLyrics"},
                            {"NotesIcon", "SongIconNotes"},
                            {"VideoIcon", "SongIconVideo"}};
  for (int I = 0; I < 4; ++I)
    AddStatic(M, P + Icons[I][0], Icons[I][1], 544 + 28 * I, 404, 24, 24, TextDim).Set("Visible", 0);
  TIniOutSection& Cover = M.Section(P + "Cover");
  Cover.Set("X", 400).Set("Y", 160).Set("W", 200).Set("H", 200).Set("Style", 4).Set("Reflections", 1);
  AddButton(M, P + "ButtonLeft", "ArrowLeft", 232, 236, 48, 48).Set("DColor", TextDim);
  AddButton(M, P + "ButtonRight", "ArrowRight", 520, 236, 48, 48).Set("DColor", TextDim);
  AddLegend(M, P);
}

void SongCollections(TThemeModel& M) {
  M.Section("SongCollectionInfo", "shared by the song selection and the jukebox").Set("X", 0).Set("Y", 0).Set("Z", 0);
  // The board: its first static's size sets the cells (4 rows of about 91 units, 3 columns); the
  // static itself is not drawn, as the board shows in the chessboard display only.
  M.Section("SongCollectionChessboard").Set("X", 0).Set("XS", 16).Set("Y", 88).Set("Z", 0);
  AddStatic(M, "SongCollectionChessboardStatic1", "PanelLarge", 0, 0, 380, 420, Panel, 0.6).Set("Visible", 0);
  M.Section("SongCollectionLegendChessboard").Set("X", 0).Set("Y", 560).Set("Z", 0);
  AddStatic(M, "SongCollectionLegendChessboardStatic1", "LegendBar", 0, 0, 800, 40, Ink, 0.85);
  AddText(M, "SongCollectionLegendChessboardText1", Margin, 10, Caption, TextDim, "SING_LEGEND_NAVIGATE");
  AddText(M, "SongCollectionLegendChessboardText2", 240, 10, Caption, TextDim, "SING_LEGEND_SELECT");
}

void Song(TThemeModel& M) {
  SongList(M, "Song", "SING_SONG_SELECTION");
  SongCollections(M);
  for (int P = 1; P <= 6; ++P) {
    const std::string Section = "SongButtonAvatar" + std::to_string(P);
    AddButton(M, Section, "AvatarDefault", 232 + 56 * (P - 1), 500, 40, 40)
        .Set("SColor", PlayerColor(P, "Light"))
        .Set("DColor", PlayerColor(P, "Dark"))
        .Set("Visible", 0);
  }
  TIniOutSection& Eq = M.Section("SongEqualizer");
  Eq.Set("Visible", 1).Set("Direction", 0).Set("Alpha", 1).Set("Space", 2).Set("X", 300).Set("Y", 392).Set("Z", 1);
  Eq.Set("PieceW", 8).Set("PieceH", 4).Set("Bands", 20).Set("Length", 8);
  // Shown outside party games only: the hint about the song menu.
  AddStatic(M, "SongStaticNonParty1", "LegendKey", 592, 512, 24, 24, TextDim);
  AddText(M, "SongTextNonParty1", 624, 514, Caption, TextDim, "SING_SONG_MENU_SING");
}

void Jukebox(TThemeModel& M) { SongList(M, "Jukebox", "SING_MAIN_JUKEBOX"); }

void SongMenu(TThemeModel& M) {
  TIniOutSection& B = M.Section("SongMenuBackground", "screen SongMenu (drawn over the song selection)");
  B.Set("Color", "White");
  AddStatic(M, "SongMenuStatic1", "Shade", 0, 0, 800, 600, Ink, 0.6);
}

}  // namespace

void AddSongScreens(TThemeModel& AModel) {
  Song(AModel);
  Jukebox(AModel);
  SongMenu(AModel);
}

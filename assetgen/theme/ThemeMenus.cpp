// The menu screens: loading, main menu, the game set-up screens, the options and the help.
#include "assetgen/theme/ThemeParts.h"

namespace {

using namespace Style;

void Loading(TThemeModel& M) {
  TIniOutSection& B = M.Section("LoadingBackground", "screen Loading");
  B.Set("Tex", M.Tex("BGLoading")).Set("TexType", "Plain").Set("Color", "White");
  // The loading screen does not add its record background, so the picture is its first static.
  AddStatic(M, "LoadingStatic1", "BGLoading", 0, 0, 800, 600);
  AddStatic(M, "LoadingStatic2", "Logo", 336, 168, 128, 128, Accent);
  AddText(M, "LoadingText1", 400, 312, Title, TextMain, "SING_LOADING", 1, FontBold);
  AddStatic(M, "LoadingStatic3", "ProgressBarBG", 200, 440, 400, 16, Panel);
  AddStatic(M, "LoadingStaticProgress", "ProgressBar", 200, 440, 400, 16, Accent);
  AddText(M, "LoadingTextProgress", 400, 472, Caption, TextDim, {}, 1);
}

void Main(TThemeModel& M) {
  AddScreenFrame(M, "Main", "BGMain", "SING_CHOOSE_MODE");
  AddStatic(M, "MainStatic3", "Logo", 656, 96, 104, 104, Accent, 0.9);
  const char* Buttons[][3] = {{"MainButtonSolo", "IconSing", "SING_SING"},
                              {"MainButtonJukebox", "IconJukebox", "SING_MAIN_JUKEBOX"},
                              {"MainButtonOptions", "IconOptions", "SING_GAME_OPTIONS"},
                              {"MainButtonExit", "IconExit", "SING_EXIT"}};
  for (int I = 0; I < 4; ++I) {
    const float Y = 112 + 80 * I;
    AddButton(M, Buttons[I][0], "ButtonWide", Margin, Y, 320, 64);
    AddButtonIcon(M, Buttons[I][0], 1, Buttons[I][1], 16, 12, 40);
    AddText(M, std::string(Buttons[I][0]) + "Text1", 72, 20, Label, TextMain, Buttons[I][2], 0, FontBold);
  }
  AddStatic(M, "MainStatic4", "PanelWide", 400, 392, 360, 128, Panel, 0.85);
  AddText(M, "MainTextDescription", 424, 408, Heading, Highlight, {}, 0, FontBold);
  AddText(M, "MainTextDescriptionLong", 424, 456, Body, TextMain).Set("W", 312).Set("WStyle", "MultiLine");
  AddText(M, "MainTextNet", 760, 536, Caption, Highlight, {}, 2);
  AddLegend(M, "Main");
}

// A row of square tiles, one per choice, centred on the screen; with ARing the arrow keys move
// around the row (screens that take the keys from the theme).
void Tiles(TThemeModel& M, const std::string& APrefix,
           std::initializer_list<std::pair<const char*, const char*>> ATiles, const char* ATitle, bool ARing = false) {
  AddScreenFrame(M, APrefix, "BGSetup", ATitle);
  const float Size = 160, Gap = 24;
  const float Count = static_cast<float>(ATiles.size());
  float X = 400 - (Count * Size + (Count - 1) * Gap) / 2;
  const int N = static_cast<int>(ATiles.size());
  int I = 0;
  for (const auto& [Section, Icon] : ATiles) {
    TIniOutSection& B = AddButton(M, Section, "ButtonTile", X, 200, Size, Size);
    if (ARing) {
      const int Prev = (I + N - 1) % N, Next = (I + 1) % N;
      B.Set("KeyLeft", Prev).Set("KeyUp", Prev).Set("KeyRight", Next).Set("KeyDown", Next);
    }
    ++I;
    AddButtonIcon(M, Section, 1, Icon, 40, 32, 80);
    X += Size + Gap;
  }
  AddLegend(M, APrefix);
}

// The template of the counting screens' buttons: the screen copies it once per choice, centred
// on X + XS with the width WS it computes, the label in the first text.
void CountTile(TThemeModel& M, const std::string& APrefix, const char* AIcon, const char* ATitle) {
  AddScreenFrame(M, APrefix, "BGSetup", ATitle);
  const std::string Section = APrefix + "ButtonCount";
  AddButton(M, Section, "ButtonTile", 400, 400, 0, 128).Set("Align", 1);
  AddText(M, Section + "Text1", 0, 68, Title, TextMain, {}, 1, FontBold);
  AddButtonIcon(M, Section, 1, AIcon, -20, 20, 40);
  AddLegend(M, APrefix);
}

void Setup(TThemeModel& M) {
  Tiles(M, "Mode",
        {{"ModeButtonNormal", "IconNormal"},
         {"ModeButtonParty", "IconParty"},
         {"ModeButtonTournament", "IconTournament"}},
        "SING_SING_MODE");
  AddText(M, "ModeText2", 400, 400, Body, TextDim, "SING_MODE_DESC", 1);
  CountTile(M, "MicrophoneCount", "IconMicrophone", "SING_MICROPHONE_COUNT");
  CountTile(M, "PlayerCount", "IconPlayer", "SING_PLAYER_COUNT");
  AddScreenFrame(M, "Name", "BGSetup", "SING_ENTER_PLAYER_NAME");
  // The screen places one copy of the first player's button per player (rows 70 apart, centred
  // on X; width WS), so the buttons are centred and low enough for two rows.
  for (int P = 1; P <= 6; ++P) {
    const std::string Section = "NameButtonPlayer" + std::to_string(P);
    AddButton(M, Section, "ButtonWide", 400, 400, 0, 60)
        .Set("WS", 200)
        .Set("Align", 1)
        .Set("KeyLeft", "PREVIOUS_PLAYER")
        .Set("KeyRight", "NEXT_PLAYER")
        .Set("KeyUp", "PREVIOUS_PROFILE")
        .Set("KeyDown", "NEXT_PROFILE");
    AddStatic(M, Section + "Static1", "AvatarDefault", -94, 14, 32, 32, PlayerColor(P, "Light"));
    AddText(M, Section + "Text1", 16, 18, Body, TextMain, {}, 1, FontBold);
  }
  AddText(M, "NameTextConsole", 400, 496, Body, TextDim, {}, 1);
  AddLegend(M, "Name");
  Tiles(M, "Level",
        {{"LevelButtonEasy", "IconEasy"},
         {"LevelButtonMedium", "IconMedium"},
         {"LevelButtonHard", "IconHard"},
         {"LevelButtonDynamic", "IconDynamic"}},
        "SING_DIFFICULTY_SELECT", true);
  const char* Levels[] = {"SING_EASY", "SING_MEDIUM", "SING_HARD", "SING_DYNAMIC"};
  const char* LevelButtons[] = {"LevelButtonEasy", "LevelButtonMedium", "LevelButtonHard", "LevelButtonDynamic"};
  for (int I = 0; I < 4; ++I)
    AddText(M, std::string(LevelButtons[I]) + "Text1", 80, 124, Label, TextMain, Levels[I], 1, FontBold);
  AddScreenFrame(M, "NowPlaying", "BGSetup", "SING_NOW_PLAYING");
  AddText(M, "NowPlayingTextRound", 400, 120, Title, Highlight, "SING_NOW_PLAYING_ROUND", 1, FontBold);
  // The screen moves each singer's copy so that X is its centre (three per row, rows 90 apart).
  M.Section("NowPlayingCollectionPlayer").Set("X", 400).Set("Y", 380).Set("Z", 0);
  AddStatic(M, "NowPlayingCollectionPlayerStatic1", "PanelWide", -115, 0, 230, 80, Panel, 0.85);
  AddStatic(M, "NowPlayingCollectionPlayerStatic2", "AvatarDefault", -103, 20, 40, 40, Accent);
  AddText(M, "NowPlayingCollectionPlayerText1", 22, 28, Body, TextMain, {}, 1, FontBold);
  AddLegend(M, "NowPlaying", false);
}

void OptionsMenu(TThemeModel& M) {
  AddScreenFrame(M, "Options", "BGOptions", "SING_OPTIONS");
  const char* Buttons[][3] = {
      {"Game", "IconGame", "SING_OPTIONS_GAME"},         {"Graphics", "IconGraphics", "SING_OPTIONS_GRAPHICS"},
      {"Sound", "IconSound", "SING_OPTIONS_SOUND"},      {"Lyrics", "IconLyrics", "SING_OPTIONS_LYRICS"},
      {"Themes", "IconThemes", "SING_OPTIONS_THEMES"},   {"Record", "IconRecord", "SING_OPTIONS_RECORD"},
      {"Network", "IconNetwork", "SING_OPTIONS_NETWORK"}};
  for (int I = 0; I < 7; ++I) {
    const std::string Section = std::string("OptionsButton") + Buttons[I][0];
    const float X = Margin + 184 * (I % 4), Y = 112 + 176 * (I / 4);
    AddButton(M, Section, "ButtonTile", X, Y, 168, 160);
    AddButtonIcon(M, Section, 1, Buttons[I][1], 52, 20, 64);
    // The tile names its screen briefly ("Game options"), narrowed to the tile where needed.
    AddText(M, Section + "Text1", 84, 108, Body, TextMain, std::string(Buttons[I][2]) + "_DESC", 1, FontBold)
        .Set("W", 152)
        .Set("WStyle", "Stretch");
  }
  // The button says "Back"; the description beside it tells that leaving saves.
  AddButton(M, "OptionsButtonExit", "ButtonWide", 592, 480, 168, 56, "SING_LEGEND_ESC");
  AddText(M, "OptionsTextDescription", Margin, 492, Body, Highlight, {}, 0, FontBold);
  AddLegend(M, "Options");
}

// One row of an options screen. Fields: how many values the strip shows at once (0: the
// template's three); two-valued rows show both, rows of long names only the chosen one.
struct TOptionRow {
  const char* Name;
  const char* Text;
  int Fields = 0;
};
constexpr int BothValues = 2, OneValue = 1;

// One options screen: a column of selectors and the back button. Rows stand ARowStep apart
// (a screen of eight or more rows closes them up to keep clear of the buttons).
void OptionsPage(TThemeModel& M, const std::string& APrefix, const char* ATitle,
                 std::initializer_list<TOptionRow> ASelects, float ARowStep = 56, float ARowHeight = 0) {
  AddScreenFrame(M, APrefix, "BGOptions", std::string(ATitle) + "_DESC");
  int Row = 0;
  for (const TOptionRow& R : ASelects) {
    const std::string Section = APrefix + "Select" + R.Name;
    TIniOutSection& S = M.Section(Section);
    const float Y = 96 + ARowStep * static_cast<float>(Row++);
    // A template is named by its section without "Origin".
    S.Set("Origin", "SelectOption").Set("Text", R.Text).Set("Y", Y);
    if (ARowHeight > 0) S.Set("H", ARowHeight);
    if (R.Fields > 0) S.Set("Fields", R.Fields);
    M.Section(Section + "ArrowLeft").Set("Origin", "ButtonArrowLeft");
    M.Section(Section + "ArrowRight").Set("Origin", "ButtonArrowRight");
  }
  AddButton(M, APrefix + "ButtonExit", "ButtonWide", 592, 496, 168, 48, "SING_LEGEND_ESC");
  AddLegend(M, APrefix);
}

void Options(TThemeModel& M) {
  OptionsMenu(M);
  // Every selector takes its look from one template; the arrows too (read per selector).
  OptionsPage(M, "OptionsGame", "SING_OPTIONS_GAME",
              {{"SongDisplay", "SING_OPTIONS_GAME_SONG_DISPLAY", BothValues},
               {"Language", "SING_OPTIONS_GAME_LANGUAGE"},
               {"Tabs", "SING_OPTIONS_GAME_TABS", BothValues},
               {"Sorting", "SING_OPTIONS_GAME_SORTING"},
               {"Debug", "SING_OPTIONS_GAME_DEBUG"},
               // Read by the theme, not shown by the game screen: it sits below the shown ones.
               {"Players", "SING_PLAYER_COUNT"}});
  OptionsPage(M, "OptionsGraphics", "SING_OPTIONS_GRAPHICS",
              {{"Resolution", "SING_OPTIONS_GRAPHICS_RESOLUTION", OneValue},
               {"Fullscreen", "SING_OPTIONS_GRAPHICS_FULLSCREEN", BothValues},
               {"Quality", "SING_OPTIONS_GRAPHICS_QUALITY"},
               {"Oscilloscope", "SING_OPTIONS_GRAPHICS_OSCILLOSCOPE", BothValues},
               {"MovieSize", "SING_OPTIONS_GRAPHICS_MOVIE_SIZE", BothValues}});
  OptionsPage(M, "OptionsSound", "SING_OPTIONS_SOUND",
              {{"MicBoost", "SING_OPTIONS_SOUND_MIC_BOOST"},
               {"ClickAssist", "SING_OPTIONS_SOUND_CLICK_ASSIST", BothValues},
               {"BeatClick", "SING_OPTIONS_SOUND_BEAT_CLICK", BothValues},
               {"Threshold", "SING_OPTIONS_SOUND_THRESHOLD"},
               {"Echo", "SING_OPTIONS_SOUND_ECHO", BothValues},
               {"PreviewVolume", "SING_OPTIONS_SOUND_PREVIEW_VOLUME"},
               {"Buffer", "SING_OPTIONS_SOUND_BUFFER"},
               {"MicDelay", "SING_OPTIONS_SOUND_MIC_DELAY"},
               {"PitchDetector", "SING_OPTIONS_SOUND_PITCH_DETECTOR", BothValues},
               {"BackingTrack", "SING_OPTIONS_SOUND_BACKING_TRACK", OneValue}},
              // Ten rows fit above the calibrate button when they are a little lower.
              40, 36);
  // Measures the microphone delay; it sits left of the back button, on its row.
  AddButton(M, "OptionsSoundButtonCalibrate", "ButtonWide", Margin, 496, 168, 48, "SING_OPTIONS_SOUND_CALIBRATE");
  OptionsPage(M, "OptionsLyrics", "SING_OPTIONS_LYRICS",
              {{"LyricsFont", "SING_OPTIONS_LYRICS_FONT"},
               {"LyricsEffect", "SING_OPTIONS_LYRICS_EFFECT"},
               {"Solmization", "SING_OPTIONS_LYRICS_SOLMIZATION"}});
  OptionsPage(M, "OptionsThemes", "SING_OPTIONS_THEMES",
              {{"Theme", "SING_OPTIONS_THEMES_THEME", OneValue},
               {"Skin", "SING_OPTIONS_THEMES_SKIN", OneValue},
               {"Color", "SING_OPTIONS_THEMES_COLOR", OneValue}});
  OptionsPage(M, "OptionsRecord", "SING_OPTIONS_RECORD",
              {{"Card", "SING_OPTIONS_RECORD_CARD", OneValue},
               {"Input", "SING_OPTIONS_RECORD_INPUT", OneValue},
               {"ChannelL", "SING_OPTIONS_RECORD_CHANNEL_L"},
               {"ChannelR", "SING_OPTIONS_RECORD_CHANNEL_R"}});
  // Below the rows, wrapped to the screen's width: it names devices, which can be long.
  AddText(M, "OptionsRecordTextConsole", Margin, 336, Body, Highlight).Set("W", 720).Set("WStyle", "MultiLine");
  OptionsPage(M, "OptionsNetwork", "SING_OPTIONS_NETWORK",
              {{"VersionCheck", "SING_OPTIONS_NETWORK_VERSION_CHECK", BothValues},
               {"NetworkSongs", "SING_OPTIONS_NETWORK_SONGS", BothValues},
               {"AutoSongUpdates", "SING_OPTIONS_NETWORK_AUTO_UPDATES", BothValues}});
}

void Help(TThemeModel& M) {
  TIniOutSection& B = M.Section("HelpBackground", "screen Help (an overlay: no picture of its own)");
  B.Set("Color", "White");
  AddButton(M, "HelpButtonOK", "ButtonWide", 592, 504, 160, 48, "SING_POPUP_OK");
}

}  // namespace

void AddMenuScreens(TThemeModel& AModel) {
  Loading(AModel);
  Main(AModel);
  Setup(AModel);
  Options(AModel);
  Help(AModel);
}

void AddSelectTemplate(TThemeModel& M) {
  TIniOutSection& S = M.Section("OriginSelectOption", "the look of every option selector");
  S.Set("Tex", M.Tex("SelectBG")).Set("TexSBG", M.Tex("SelectOptionBG"));
  S.Set("X", Margin).Set("Y", 96).Set("W", 240).Set("H", 48).Set("SkipX", 16).Set("Fields", 3).Set("Mode", "slide");
  S.Set("Color", Accent).Set("DColor", AccentDeep).Set("TColor", TextMain).Set("TDColor", TextDim);
  // The chosen value stands out: the other values of the strip are dimmed.
  S.Set("STColor", Ink).Set("STDColor", TextMain).Set("STDInt", 0.55);
  S.Set("Int", 1).Set("DInt", 1).Set("A", 1).Set("DA", 0.85);
  // The arrows sit at either end of the value strip (460 wide), placed relative to its start.
  for (const char* Side : {"Left", "Right"}) {
    TIniOutSection& A = M.Section(std::string("OriginButtonArrow") + Side);
    A.Set("Tex", M.Tex(std::string("Arrow") + Side)).Set("TexType", "RGBA").Set("W", 32).Set("H", 32);
    A.Set("X", std::string(Side) == "Left" ? 2 : 426).Set("Y", 8);
    A.Set("SColor", Accent).Set("DColor", TextDim);
  }
}

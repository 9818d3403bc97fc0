/*
 * Defines, once per process, the fixed table of screens: each has a prefix and an ordered list of
 * named sections, each tagged with its kind. It also loads one screen from a theme. Loading first
 * reads the sections every screen has, whose names come from the prefix. It then reads each listed
 * section through LoadRecord, which maps the kind to one loader call. The results are stored in
 * order as (section, record) pairs that Find searches.
 */
#include "ui/theme/ThemeScreens.h"

#include "app/FileUtil.h"

namespace {

// Appends every name with the same kind, keeping the given order.
void Add(std::vector<TThemeSectionSchema>& AList, TThemeSectionKind AKind, std::initializer_list<const char*> ANames) {
  for (const char* Name : ANames) AList.push_back({Name, AKind});
}

std::vector<TThemeScreenSchema> BuildSchemas() {
  std::vector<TThemeScreenSchema> Schemas;
  // References to a screen's list stay valid while later screens are added.
  Schemas.reserve(32);
  // Returns a reference into the newest screen; it stays valid only while the vector does not
  // reallocate, which holds for the 23 screens built here and for any count up to the reserved 32.
  auto Screen = [&](const char* APrefix) -> std::vector<TThemeSectionSchema>& {
    Schemas.push_back({APrefix, {}});
    return Schemas.back().Sections;
  };
  auto& Loading = Screen("Loading");
  Add(Loading, skStatic, {"LoadingStaticProgress"});
  Add(Loading, skText, {"LoadingTextProgress"});
  auto& Main = Screen("Main");
  Add(Main, skText, {"MainTextDescription", "MainTextDescriptionLong", "MainTextNet"});
  Add(Main, skButton, {"MainButtonSolo", "MainButtonJukebox", "MainButtonOptions", "MainButtonExit"});
  Add(Screen("Mode"), skButton, {"ModeButtonNormal", "ModeButtonParty", "ModeButtonTournament"});
  Add(Screen("MicrophoneCount"), skButton, {"MicrophoneCountButtonCount"});
  Add(Screen("PlayerCount"), skButton, {"PlayerCountButtonCount"});
  auto& Name = Screen("Name");
  // NameButtonPlayer1 to NameButtonPlayer6, in number order.
  for (int P = 1; P <= 6; ++P) Name.push_back({"NameButtonPlayer" + std::to_string(P), skButton});
  Add(Name, skText, {"NameTextConsole"});
  Add(Screen("Level"), skButton, {"LevelButtonEasy", "LevelButtonMedium", "LevelButtonHard", "LevelButtonDynamic"});
  auto& NowPlaying = Screen("NowPlaying");
  Add(NowPlaying, skText, {"NowPlayingTextRound"});
  Add(NowPlaying, skCollection, {"NowPlayingCollectionPlayer"});
  // Song and Jukebox get the same prefixed sections, for example SongTextArtist and
  // JukeboxTextArtist, while the block below adds further sections to Song only.
  for (const char* Songs : {"Song", "Jukebox"}) {
    const std::string P = Songs;
    auto& List = Screen(Songs);
    Add(List, skCollection, {"SongCollectionLegendChessboard", "SongCollectionInfo", "SongCollectionChessboard"});
    for (const char* T :
         {"TextArtist", "TextTitle", "TextYear", "TextNumber", "TextSorting", "TextFilter", "TextConsole"})
      List.push_back({P + T, skText});
    List.push_back({P + "ButtonCover", skButton});
    for (const char* S : {"HardDiskIcon", "LyricsIcon", "NotesIcon", "VideoIcon"}) List.push_back({P + S, skStatic});
    List.push_back({P + "Cover", skCover});
    List.push_back({P + "ButtonLeft", skButton});
    List.push_back({P + "ButtonRight", skButton});
    if (P == "Song") {
      for (int N = 1; N <= 6; ++N) List.push_back({"SongButtonAvatar" + std::to_string(N), skButton});
      Add(List, skEqualizer, {"SongEqualizer"});
      Add(List, skStaticList, {"SongStaticNonParty"});
      Add(List, skTextList, {"SongTextNonParty"});
      // Pushed while Song's List reference is still in use, which the reservation allows. It lands
      // between Song and Jukebox until the swap after the loop. Its list stays empty, so only the
      // prefix-derived sections load for it.
      Screen("SongMenu");
    }
  }
  // The song screen is loaded before the jukebox, then the song menu: keep that order.
  std::swap(Schemas[Schemas.size() - 1], Schemas[Schemas.size() - 2]);
  auto& Sing = Screen("Sing");
  Add(Sing, skStatic, {"SingStaticTime"});
  Add(Sing, skText, {"SingTimeText"});
  Add(Sing, skStatic, {"SingStaticLyrics", "SingStaticLyricsTranslate", "SingStaticInfo"});
  Add(Sing, skText, {"SingTextTitle", "SingTextArtist", "SingTextAlbum"});
  // Each slot gives four sections, for example Sing2P1AvatarStatic, Sing2P1ScoreStatic,
  // Sing2P1AvatarText and Sing2P1ScoreText.
  for (const char* Slot : {"1P1", "2P1", "2P2", "3P1", "3P2", "3P3"}) {
    const std::string P = std::string("Sing") + Slot;
    Sing.push_back({P + "AvatarStatic", skStatic});
    Sing.push_back({P + "ScoreStatic", skStatic});
    Sing.push_back({P + "AvatarText", skText});
    Sing.push_back({P + "ScoreText", skText});
  }
  Add(Sing, skCollections, {"SingSingNotes", "SingSingData"});
  auto& Score = Screen("Score");
  Add(Score, skCollections, {"ScoreScore"});
  Add(Score, skText, {"ScoreTextArtist", "ScoreTextTitle", "ScoreTextArtistTitle", "ScoreTextDifficultyLevel"});
  // The player number goes at the end of each name, for example ScoreTextName3 and
  // ScoreStaticLevel3, but in the middle of the static list name, ScorePlayer3Static. That makes
  // 16 sections for each of the 6 players.
  for (int N = 1; N <= 6; ++N) {
    const std::string Num = std::to_string(N);
    Score.push_back({"ScorePlayer" + Num + "Static", skStaticList});
    for (const char* T : {"Name", "Score", "Notes", "NotesScore", "LineBonus", "LineBonusScore", "GoldenNotes",
                          "GoldenNotesScore", "Total", "TotalScore"})
      Score.push_back({std::string("ScoreText") + T + Num, skText});
    for (const char* S : {"BoxDark", "BackLevel", "BackLevelRound", "Level", "LevelRound"})
      Score.push_back({std::string("ScoreStatic") + S + Num, skStatic});
  }
  auto& Top5 = Screen("Top5");
  Add(Top5, skText, {"Top5TextLevel", "Top5TextDifficultyLevel", "Top5TextArtistTitle"});
  Add(Top5, skStaticList, {"Top5StaticNumber"});
  Add(Top5, skTextList, {"Top5TextNumber", "Top5TextName", "Top5TextScore"});
  auto& Options = Screen("Options");
  Add(Options, skButton,
      {"OptionsButtonGame", "OptionsButtonGraphics", "OptionsButtonSound", "OptionsButtonLyrics", "OptionsButtonThemes",
       "OptionsButtonRecord", "OptionsButtonNetwork", "OptionsButtonExit"});
  Add(Options, skText, {"OptionsTextDescription"});
  // Vectors, not nested initializer lists: the inner lists would not outlive this statement.
  const std::vector<std::pair<const char*, std::vector<const char*>>> OptionScreens = {
      {"OptionsGame", {"Players", "SongDisplay", "Language", "Tabs", "Sorting", "Debug"}},
      {"OptionsGraphics", {"Fullscreen", "Resolution", "Quality", "Oscilloscope", "MovieSize"}},
      {"OptionsSound",
       {"MicBoost", "ClickAssist", "BeatClick", "Threshold", "Echo", "PreviewVolume", "Buffer", "MicDelay",
        "PitchDetector", "BackingTrack"}},
      {"OptionsLyrics", {"LyricsFont", "LyricsEffect", "Solmization"}},
      {"OptionsThemes", {"Theme", "Skin", "Color"}},
      {"OptionsRecord", {"Card", "Input", "ChannelL", "ChannelR"}},
      {"OptionsNetwork", {"VersionCheck", "NetworkSongs", "AutoSongUpdates"}}};
  for (const auto& [Prefix, Selects] : OptionScreens) {
    auto& List = Screen(Prefix);
    // For example, OptionsGame gives OptionsGameSelectPlayers through OptionsGameSelectDebug, then
    // OptionsGameButtonExit.
    for (const char* S : Selects) List.push_back({std::string(Prefix) + "Select" + S, skSelect});
    List.push_back({std::string(Prefix) + "ButtonExit", skButton});
    // Both extras come after the exit button in the section order.
    if (std::string(Prefix) == "OptionsRecord") List.push_back({"OptionsRecordTextConsole", skText});
    if (std::string(Prefix) == "OptionsSound") List.push_back({"OptionsSoundButtonCalibrate", skButton});
  }
  Add(Screen("Help"), skButton, {"HelpButtonOK"});
  return Schemas;
}

// No template flag is passed, so each section loads as a normal record, starting from its origin
// or the defaults.
TThemeRecord LoadRecord(const TThemeLoaders& L, const TThemeSectionSchema& ASchema) {
  switch (ASchema.Kind) {
    case skStatic:
      return L.Static(ASchema.Section);
    case skText:
      return L.Text(ASchema.Section);
    case skButton:
      return L.Button(ASchema.Section);
    case skSelect:
      return L.Select(ASchema.Section);
    case skCollection:
      return L.Collection(ASchema.Section);
    case skCollections:
      return L.Collections(ASchema.Section);
    case skCover:
      return L.Cover(ASchema.Section);
    case skEqualizer:
      return L.Equalizer(ASchema.Section);
    case skStaticList:
      return L.Statics(ASchema.Section);
    case skTextList:
      return L.Texts(ASchema.Section);
  }
  // Reached only when Kind holds a value outside the listed cases; it yields a default static.
  return TThemeStatic();
}

}  // namespace

const std::vector<TThemeScreenSchema>& ThemeScreenSchemas() {
  // Built on the first call; the language makes this initialisation happen once even with
  // concurrent callers, and the reference lasts for the rest of the program.
  static const std::vector<TThemeScreenSchema> Schemas = BuildSchemas();
  return Schemas;
}

// A linear scan with exact, case-sensitive comparison. It returns the first match, or nullptr for
// a name that was never listed or a button that was skipped.
const TThemeRecord* TThemeBasic::Find(const std::string& ASection) const {
  for (const auto& [Section, Record] : Records)
    if (Section == ASection) return &Record;
  return nullptr;
}

// For prefix "Main" it reads MainBackground, MainStaticVignette, the Music key of [Main], the
// lists MainText1... and MainStatic1..., and MainCollectionLegend, then the schema's own sections.
TThemeBasic LoadThemeScreen(const TThemeLoaders& ALoaders, const TThemeReader& AReader,
                            const TThemeScreenSchema& ASchema) {
  const std::string& S = ASchema.Prefix;
  TThemeBasic Basic;
  Basic.Prefix = S;
  Basic.Background = ALoaders.Background(S + "Background");
  Basic.StaticVignette = ALoaders.Static(S + "StaticVignette");
  Basic.Music = AReader.String(S, "Music", "");
  // An empty Music is left alone, and a name that fails the folder check is logged and then
  // cleared, so the screen gets no music.
  if (!Basic.Music.empty() && !IsContainedName(Basic.Music)) {
    AReader.Problem(S, "Music", "leaves the theme folder, ignored: \"" + Basic.Music + "\"");
    Basic.Music.clear();
  }
  Basic.Text = ALoaders.Texts(S + "Text");
  Basic.Static = ALoaders.Statics(S + "Static");
  Basic.CollectionLegend = ALoaders.Collection(S + "CollectionLegend");
  // Records keep the schema order. Only buttons are dropped when their section is absent, and
  // every other kind still gets a record built from its origin or defaults.
  for (const TThemeSectionSchema& Schema : ASchema.Sections) {
    // A button the theme leaves out is no button at all (not one without a picture).
    if (Schema.Kind == skButton && !AReader.HasSection(Schema.Section)) continue;
    Basic.Records.emplace_back(Schema.Section, LoadRecord(ALoaders, Schema));
  }
  return Basic;
}

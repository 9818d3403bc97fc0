/*
 * Builds the sing screen and runs its show and hide cycle. The constructor adds the theme's
 * statics and texts and records the indexes, alphas and places of the ones changed later. ShowSelf
 * creates a fresh TSing clock with its inputs and callbacks, loads the selected song through
 * LoadSong, and sets up lyrics and lanes. ShowSelfFinish then starts the voice feed or capture and
 * the music, once per showing. HideSelf releases what these created. FSing, FLoaded, FMusicStarted
 * and FCaptureStarted carry the state between these steps, so ShowSelf has to run before
 * ShowSelfFinish.
 */
#include "screens/sing/ScreenSing.h"

#include <SDL2/SDL_timer.h>

#include <algorithm>
#include <cmath>

#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Options.h"
#include "app/Profiler.h"
#include "audio/Music.h"
#include "audio/capture/Record.h"
#include "graphics/colors/Colors.h"
#include "graphics/effects/Effects.h"
#include "graphics/textures/TextureManager.h"
#include "screens/sing/OpenSing.h"
#include "screens/sing/SingData.h"
#include "screens/sing/SingDraw.h"
#include "screens/sing/SingFades.h"
#include "screens/sing/SingKeys.h"
#include "screens/sing/SingMedley.h"
#include "screens/sing/SingNotes.h"
#include "screens/sing/SingSparkles.h"
#include "screens/sing/SingTimeText.h"
#include "sing/GameMode.h"
#include "sing/NoteMods.h"
#include "sing/Players.h"
#include "sing/Sing.h"
#include "sing/SingBeat.h"
#include "sing/SingSession.h"
#include "sing/VoiceFeed.h"
#include "songs/library/CatSongs.h"
#include "ui/display/Display.h"
#include "ui/theme/Themes.h"
#include "ui/widgets/MenuStatic.h"
#include "ui/widgets/MenuText.h"

namespace {

// The microphone hears a voice this long after its music time (as cantovo-cli score assumes).
constexpr double VoiceLatencyMs = 100;

// A static that the theme lacks or the skin cannot draw is kept as a hidden placeholder, so the
// screen's indexes stay in place.
int AddStaticOrPlaceholder(TScreen& AScreen, const TThemeStatic* AStatic) {
  // A theme static whose construction throws is logged and falls through to the placeholder
  // instead of aborting the whole screen.
  if (AStatic) {
    try {
      return AScreen.AddStatic(*AStatic);
    } catch (const std::exception& E) {
      Log.Error("TScreenSing.Create", E.what());
    }
  }
  // The placeholder is pushed directly and takes the next index, as a successful AddStatic would,
  // so callers can always index Static with the returned value.
  auto Placeholder = std::make_unique<TMenuStatic>();
  Placeholder->FThemeStatic.Visible = false;
  AScreen.Static.push_back(std::move(Placeholder));
  return static_cast<int>(AScreen.Static.size()) - 1;
}

// A missing theme section still gets a text entry built from a default TThemeText, so the returned
// index is always valid.
int AddTextOrEmpty(TScreen& AScreen, const TThemeText* AText) { return AScreen.AddText(AText ? *AText : TThemeText()); }

void SetTextY(TMenuText& AText, float AY) {
  TThemeText& T = AText.FThemeText;
  // All three Y values are set together, so the text sits at the same place whether it is selected
  // or not.
  T.Y = T.SelectY = T.DeselectY = AY;
}

// Falls back to white when no color table is loaded.
TRGB NamedColor(const std::string& AName) { return Colors ? Colors->GetColor(AName) : TRGB{1, 1, 1}; }

}  // namespace

// Function-local static: one shared instance, created on first use.
TSingHooks& SingHooks() {
  static TSingHooks Instance;
  return Instance;
}

TScreenSing::TScreenSing(const TThemeElement* AThemeElement) : TScreen(AThemeElement) {
  Profiler().Event3("TScreenSing.Create", prScreen, ptScreen, petBegin);
  Log.Info("TScreenSing.Create");
  try {
    const TThemeBasic* Basic = Themes ? Themes->Screen("Sing") : nullptr;
    TThemeCollections Notes, Data;
    if (Basic) {
      pBasic = Basic;
      AddBackground(Basic->Background);
      for (const TThemeStatic& S : Basic->Static) AddStaticOrPlaceholder(*this, &S);
      for (const TThemeText& T : Basic->Text) AddText(T);
      if (const auto* N = Basic->Get<TThemeCollections>("SingSingNotes")) Notes = *N;
      if (const auto* D = Basic->Get<TThemeCollections>("SingSingData")) Data = *D;
    }
    // Each section gets its own static or text even without a theme, so every index stored below
    // refers to an existing element.
    auto StaticOf = [&](const char* ASection) {
      return AddStaticOrPlaceholder(*this, Basic ? Basic->Get<TThemeStatic>(ASection) : nullptr);
    };
    auto TextOf = [&](const char* ASection) {
      return AddTextOrEmpty(*this, Basic ? Basic->Get<TThemeText>(ASection) : nullptr);
    };
    StaticTime = StaticOf("SingStaticTime");
    TextTime = TextOf("SingTimeText");
    StaticInfo = StaticOf("SingStaticInfo");
    TextTitle = TextOf("SingTextTitle");
    TextArtist = TextOf("SingTextArtist");
    TextAlbum = TextOf("SingTextAlbum");
    StaticLyrics = StaticOf("SingStaticLyrics");
    StaticLyricsTranslate = StaticOf("SingStaticLyricsTranslate");
    FSingNotes.push_back(std::make_unique<TMenuSingNotes>(Notes));
    FSingData.push_back(std::make_unique<TMenuSingData>(Data));
    // These reads rely on StaticOf and TextOf always returning a valid index. The saved values are
    // the theme's originals, which SetupLyrics later offsets from.
    FStaticTimeW = Static[static_cast<std::size_t>(StaticTime)]->FDrawObject.W;
    FInfoAlpha = Static[static_cast<std::size_t>(StaticInfo)]->FThemeStatic.Alpha;
    FStaticLyricsAlpha = Static[static_cast<std::size_t>(StaticLyrics)]->FThemeStatic.Alpha;
    FTitleAlpha = Text[static_cast<std::size_t>(TextTitle)]->FThemeText.DA;
    FArtistAlpha = Text[static_cast<std::size_t>(TextArtist)]->FThemeText.DA;
    FAlbumAlpha = Text[static_cast<std::size_t>(TextAlbum)]->FThemeText.DA;
    FInfoY = Static[static_cast<std::size_t>(StaticInfo)]->FDrawObject.Y;
    FTitleY = Text[static_cast<std::size_t>(TextTitle)]->FThemeText.DeselectY;
    FArtistY = Text[static_cast<std::size_t>(TextArtist)]->FThemeText.DeselectY;
    FAlbumY = Text[static_cast<std::size_t>(TextAlbum)]->FThemeText.DeselectY;
  } catch (const std::exception& E) {
    Log.Error("TScreenSing.Create", E.what());
    // The error is rethrown after logging, so the caller sees that the screen could not be built.
    throw;
  }
  Profiler().Event3("TScreenSing.Create", prScreen, ptScreen, petEnd);
}

TScreenSing::~TScreenSing() = default;

TMenuSingNotes* TScreenSing::SingNotes() const {
  // The constructor always adds one widget, but the accessor still returns null if the list is
  // empty.
  return FSingNotes.empty() ? nullptr : static_cast<TMenuSingNotes*>(FSingNotes.front().get());
}

TMenuSingData* TScreenSing::SingData() const {
  return FSingData.empty() ? nullptr : static_cast<TMenuSingData*>(FSingData.front().get());
}

int TScreenSing::Singers() const {
  // Jukebox and freeplay have no singers. Otherwise the game mode's count is clamped to
  // 0..TRecord::BufferCount.
  if (ModJukebox || ModFreeplay || !GameMode) return 0;
  return std::clamp(GameMode->Singers(), 0, TRecord::BufferCount);
}

// False whenever no sing clock exists, that is before ShowSelf or after HideSelf.
bool TScreenSing::Paused() const { return FSing && FSing->Paused(); }

// ---- Show and hide ------------------------------------------------------------------------

void TScreenSing::ShowSelf(bool AFast) {
  Profiler().Event3("TScreenSing.ShowSelf", prScreen, ptScreen, petBegin);
  Log.Info("TScreenSing.ShowSelf");
  TScreen::ShowSelf(AFast);
  if (Effects) Effects->Clear();
  // A new TSing is made for every showing, so no clock state carries over from the previous song.
  FSing = std::make_unique<TSing>();
  if (Options) FSing->SetMicDelay(MicDelayMs(Options->Settings.MicDelay));
  // The performance is sung with the game's singers, capture buffers and the difficulty chosen
  // in the set-up.
  if (!Players) Players = std::make_unique<TPlayers>();
  TSingInputs Inputs;
  Inputs.Players = Players.get();
  Inputs.Capture = Record.get();
  Inputs.Singers = GameMode ? GameMode->Singers() : 0;
  // The game mode's difficulty is used first, then the options' setting, then 0 when neither
  // exists.
  Inputs.Difficulty = GameMode ? GameMode->Difficulty : Options ? Options->Settings.Difficulty : 0;
  FSing->SetInputs(Inputs);
  // These callbacks capture this. They stay valid because the screen owns FSing and resets it in
  // HideSelf.
  FSing->OnAfterSentenceDEnd = [this](int ASentenceNum, int APartNum) { OnSentenceEnd(ASentenceNum, APartNum); };
  FSing->OnAfterSentenceNew = [this] { OnSentenceChange(); };
  FSing->OnAfterSing = [this] { OnAfterSing(); };
  FSing->OnBeatClick = [] {
    if (Options && Options->Settings.BeatClick == 1 && Music) Music->PlayClick();
  };
  FSing->OnNoteClick = [] {
    if (Options && Options->Settings.ClickAssist == 1 && Music) Music->PlayClick();
  };
  WireWordHighlight(*FSing, LyricsMain);
  // Scoring stays null when no hook is installed.
  FSing->Scoring = SingHooks().Scoring ? SingHooks().Scoring() : nullptr;
  FSing->Init();
  FadeOut = false;
  // Cleared here so that ShowSelfFinish starts the music exactly once for this showing.
  FMusicStarted = false;
  // On failure the rest of the setup is skipped and FLoaded stays false, which ShowSelfFinish
  // checks before starting anything.
  FLoaded = LoadSong();
  if (!FLoaded) {
    // Left once the screen has faded in (a fade cannot start inside the fade that shows it).
    Profiler().Event3("TScreenSing.ShowSelf", prScreen, ptScreen, petEnd);
    return;
  }
  FSing->ResetTimer();

  const TSong& Song = *CurrentSong;
  // Both lyric statics start hidden. SetupLyrics then shows the main one only when lyrics are on
  // and the song has lines.
  Static[static_cast<std::size_t>(StaticLyrics)]->FThemeStatic.Visible = false;
  Static[static_cast<std::size_t>(StaticLyricsTranslate)]->FThemeStatic.Visible = false;
  Text[static_cast<std::size_t>(TextTitle)]->SetTextOld(Song.Header.Title);
  Text[static_cast<std::size_t>(TextArtist)]->SetTextOld(Song.Header.Artist);
  Text[static_cast<std::size_t>(TextAlbum)]->SetTextOld(Song.Header.Album);
  SetupLyrics();

  if (SingDraw) {
    SingDraw->FNotesFrame.X = 20;
    SingDraw->FNotesFrame.Width = 760;
  }
  // A single screen is assumed when there is no display.
  const int Screens = Display ? Display->Geometry().Screens : 1;
  const int Difficulty = GameMode ? GameMode->Difficulty : 0;
  if (TMenuSingNotes* N = SingNotes()) N->Initialize(Screens, Singers(), Difficulty);
  if (TMenuSingData* D = SingData()) D->Initialize(Screens, Singers(), Difficulty);
  // The clock's time is updated once before the first frame, so the time text and lyric visibility
  // start from the song's position.
  FSing->UpdateTime(ModJukebox);
  UpdateTimeDisplay();
  UpdateLyricsVisibility();
  Profiler().Event3("TScreenSing.ShowSelf", prScreen, ptScreen, petEnd);
}

bool TScreenSing::LoadSong() {
  TSong* Selected = CatSongs ? CatSongs->Entry(CatSongs->Selected) : nullptr;
  // An entry with Main set is refused, just like having no selection at all.
  if (!Selected || Selected->Main) {
    Log.Error("TScreenSing.LoadSong", "no song is selected");
    return false;
  }
  // CurrentSong and the clock's song are set before loading, so both point at the entry even when
  // loading fails.
  CurrentSong = Selected;
  FSing->SetSong(Selected);
  TSong& Song = *Selected;
  const std::string File = Song.Header2.Dir + "/" + Song.Header2.FileName;
  if (!Song.LoadFromFile(File) || !Song.Part) {
    Log.Error("TScreenSing.LoadSong", "cannot load " + File);
    return false;
  }
  // A file whose every note is unreadable has nothing to sing.
  if (Song.Part->Sentences.empty()) {
    Log.Error("TScreenSing.LoadSong", "no note can be read in " + File);
    return false;
  }
  Song.RefreshExtData();
  // Every part's Akt is reset to 0, and the lyric beat state is cleared, before the medley window
  // is worked out.
  for (int K = 0; K < Song.PartsCount(); ++K) Song.GetPart(K)->Akt = 0;
  LyricsState = TBeatState{};
  // Holds a value only for a medley song, and the volume below then comes from that window.
  FMedleyWindow = PrepareMedleySong(Song);

  // With a positive fixed step, a TSteppedMusic of the song's length becomes the clock's music. It
  // is placed at the header's Start but paused until ShowSelfFinish sets Playing. With a step of
  // 0, or no hook, any previous stepped music is dropped.
  if (const double Step = SingHooks().FixedStep ? SingHooks().FixedStep() : 0; Step > 0) {
    FSteppedMusic = std::make_shared<TSteppedMusic>(SongMusicLength(Song));
    FSteppedMusic->StartAt(Song.Header.Start, Step);
    FSteppedMusic->Playing = false;
    FSing->SetMusicSource(FSteppedMusic);
  } else {
    FSteppedMusic.reset();
  }
  if (Music) {
    // A Start at or past the end of the music falls back to 0. For example, Start 300 s in a 240 s
    // file plays from the beginning.
    Music->MoveTo(Song.Header.Start < Music->GetMusicLength() ? Song.Header.Start : 0);
    Music->SetMusicVolume(FMedleyWindow ? MedleyVolume(*FMedleyWindow, Song.Header.Start) : 1);
  }

  FVideo = SingHooks().CreateVideo ? SingHooks().CreateVideo() : nullptr;
  Song.Header.VideoLoaded = false;
  // The video seeks to VideoGAP + Start, and VideoLoaded is set only when the video was found and
  // opened.
  if (FVideo) {
    const std::string Path = FVideo->Find(Song);
    if (!Path.empty() && FVideo->Open(Path)) {
      FVideo->Seek(Song.Header.VideoGAP + Song.Header.Start);
      Song.Header.VideoLoaded = true;
    }
  }
  Tex_Background = nullptr;
  // A background picture is used only when no video loaded and its path resolves in the song
  // folder. Its entry is looked up after GetDrawObject and kept so HideSelf can release it.
  if (!Song.Header.Background.empty() && !Song.Header.VideoLoaded && TextureManager) {
    if (const auto Path = ResolveInFolder(Song.Header2.Dir, Song.Header.Background)) {
      TextureManager->GetDrawObject(Path->string(), "Plain", false, 0, -1);
      Tex_Background = TextureManager->FindTextureEntry(Path->string(), false);
    }
  }
  return true;
}

void TScreenSing::SetupLyrics() {
  const TOptionsSettings* S = Options ? &Options->Settings : nullptr;
  LyricsMain.SetX(400), LyricsMain.SetY(495), LyricsMain.SetAlign(1), LyricsMain.SetScale(1.4f);
  LyricsSub.SetX(400), LyricsSub.SetY(535), LyricsSub.SetAlign(1);
  LyricsTranslate.SetX(400), LyricsTranslate.SetY(12), LyricsTranslate.SetAlign(1);
  // LyricsFont 0 and 1 keep their own style, and any other value uses style 2. Font 2 uses size
  // 13.5 and a 0.8 grey for the sub line, the others 14 and 0.6. Without options, font 2 is used.
  const int Font = S ? S->LyricsFont : 2;
  const int Style = Font == 0 ? 0 : Font == 1 ? 1 : 2;
  const float Size = Font == 2 ? 13.5f : 14;
  const float Grey = Font == 2 ? 0.8f : 0.6f;
  LyricsMain.SetFontStyle(Style), LyricsMain.SetSize(Size);
  for (TMenuLyrics* L : {&LyricsSub, &LyricsTranslate}) {
    L->SetFontStyle(Style);
    L->SetSize(Size);
  }
  LyricsSub.ColR = LyricsSub.ColG = LyricsSub.ColB = Grey;
  // Colour setting 25 switches to the darkest main colour with a white highlight. Otherwise the
  // highlight comes from ColorDarkest2.
  const bool Darkest = S && S->Color == 25;
  const TRGB Main = NamedColor(Darkest ? "ColorDarkest" : "ColorDark");
  const TRGB Highlight = Darkest ? TRGB{1, 1, 1} : NamedColor("ColorDarkest2");
  LyricsMain.ColR = Main.R, LyricsMain.ColG = Main.G, LyricsMain.ColB = Main.B;
  LyricsMain.ColSR = Highlight.R, LyricsMain.ColSG = Highlight.G, LyricsMain.ColSB = Highlight.B;
  const TRGB Translate = NamedColor(Darkest ? "ColorDarkest" : "ColorLight");
  LyricsTranslate.ColR = Translate.R, LyricsTranslate.ColG = Translate.G, LyricsTranslate.ColB = Translate.B;
  // LyricsEffect is clamped to 0..3 and shifted by one, so only styles 1..4 are used. An effect of
  // 7 gives style 4, and -2 gives style 1.
  LyricsMain.SetStyle(std::clamp(S ? S->LyricsEffect : 1, 0, 3) + 1);
  LyricsMain.Solmization = LyricsSub.Solmization = S ? S->Solmization : 0;

  LyricsMain.Singer.clear();
  LyricsSub.Singer.clear();
  // Both entries are reset to -1, a value no line index has.
  FDuetAkt[0] = FDuetAkt[1] = -1;
  if (DuetLyrics()) {
    // The second singer's line looks like the first's: both are sung now.
    LyricsSub.ColR = Main.R, LyricsSub.ColG = Main.G, LyricsSub.ColB = Main.B;
    LyricsSub.ColSR = Highlight.R, LyricsSub.ColSG = Highlight.G, LyricsSub.ColSB = Highlight.B;
    LyricsSub.SetStyle(LyricsMain.Style());
    LyricsSub.SetScale(LyricsMain.Scale());
  } else {
    LyricsSub.ColSR = LyricsSub.ColSG = LyricsSub.ColSB = 1;
    LyricsSub.SetStyle(0);
    LyricsSub.SetScale(1);
  }
  LyricsMain.AddPart(0);
  LyricsSub.AddPart(1);
  // In a duet, OnSentenceChange is called once here, so the lines are set before the clock reports
  // its first sentence change.
  if (DuetLyrics()) OnSentenceChange();
  LyricsTranslate.Clear();
  if (ModTranslate) LyricsTranslate.AddTranslate(0);
  LyricsMain.SetSelected(-1);
  LyricsSub.SetSelected(-1);

  const bool HasLines = CurrentSong && CurrentSong->Part && !CurrentSong->Part->Sentences.empty();
  LyricsMain.Visible = LyricsSub.Visible = ModLyrics;
  Static[static_cast<std::size_t>(StaticLyrics)]->FThemeStatic.Visible = ModLyrics && HasLines;
  // Without lyrics, the info static and the song texts are shown instead, moved 70 below their
  // theme places. A title at theme y 30 is drawn at 100. With lyrics they are hidden at their
  // theme places.
  const float Down = ModLyrics ? 0 : 70;
  Static[static_cast<std::size_t>(StaticInfo)]->FThemeStatic.Visible = !ModLyrics;
  Static[static_cast<std::size_t>(StaticInfo)]->FDrawObject.Y = FInfoY + Down;
  const std::pair<int, float> Texts[] = {{TextTitle, FTitleY}, {TextArtist, FArtistY}, {TextAlbum, FAlbumY}};
  for (const auto& [Index, Y] : Texts) {
    TMenuText& T = *Text[static_cast<std::size_t>(Index)];
    T.SetVisibleOld(!ModLyrics);
    SetTextY(T, Y + Down);
  }
}

void TScreenSing::ShowSelfFinish() {
  Profiler().Event3("TScreenSing.ShowSelfFinish", prScreen, ptScreen, petBegin);
  Log.Info("TScreenSing.ShowSelfFinish");
  TScreen::ShowSelfFinish();
  // The frame limit is raised to 200 while the song is shown.
  if (SingHooks().SetFPSLimit) SingHooks().SetFPSLimit(200);
  if (Effects) Effects->Clear();
  // The element's show animation and the display's fade both end in this step: start once.
  if (FLoaded && !FMusicStarted) {
    // Set before anything starts, so a second finish step in the same showing does nothing.
    FMusicStarted = true;
    std::vector<std::vector<std::int16_t>> Voices;
    // The voices are taken only once. They feed the singers only when at least one voice has
    // samples and someone sings; otherwise they are dropped.
    if (SingHooks().TakeVoices) Voices = SingHooks().TakeVoices();
    const bool Fed = std::any_of(Voices.begin(), Voices.end(), [](const auto& V) { return !V.empty(); });
    if (Fed && Singers() > 0) {
      FVoices = std::make_unique<TVoiceFeed>(std::move(Voices), VoiceLatencyMs);
      // The feed starts from the clock's current music position, so the recorded voices line up
      // with the music.
      FVoices->Restart(FSing->Music().Position());
    } else {
      FVoices.reset();
    }
    // Recorded voices take the microphones' place; otherwise every configured device records.
    if (Singers() > 0 && !FVoices && Music) {
      // FCaptureStarted records that capture was started here, so HideSelf stops capture only in
      // that case.
      Music->StartRecord();
      FCaptureStarted = true;
    }
    if (Music) Music->Play();
    // The stepped clock is released from its pause in the same step as the music starts.
    if (FSteppedMusic) FSteppedMusic->Playing = true;
  }
  Profiler().Event3("TScreenSing.ShowSelfFinish", prScreen, ptScreen, petEnd);
}

void TScreenSing::HideSelf(bool AFast) {
  Profiler().Event3("TScreenSing.HideSelf", prScreen, ptScreen, petBegin);
  Log.Info("TScreenSing.HideSelf");
  // Each player's sentence list is cleared, so the next song starts with none.
  if (Players)
    for (auto& P : Players->Player) P->Sentence.clear();
  LyricsMain.Clear(), LyricsSub.Clear(), LyricsTranslate.Clear();
  if (Tex_Background && TextureManager) {
    // The cover shares its texture with the song list: only a picture of its own is released.
    if (CurrentSong && CurrentSong->Header.Background != CurrentSong->Header.Cover)
      TextureManager->RemoveTexture(const_cast<TTextureEntry*>(Tex_Background));
  }
  Tex_Background = nullptr;
  // Video, music, capture and voices are stopped before the clock is destroyed. Resetting FSing
  // then drops the callbacks that point back into this screen.
  if (FVideo) FVideo->Close();
  FVideo.reset();
  if (Music) Music->Stop();
  if (FCaptureStarted && Music) Music->CaptureStop();
  FCaptureStarted = false;
  if (Record) Record->Clear();
  FVoices.reset();
  FSing.reset();
  FSteppedMusic.reset();
  // Loaded() reports no song until the next ShowSelf loads one.
  FLoaded = false;
  TScreen::HideSelf(AFast);
  Profiler().Event3("TScreenSing.HideSelf", prScreen, ptScreen, petEnd);
}

/*
 * Runs a song selection screen over SongsDisplay's shared state for screen FScreenNum. Build
 * creates the theme's texts, icons, collections and buttons, and writes the cover and chessboard
 * geometry into that state. Reset rebuilds the song list and cover buttons once per settings
 * generation. ModelSelf and ApplyInfo copy the selected song's information into the texts and
 * toggle the chessboard layout, and View draws the covers and the song menu. Keys and the mouse
 * move the selection, and Confirm and StartSing hand the chosen song to the song menu and the Sing
 * hook. Most steps do nothing when SongsDisplay, CatSongs, Themes or the menu is absent.
 */
#include "screens/songs/ScreenCustomSongs.h"

#include <random>

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "app/Options.h"
#include "app/Profiler.h"
#include "app/platform/KeyCodes.h"
#include "screens/Translate.h"
#include "screens/options/SongSelectionRebuild.h"
#include "screens/songs/ScreenSongMenu.h"
#include "screens/songs/SongsHooks.h"
#include "songs/library/CatSongs.h"
#include "songs/library/Songs.h"
#include "ui/element/ElementData.h"
#include "ui/theme/ThemeScreens.h"
#include "ui/theme/Themes.h"

namespace {
// In chessboard mode, only the texts and statics recorded in FInfoTexts and FInfoStatics move by
// this amount.
constexpr float ChessShift = 110;  // the information moves right to make room for the grid

int RandomUpTo(int AMax) {
  // A single generator, seeded once from random_device, is shared by every call. The result
  // includes both 0 and AMax.
  static std::mt19937 Random{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, AMax)(Random);
}
}  // namespace

TSongsHooks& SongsHooks() {
  // A function-local static, so all callers share one hook set, built on first call.
  static TSongsHooks Instance;
  return Instance;
}

bool IsFilterKey(int AKey, std::uint32_t ACharCode) {
  // Space, digits and lower-case letters type into the filter.
  if (AKey == ' ' || (AKey >= '0' && AKey <= '9') || (AKey >= 'a' && AKey <= 'z')) return true;
  // Characters no key of the layout types arrive as text alone.
  return AKey == 0 && ACharCode >= 32 && ACharCode != 127;
}

char32_t FilterCharacter(int AKey, std::uint32_t ACharCode) {
  // A character code of 32 or more wins; otherwise the key code itself is used.
  return ACharCode >= 32 ? static_cast<char32_t>(ACharCode) : static_cast<char32_t>(AKey);
}

TScreenCustomSongs::TScreenCustomSongs(const TThemeElement* AThemeElement, int AScreenNum,
                                       const std::string& AClassName, const std::string& APrefix)
    : TScreen(AThemeElement), FScreenNum(AScreenNum), FClassName(AClassName), FPrefix(APrefix) {}

void TScreenCustomSongs::Build() {
  const TThemeBasic* Basic = Themes ? Themes->Screen(FPrefix) : nullptr;
  TSongsScreenState* State = SongsDisplay ? &SongsDisplay->Screen(FScreenNum) : nullptr;
  // TextOf always adds a text, from a default record when the theme lacks the section. It also
  // stores the text's theme X so ApplyInfo can shift it and shift it back.
  auto TextOf = [&](const std::string& ASection) {
    const auto* Record = Basic ? Basic->Get<TThemeText>(ASection) : nullptr;
    const int Index = AddText(Record ? *Record : TThemeText());
    FInfoTexts.emplace_back(Text.back().get(), Text.back()->FThemeText.X);
    return Index;
  };
  // StaticOf adds nothing and answers -1 without a record, so icon indices must be checked before
  // use, as Show in ApplyInfo does.
  auto StaticOf = [&](const std::string& ASection) {
    const auto* Record = Basic ? Basic->Get<TThemeStatic>(ASection) : nullptr;
    if (!Record) return -1;
    const int Index = AddStatic(*Record);
    FInfoStatics.emplace_back(Static.back().get(), Static.back()->FDrawObject.X);
    return Index;
  };
  auto CollectionOf = [&](const std::string& ASection) {
    const auto* Record = Basic ? Basic->Get<TThemeCollection>(ASection) : nullptr;
    return Record ? AddCollection(*Record) : -1;
  };
  auto ButtonOf = [&](const std::string& ASection) {
    const auto* Record = Basic ? Basic->Get<TThemeButton>(ASection) : nullptr;
    return Record ? AddButton(*Record) : -1;
  };
  // The background, legend, plain statics and texts come only from an existing theme. The named
  // elements below are requested anyway and fall back as their lambdas do.
  if (Basic) {
    pBasic = Basic;
    AddBackground(Basic->Background);
    CollectionLegend = AddCollection(Basic->CollectionLegend);
    for (const TThemeStatic& S : Basic->Static) AddStatic(S);
    for (const TThemeText& T : Basic->Text) AddText(T);
  }
  TextArtist = TextOf(FPrefix + "TextArtist");
  TextTitle = TextOf(FPrefix + "TextTitle");
  TextYear = TextOf(FPrefix + "TextYear");
  TextNumber = TextOf(FPrefix + "TextNumber");
  TextSorting = TextOf(FPrefix + "TextSorting");
  TextFilter = TextOf(FPrefix + "TextFilter");
  TextConsole = TextOf(FPrefix + "TextConsole");
  // Each info text starts empty until ApplyInfo sets it.
  for (int T : {TextArtist, TextTitle, TextYear, TextNumber, TextSorting, TextFilter, TextConsole})
    Text[static_cast<std::size_t>(T)]->SetTextOld("");
  StaticHardDisk = StaticOf(FPrefix + "HardDiskIcon");
  StaticLyrics = StaticOf(FPrefix + "LyricsIcon");
  StaticNotes = StaticOf(FPrefix + "NotesIcon");
  StaticVideo = StaticOf(FPrefix + "VideoIcon");
  CollectionLegendChessboard = CollectionOf("SongCollectionLegendChessboard");
  CollectionInfo = CollectionOf("SongCollectionInfo");
  CollectionChessboard = CollectionOf("SongCollectionChessboard");
  AddPlayerButtons();
  ButtonLeft = ButtonOf(FPrefix + "ButtonLeft");
  ButtonRight = ButtonOf(FPrefix + "ButtonRight");
  ButtonCover = ButtonOf(FPrefix + "ButtonCover");
  // Only the arrows the theme defines go into FArrows, whose visibility ApplyInfo flips with the
  // chessboard mode.
  for (int B : {ButtonLeft, ButtonRight})
    if (B >= 0)
      FArrows.emplace_back(Button[static_cast<std::size_t>(B)].get(),
                           Button[static_cast<std::size_t>(B)]->FThemeButton.X);
  if (State) {
    // This records the button count after all theme buttons have been added. Reset puts the
    // selection at this index.
    State->ButtonCoverStart = static_cast<int>(Button.size());
    if (const auto* Cover = Basic ? Basic->Get<TThemeCover>(FPrefix + "Cover") : nullptr) {
      State->CoverTheme.X = static_cast<float>(Cover->X);
      State->CoverTheme.Y = static_cast<float>(Cover->Y);
      State->CoverTheme.W = static_cast<float>(Cover->W);
      State->CoverTheme.H = static_cast<float>(Cover->H);
      // Reflections are on only for a theme value of exactly 1.
      State->CoverTheme.Reflections = Cover->Reflections == 1;
    }
    if (CollectionChessboard >= 0) {
      const TThemeCollection& C = Collection[static_cast<std::size_t>(CollectionChessboard)]->FThemeCollection;
      State->ChessTheme.XS = C.XS;
      State->ChessTheme.Y = C.Y;
      // The chessboard's cell size comes from the collection's first static. Without statics, the
      // state keeps its earlier W, WS and H.
      if (!C.Static.empty()) {
        State->ChessTheme.W = C.Static[0].W;
        State->ChessTheme.WS = C.Static[0].WS;
        State->ChessTheme.H = C.Static[0].H;
      }
    }
  }
  // The covers have the focus; they are no interactions of their own.
  SelInteraction = static_cast<int>(Button.size());
}

// Inter, CoverTime and SongTime all answer 0 without SongsDisplay.
int TScreenCustomSongs::Inter() const { return SongsDisplay ? SongsDisplay->Screen(FScreenNum).Inter : 0; }
float TScreenCustomSongs::CoverTime() const {
  return SongsDisplay ? SongsDisplay->Screen(FScreenNum).Timers.CoverTime : 0;
}
float TScreenCustomSongs::SongTime() const {
  return SongsDisplay ? SongsDisplay->Screen(FScreenNum).Timers.SongTime : 0;
}

TScreenSongMenu* TScreenCustomSongs::SongMenu() const { return TScreenSongMenu::Instance(); }

bool TScreenCustomSongs::MenuVisible() const {
  const TScreenSongMenu* Menu = SongMenu();
  return Menu && Menu->Visible();
}

void TScreenCustomSongs::Reset() {
  // Does nothing while already initialised or without SongsDisplay and CatSongs. In the latter
  // case FInitialized stays false, so the next ShowSelf tries again.
  if (FInitialized || !SongsDisplay || !CatSongs) return;
  Profiler().Event3(FClassName + ".RecreateSongs", prScreen, ptScreen, petBegin);
  // The tabs setting is applied before Rebuild so the list is built with the current setting.
  CatSongs->SetUseTabs(SongsDisplay->Settings.Tabs);
  CatSongs->Rebuild(*::Songs);
  // The old cover buttons are removed before new ones are created for the rebuilt list.
  SongsDisplay->RemoveButtons(FScreenNum);
  SongsDisplay->CreateButtons(FScreenNum);
  TSongsScreenState& S = SongsDisplay->Screen(FScreenNum);
  // The current and target positions both go back to 0.
  S.SongCurrent = S.SongTarget = 0;
  SelInteraction = S.ButtonCoverStart;
  FInitialized = true;
  Profiler().Event3(FClassName + ".RecreateSongs", prScreen, ptScreen, petEnd);
}

void TScreenCustomSongs::ShowSelf(bool AFast) {
  Profiler().Event3(FClassName + ".ShowSelf", prScreen, ptScreen, petBegin);
  Log.Info(FClassName + ".ShowSelf");
  const TSongsHooks& H = SongsHooks();
  if (H.ReadSettings) H.ReadSettings();
  // The counter is shared by every instance. Each screen compares it with its own
  // FBuiltGeneration, so every song screen that lags behind rebuilds on its next ShowSelf.
  static int SettingsGeneration = 0;
  // A non-empty notice from UpdateSongs requests a rebuild and is shown in the console after
  // ApplyInfo.
  const std::string SongsNotice = H.UpdateSongs ? H.UpdateSongs() : std::string();
  if (!SongsNotice.empty()) FlagSongSelectionRebuild();
  if (TakeSongSelectionRebuild()) ++SettingsGeneration;
  if (FBuiltGeneration != SettingsGeneration) {
    FInitialized = false;
    FBuiltGeneration = SettingsGeneration;
  }
  if (!FInitialized) Reset();
  if (TScreenSongMenu* Menu = SongMenu()) Menu->Hide(true);
  if (SongsDisplay) {
    // The preview restarts unless the Top5 hook exists and answers true.
    if (!(H.Top5IsCurrent && H.Top5IsCurrent())) {
      SongsDisplay->StopMusic();
      SongsDisplay->LoadMP3Preview(Inter());
      SongsDisplay->StartPreview();
    }
    SongsDisplay->SetScreen(FScreenNum);
    SongsDisplay->RebuildSongInformation(FScreenNum);
  }
  // ApplyInfo follows RebuildSongInformation so the texts take the rebuilt information.
  ApplyInfo();
  if (!SongsNotice.empty()) SetConsole(SongsNotice);
  TScreen::ShowSelf(AFast);
  Profiler().Event3(FClassName + ".ShowSelf", prScreen, ptScreen, petEnd);
}

void TScreenCustomSongs::SongsChanged(const std::string& ANotice) {
  if (!SongsDisplay || !CatSongs) return;
  // The selected song's file is remembered before the rebuild. Categories (Main) give an empty
  // file, so only a song selection is carried over.
  const TSong* Was = CatSongs->Entry(Inter());
  const std::string WasFile = Was && !Was->Main ? TSongs::SongFile(*Was) : std::string();
  FInitialized = false;
  Reset();
  const std::vector<TSong*>& Entries = CatSongs->Entries();
  // Selects the first visible non-category entry with the same file. If none matches, the
  // selection stays as Reset left it.
  for (std::size_t I = 0; I < Entries.size() && !WasFile.empty(); ++I)
    if (Entries[I]->Visible && !Entries[I]->Main && TSongs::SongFile(*Entries[I]) == WasFile) {
      SongsDisplay->SelectSong(FScreenNum, static_cast<int>(I), true);
      break;
    }
  SongsDisplay->RebuildSongInformation(FScreenNum);
  ApplyInfo();
  SetConsole(ANotice);
}

void TScreenCustomSongs::ShowSelfFinish() {
  // The frame rate limit is set to 60 only when the hook is present.
  if (SongsHooks().SetFPSLimit) SongsHooks().SetFPSLimit(60);
  TScreen::ShowSelfFinish();
}

bool TScreenCustomSongs::ModelSelf(float ATimeSkip) {
  // Order matters: the base model runs first, then the display's model, then ApplyInfo copies the
  // display's freshly updated information.
  const bool Result = TScreen::ModelSelf(ATimeSkip);
  if (SongsDisplay) SongsDisplay->Model(FScreenNum, ATimeSkip);
  ApplyInfo();
  return Result;
}

bool TScreenCustomSongs::Model(float ATimeSkip) {
  const bool Result = TScreen::Model(ATimeSkip);
  if (TScreenSongMenu* Menu = SongMenu()) Menu->Model(ATimeSkip);
  return Result;
}

void TScreenCustomSongs::View(float AX, float AY) {
  // Drawing order is background, layer 0 elements, covers, the chessboard's selected cover over
  // ButtonCover's rect, debug, and last the song menu so it lies on top.
  TElement::View(AX, AY);
  DrawBG();
  DrawSorted(0);
  if (SongsDisplay) {
    SongsDisplay->Draw(FScreenNum);
    if (SongsDisplay->Chessboard() && ButtonCover >= 0) {
      const TRecS R = Button[static_cast<std::size_t>(ButtonCover)]->DisplayRectOld();
      SongsDisplay->DrawSelected(FScreenNum, R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    }
  }
  DrawDebug();
  if (TScreenSongMenu* Menu = SongMenu(); Menu && Menu->Visible()) Menu->View(0, 0);
}

void TScreenCustomSongs::SetConsole(const std::string& AText) {
  if (TextConsole >= 0) Text[static_cast<std::size_t>(TextConsole)]->SetTextOld(AText);
}

void TScreenCustomSongs::ApplyInfo() {
  if (!SongsDisplay) return;
  const TSongsInfo& I = SongsDisplay->Screen(FScreenNum).Info;
  auto SetText = [&](int AIndex, const std::string& AValue) {
    // A text is set only when it differs from the new value, so unchanged texts are not set again
    // every frame.
    if (AIndex >= 0 && Text[static_cast<std::size_t>(AIndex)]->TextFull() != AValue)
      Text[static_cast<std::size_t>(AIndex)]->SetTextOld(AValue);
  };
  SetText(TextArtist, I.Artist);
  SetText(TextTitle, I.Title);
  SetText(TextYear, I.Year);
  SetText(TextNumber, I.Number);
  SetText(TextSorting, CatSongs ? Tr(SortingKey(CatSongs->SortOrder())) : std::string());
  SetText(TextFilter, FilterText(SongsDisplay->Filter().Text(), Tr("SING_SONG_SELECTION_FILTER")));
  auto Show = [&](int AIndex, bool AVisible) {
    if (AIndex >= 0) Static[static_cast<std::size_t>(AIndex)]->FThemeStatic.Visible = AVisible;
  };
  Show(StaticHardDisk, I.HardDisk);
  Show(StaticLyrics, I.Lyrics);
  Show(StaticNotes, I.Notes);
  Show(StaticVideo, I.Video);
  const bool Chess = SongsDisplay->Chessboard();
  const float Shift = Chess ? ChessShift : 0;
  // The sorting, filter and number texts keep their theme X. The other info texts and all info
  // icons are placed at their stored theme X plus the shift, so leaving chessboard mode puts them
  // back.
  for (auto& [T, X] : FInfoTexts)
    if (T != Text[static_cast<std::size_t>(TextSorting)].get() &&
        T != Text[static_cast<std::size_t>(TextFilter)].get() && T != Text[static_cast<std::size_t>(TextNumber)].get())
      T->FThemeText.X = X + Shift;
  for (auto& [S, X] : FInfoStatics) S->FDrawObject.X = X + Shift;
  // Chessboard mode swaps the arrows and the roulette legend for the cover button and the
  // chessboard legend.
  for (auto& [B, X] : FArrows) B->FThemeButton.Visible = !Chess;
  if (ButtonCover >= 0) Button[static_cast<std::size_t>(ButtonCover)]->FThemeButton.Visible = Chess;
  if (CollectionLegend >= 0) Collection[static_cast<std::size_t>(CollectionLegend)]->FThemeCollection.Visible = !Chess;
  if (CollectionLegendChessboard >= 0)
    Collection[static_cast<std::size_t>(CollectionLegendChessboard)]->FThemeCollection.Visible = Chess;
}

void TScreenCustomSongs::StopParticles() {
  if (SongsHooks().ClearEffects) SongsHooks().ClearEffects();
  if (TElement* Particles = GetElement("particles")) Particles->SetVisible(false, true);
}

void TScreenCustomSongs::StepWithEffect(bool ANext) {
  if (SongsHooks().AddEffect) {
    // Next effects start at x 753..765 and drift toward 459..759. Previous effects start at 29..41
    // and drift toward 29..329. Both start at y 215..225, and the target y is -80..520.
    const float X = ANext ? 753.0f + static_cast<float>(RandomUpTo(12)) : 29.0f + static_cast<float>(RandomUpTo(12));
    const float Y = 215.0f + static_cast<float>(RandomUpTo(10));
    const float X2 = ANext ? 759.0f - static_cast<float>(RandomUpTo(300)) : 29.0f + static_cast<float>(RandomUpTo(300));
    SongsHooks().AddEffect(ANext, X, Y, X2, static_cast<float>(RandomUpTo(600)) - 80.0f);
  }
  if (SongsDisplay) SongsDisplay->SelectSongNextVisible(FScreenNum, !ANext, false);
}

void TScreenCustomSongs::StepFromArrow(bool ANext) {
  const int B = ANext ? ButtonRight : ButtonLeft;
  if (B >= 0 && SongsHooks().AddEffect) {
    const TRecS R = Button[static_cast<std::size_t>(B)]->DisplayRectOld();
    const float CX = (R.Left + R.Right) / 2, CY = (R.Top + R.Bottom) / 2;
    // The effect starts at the arrow's centre and aims at a random point from -150 to +149 units
    // away on each axis.
    SongsHooks().AddEffect(ANext, CX, CY, CX - 150 + static_cast<float>(RandomUpTo(299)),
                           CY - 150 + static_cast<float>(RandomUpTo(299)));
  }
  if (SongsDisplay) SongsDisplay->SelectSongNextVisible(FScreenNum, !ANext, false);
}

void TScreenCustomSongs::AddFilterKey(int AKey, std::uint32_t ACharCode) {
  if (SongsDisplay) SongsDisplay->AddFilterCharacter(FScreenNum, FilterCharacter(AKey, ACharCode));
}

void TScreenCustomSongs::Confirm() {
  // Nothing happens without songs or without any visible entry.
  if (!SongsDisplay || !CatSongs || CatSongs->GetSongCount() == 0 || SongsDisplay->VisibleCount() == 0) return;
  const TSong* Entry = SongsDisplay->SelectedEntry(FScreenNum);
  if (!Entry) return;
  // A category entry opens the category instead of the song menu.
  if (Entry->Main) {
    SongsDisplay->ClickCategory(FScreenNum);
    return;
  }
  if (TScreenSongMenu* Menu = SongMenu()) Menu->ShowMenu(FScreenNum, *this);
}

void TScreenCustomSongs::StartSing(const TSingRequest& ARequest) {
  if (!SongsDisplay || !CatSongs) return;
  const TSong* Entry = SongsDisplay->SelectedEntry(FScreenNum);
  if (!Entry || Entry->Main) return;
  if (Entry->Header2.AudioMissing) {
    // Listed with its notice, but there is nothing to sing along to.
    if (SongsDisplay->Audio) SongsDisplay->Audio->Beep();
    return;
  }
  CatSongs->Selected = Inter();
  SetConsole("");
  // The sing screen plays the music the selection has open: open it now if the preview has not.
  SongsDisplay->EnsureMusicOpen(FScreenNum);
  // The preview stops while, per the comment above, the music the sing screen needs stays open.
  SongsDisplay->StopMusicKeepOpen();
  if (SongsHooks().Sing) SongsHooks().Sing(*this, ARequest);
}

bool TScreenCustomSongs::CommonKey(int AKey, std::uint32_t ACharCode, std::uint16_t AModifiers, bool& AResult) {
  // AResult starts as true, and only F4 with Alt held sets it false. The return value says whether
  // one of these keys matched.
  AResult = true;
  const bool Chess = SongsDisplay && SongsDisplay->Chessboard();
  switch (AKey) {
    case Keys::Backspace:
      if (SongsDisplay) SongsDisplay->RemoveFilterCharacter(FScreenNum);
      return true;
    case Keys::Return:
    case Keys::KPEnter:
      Confirm();
      return true;
    case Keys::Right:
      StepWithEffect(true);
      return true;
    case Keys::Left:
      StepWithEffect(false);
      return true;
    case Keys::F4:
      AResult = !AltHeld(AModifiers);
      return true;
    default:
      break;
  }
  // Paging keys work only in chessboard mode, and the option sort keys only outside it. Both are
  // checked after the fixed keys above, so a sort key bound to one of those keys never sorts.
  if (Chess && SongsDisplay) {
    switch (AKey) {
      case Keys::PageUp:
        SongsDisplay->SelectChessPageUp(FScreenNum);
        return true;
      case Keys::PageDown:
        SongsDisplay->SelectChessPageDown(FScreenNum);
        return true;
      case Keys::Home:
        SongsDisplay->SelectChessHome(FScreenNum);
        return true;
      case Keys::End:
        SongsDisplay->SelectChessEnd(FScreenNum);
        return true;
      default:
        break;
    }
  } else if (SongsDisplay && Options) {
    if (AKey == Options->Settings.KeySortPrev || AKey == Options->Settings.KeySortNext) {
      SongsDisplay->SortNext(FScreenNum, AKey == Options->Settings.KeySortPrev);
      return true;
    }
  }
  (void)ACharCode;
  return false;
}

bool TScreenCustomSongs::ParseMouse(int AAction, int AX, int AY) {
  // A visible song menu takes all mouse input.
  if (TScreenSongMenu* Menu = SongMenu(); Menu && Menu->Visible()) return Menu->ParseMouse(AAction, AX, AY);
  float X = 0, Y = 0;
  MouseToRender(ElementScreen().Mouse, AX, AY, X, Y);
  if (SongsDisplay) {
    const TSongsScreenState& S = SongsDisplay->Screen(FScreenNum);
    // The arrows first: they lie above the ring.
    for (int B : {ButtonLeft, ButtonRight}) {
      // Hidden arrows, as in chessboard mode, are skipped.
      if (B < 0 || !Button[static_cast<std::size_t>(B)]->Visible()) continue;
      TMenuButton& Arrow = *Button[static_cast<std::size_t>(B)];
      const bool Over = InRegion(X, Y, Arrow.DisplayRectOld());
      if (AAction == maMove) Arrow.SetSelect(Over);
      if (AAction == maLeftDown && Over) {
        StepFromArrow(B == ButtonRight);
        return true;
      }
    }
    // In chessboard mode, moving over another cover selects it. A click on the selected cover
    // confirms it, and a click on any other cover selects that one.
    const int Cover = SongsDisplay->CoverAt(FScreenNum, X, Y);
    if (Cover >= 0) {
      if (AAction == maMove && SongsDisplay->Chessboard() && Cover != S.Inter) {
        SongsDisplay->SelectSong(FScreenNum, Cover, false);
        return true;
      }
      if (AAction == maLeftDown) {
        if (Cover == S.Inter)
          Confirm();
        else
          SongsDisplay->SelectSong(FScreenNum, Cover, false);
        return true;
      }
    }
    // The wheel is handled here only with SongsDisplay. All other actions fall through to the base
    // screen.
    if (AAction == maWheelUp || AAction == maWheelDown) {
      MouseWheel(AAction == maWheelUp);
      return true;
    }
  }
  return TScreen::ParseMouse(AAction, AX, AY);
}

void TScreenCustomSongs::DumpState(nlohmann::json& AState) const {
  nlohmann::json Songs;
  if (!SongsDisplay) {
    // Without a display, "songs" is null.
    AState["songs"] = nullptr;
    return;
  }
  const TSongsScreenState& S = SongsDisplay->Screen(FScreenNum);
  const TSong* Entry = SongsDisplay->SelectedEntry(FScreenNum);
  Songs["mode"] = SongsDisplay->Chessboard() ? "chessboard" : "roulette";
  // This is -1 when no entry is selected.
  Songs["selected"] = Entry ? S.Inter : -1;
  Songs["number"] = S.Info.Number;
  Songs["artist"] = S.Info.Artist;
  Songs["title"] = S.Info.Title;
  Songs["duet"] = S.Info.Duet;
  Songs["instrumental"] = S.Info.Instrumental;
  Songs["audio_missing"] = S.Info.AudioMissing;
  Songs["year"] = S.Info.Year;
  Songs["filter"] = SongsDisplay->Filter().Text();
  Songs["notice"] = TextConsole >= 0 ? Text[static_cast<std::size_t>(TextConsole)]->TextFull() : std::string();
  nlohmann::json Covers = nlohmann::json::array();
  for (const TDrawnCover& C : S.Drawn)
    Covers.push_back({{"index", C.Index}, {"x", C.X}, {"y", C.Y}, {"w", C.W}, {"h", C.H}});
  Songs["covers"] = std::move(Covers);
  const TPreviewState& P = SongsDisplay->Preview();
  // The preview fields stay empty or zero unless a preview file is playing.
  const bool Playing = P.Playing && !P.File.empty();
  Songs["preview"] = {{"file", Playing ? P.File : std::string()},
                      {"position", Playing && SongsDisplay->Audio ? SongsDisplay->Audio->Position() : 0.0},
                      {"volume", Playing ? P.Volume : 0.0}};
  const TScreenSongMenu* Menu = SongMenu();
  Songs["menu"] = Menu && Menu->Visible() ? nlohmann::json(Menu->ButtonTexts()) : nlohmann::json(nullptr);
  // medley_eligible is added only when the menu is visible and has more buttons than the
  // MedleyButton index.
  if (Menu && Menu->Visible() && Menu->Count() > TScreenSongMenu::MedleyButton)
    Songs["medley_eligible"] = Menu->Medley().Eligible();
  AState["songs"] = std::move(Songs);
}

/*
 * Holds the state behind the song selection screens. There are two screen states, one for screen
 * number 1 and one for every other number. Each has a cover per category-list entry, the selected
 * index Inter, and a scroll position easing from SongCurrent toward SongTarget. Selecting, sorting
 * and filtering change Inter and the targets. SelectionChanged, which waits while the display is
 * locked, then reloads the preview music, rebuilds the information texts and lays the covers out
 * as a roulette ring or a chessboard. Each frame, Model eases the scroll and runs the timers for
 * the full-cover fade and the preview. Draw paints the visible covers by depth and records their
 * rectangles for CoverAt.
 */
#include "screens/songs/SongsDisplay.h"

#include <algorithm>
#include <filesystem>

#include "app/Log.h"
#include "app/Profiler.h"
#include "app/TextEncoding.h"
#include "graphics/textures/TextureManager.h"
#include "screens/Translate.h"
#include "songs/model/SongFiles.h"
#include "songs/Covers.h"
#include "songs/library/CatSongs.h"
#include "songs/library/Songs.h"
#include "ui/element/Element.h"
#include "ui/widgets/WidgetBackend.h"

// The global instance, used for example by the medley start to open the first song's music.
std::unique_ptr<TSongsDisplay> SongsDisplay;

namespace {
// A typed character as UTF-8; nothing for what is no character (a lone surrogate, past U+10FFFF).
std::string Utf8(char32_t C) {
  std::string S;
  // Code points in U+D800..U+DFFF and from U+110000 up give an empty string, which
  // AddFilterCharacter then ignores.
  if ((C >= 0xD800 && C < 0xE000) || C >= 0x110000) return S;
  AppendUtf8(S, static_cast<std::uint32_t>(C));
  return S;
}

bool FileExists(const std::string& AFile) {
  std::error_code Error;
  // The error_code overload reports an unreadable path as false instead of throwing, and an empty
  // name is never a file.
  return !AFile.empty() && std::filesystem::is_regular_file(AFile, Error);
}

// The first or last visible entry, -1 when none is (the list's own answer is then 0 or the
// last entry, which is hidden).
int VisibleEnd(const TCatSongs& ACatSongs, bool ALast) {
  const int Index = ALast ? ACatSongs.VisibleLast() : ACatSongs.VisibleFirst();
  const TSong* Entry = ACatSongs.Entry(Index);
  return Entry && Entry->Visible ? Index : -1;
}

// A cover is drawn only where it can be seen.
bool OnScreen(const TCoverPlace& P) { return P.Visible && P.X + P.W > 0 && P.X < 800 && P.Y + P.H > 0 && P.Y < 600; }
}  // namespace

TSongsDisplay::TSongsDisplay(TCatSongs& ACatSongs, TSongs& ASongs) : FCatSongs(ACatSongs), FSongs(ASongs) {}

TSongsDisplay::~TSongsDisplay() = default;

// Every number other than 1 shares the state of screen 0.
TSongsScreenState& TSongsDisplay::Screen(int AScreenNum) { return FScreens[AScreenNum == 1 ? 1 : 0]; }
const TSongsScreenState& TSongsDisplay::Screen(int AScreenNum) const { return FScreens[AScreenNum == 1 ? 1 : 0]; }

std::string TSongsDisplay::EntryFile(const TSong& AEntry, const std::string& AName) {
  if (AName.empty()) return {};
  // An empty name gives an empty string rather than the song's directory, so callers can test the
  // result for emptiness.
  return (std::filesystem::path(AEntry.Header2.Dir) / AName).string();
}

TSong* TSongsDisplay::SelectedEntry(int AScreenNum) const { return FCatSongs.Entry(Screen(AScreenNum).Inter); }

int TSongsDisplay::VisibleCount() const { return FCatSongs.GetVisibleCoversCount(); }

int TSongsDisplay::SelectedVisibleIndex(int AScreenNum) const {
  return FCatSongs.GetVisibleCoverIndexFromCoverIndex(Screen(AScreenNum).Inter);
}

void TSongsDisplay::Progress(int AIndex, int ACount) {
  if (OnCoverProgress) OnCoverProgress(ItemProgress(AIndex, ACount));
}

// ---- covers cache and buttons ----

void TSongsDisplay::UpdateCoversCache() {
  Log.Info("TSongsDisplay.PreloadCovers");
  if (!Covers) return;
  const int Count = FSongs.GetCount();
  bool Added = false;
  for (int I = 0; I < Count; ++I) {
    // Saved now and then, so a crash during a long first build keeps most of the work.
    if (I % 1000 == 0 && Added) {
      Covers->Save();
      Added = false;
    }
    if (I % 10 == 0) Progress(I, Count);
    TSong& Song = *FSongs.Songs[static_cast<std::size_t>(I)];
    // Songs with no cover name, or whose cover file was not found, are skipped.
    if (Song.Header.Cover.empty() || !Song.Header2.CoverExists) continue;
    const std::string Name = EntryFile(Song, Song.Header.Cover);
    if (!Covers->CoverExists(Name) && Covers->AddCoverFromFile(Name)) Added = true;
  }
  // Writes whatever was added since the last periodic save.
  if (Added) Covers->Save();
}

void TSongsDisplay::PreloadCovers() {
  Profiler().Event3("TSongsDisplay.PreloadCovers", prScreen, ptGraphics, petBegin);
  const int Count = FSongs.GetCount();
  IWidgetBackend& B = WidgetBackend();
  for (int I = 0; I < Count; ++I) {
    if (I % 10 == 0) Progress(I, Count);
    TSong& Song = *FSongs.Songs[static_cast<std::size_t>(I)];
    if (Song.Header.Cover.empty() || !Song.Header2.CoverExists) continue;
    const std::string Name = EntryFile(Song, Song.Header.Cover);
    // Requests a draw object for each cached cover and discards the result, so the backend has
    // handled the cover before the screen first draws it.
    if (Covers && Covers->CoverExists(Name)) B.GetDrawObject(Name, "Plain", true, 0, 0);
  }
  Profiler().Event3("TSongsDisplay.PreloadCovers", prScreen, ptGraphics, petEnd);
}

std::string TSongsDisplay::CoverPicture(TSong& AEntry) const {
  // A cover name whose file was not found is cleared on the song itself, so later calls go
  // straight to the default SongCover texture.
  if (!AEntry.Header.Cover.empty() && !AEntry.Header2.CoverExists) AEntry.Header.Cover.clear();
  if (AEntry.Header.Cover.empty()) return WidgetBackend().TextureFile("SongCover");
  return EntryFile(AEntry, AEntry.Header.Cover);
}

// Rebuilds one screen's covers to match the current category list, one per entry, adding missing
// cover files to the cache; category entries are never added. Inter is clamped into the new range:
// Inter 40 with 25 entries becomes 24, and 0 when the list is empty. The cover at Inter is then
// marked selected.
void TSongsDisplay::CreateButtons(int AScreenNum) {
  Log.Info("TSongsDisplay.CreateButtons begin, AScreenNum=" + std::to_string(AScreenNum));
  TSongsScreenState& S = Screen(AScreenNum);
  if (Covers) Covers->OptimizeList();
  const int Count = FCatSongs.GetSongCount();
  S.Covers.clear();
  S.Covers.resize(static_cast<std::size_t>(Count));
  bool Added = false;
  for (int I = 0; I < Count; ++I) {
    TSong& Entry = *FCatSongs.Entry(I);
    TSongCover& C = S.Covers[static_cast<std::size_t>(I)];
    C.Picture = CoverPicture(Entry);
    if (!Entry.Main && !Entry.Header.Cover.empty() && Covers && !Covers->CoverExists(C.Picture) &&
        Covers->AddCoverFromFile(C.Picture))
      Added = true;
    if (I % 10 == 0) Progress(I, Count);
  }
  // Reports completion explicitly, since the loop reports only on every tenth entry.
  if (OnCoverProgress) OnCoverProgress(1.0f);
  // Only a cache that changed is written: a re-sort of a large library stays quick.
  if (Added && Covers) Covers->Save();
  S.Inter = std::clamp(S.Inter, 0, std::max(0, Count - 1));
  if (Count > 0) S.Covers[static_cast<std::size_t>(S.Inter)].Selected = true;
  S.Timers.CoverTime = 0;
  S.Created = true;
  Log.Info("TSongsDisplay.CreateButtons end");
}

// Releases every full cover before dropping the covers and the drawn rectangles. Sort calls this
// before the list is rebuilt, and CreateButtons fills the covers again afterwards.
void TSongsDisplay::RemoveButtons(int AScreenNum) {
  TSongsScreenState& S = Screen(AScreenNum);
  for (TSongCover& C : S.Covers) ReleaseFull(C);
  S.Covers.clear();
  S.Drawn.clear();
  S.Inter = 0;
  S.Created = false;
}

void TSongsDisplay::ReleaseFull(TSongCover& ACover) {
  if (!ACover.FullLoaded) return;
  // The full picture is a texture of its own only when the thumbnail came from the cache;
  // otherwise both are one texture, which must stay.
  if (TextureManager && Covers && Covers->CoverExists(ACover.Picture))
    TextureManager->RemoveTexture(ACover.Picture, false);
  ACover.Full = TDrawObject();
  ACover.FullLoaded = false;
  ACover.FullAlpha = 0;
}

void TSongsDisplay::LoadFullCover(int AScreenNum, int ACatSongNum) {
  Log.Debug("TSongsDisplay.LoadFullCover");
  TSongsScreenState& S = Screen(AScreenNum);
  // An index outside this screen's covers is ignored.
  if (ACatSongNum < 0 || ACatSongNum >= static_cast<int>(S.Covers.size())) return;
  TSongCover& C = S.Covers[static_cast<std::size_t>(ACatSongNum)];
  // A full picture already loaded is kept, so repeated calls for the same cover load it only once.
  if (C.Picture.empty() || C.FullLoaded) return;
  C.Full = WidgetBackend().GetDrawObject(C.Picture, "plain", false, 0, 0);
  C.FullLoaded = true;
  // It starts transparent, and Model sets its alpha from the timers each frame.
  C.FullAlpha = 0;
}

void TSongsDisplay::UnloadFullCover(int AScreenNum) {
  Log.Debug("SongsDisplay.UnloadFullCover");
  TSongsScreenState& S = Screen(AScreenNum);
  if (S.Inter < 0 || S.Inter >= static_cast<int>(S.Covers.size())) return;
  // Released, not only hidden: a long browse would otherwise keep every full picture it passed.
  ReleaseFull(S.Covers[static_cast<std::size_t>(S.Inter)]);
}

// ---- music ----

void TSongsDisplay::StopMusic() {
  // Also forgets the preview file, so EnsureMusicOpen loads again and StartPreview does nothing
  // until then.
  if (Audio) Audio->Close();
  FPreview = TPreviewState();
}

void TSongsDisplay::OpenMusic(const std::string& AFile, const TSong& AEntry) {
  // If the open fails, FPreview stays as the caller's StopMusic left it, empty, so nothing can be
  // played.
  if (AFile.empty() || !Audio || !Audio->Open(AFile)) return;
  // Without a preview start set in the song, playback starts a quarter of the way into the track:
  // a 200-second song starts at 50 seconds.
  const double Start = AEntry.Header.PreviewStart >= 0 ? AEntry.Header.PreviewStart : Audio->Length() / 4.0;
  Audio->MoveTo(Start);
  FPreview.File = AFile;
  // The 0..10 setting maps to a 0..1 volume after clamping: 7 gives 0.7, and 14 gives 1.0.
  FPreview.Volume = std::clamp(Settings.PreviewVolume, 0, 10) / 10.0;
  Audio->SetVolume(FPreview.Volume);
}

void TSongsDisplay::LoadMP3(int ACatSongNum) {
  StopMusic();
  const TSong* Entry = FCatSongs.Entry(ACatSongNum);
  if (!Entry || Entry->Main) return;
  std::string File = EntryFile(*Entry, SongMusicFile(*Entry, Settings.Instrumental));
  // When the named music file is missing, any music file found in the song's directory is used
  // instead. LoadMP3Preview has no such fallback.
  if (!FileExists(File)) {
    const std::string Found = FindMp3InDir(Entry->Header2.Dir);
    File = Found.empty() ? std::string() : EntryFile(*Entry, Found);
  }
  OpenMusic(File, *Entry);
}

void TSongsDisplay::LoadMP3Preview(int ACatSongNum) {
  StopMusic();
  const TSong* Entry = FCatSongs.Entry(ACatSongNum);
  if (!Entry || Entry->Main) return;
  OpenMusic(EntryFile(*Entry, SongMusicFile(*Entry, Settings.Instrumental)), *Entry);
}

void TSongsDisplay::EnsureMusicOpen(int AScreenNum) {
  if (FPreview.File.empty()) LoadMP3(Screen(AScreenNum).Inter);
}

void TSongsDisplay::StopMusicKeepOpen() {
  // Stops playback but keeps the file open and recorded, so a later StartPreview can play it
  // again.
  if (Audio && !FPreview.File.empty()) Audio->Stop();
  FPreview.Playing = false;
}

void TSongsDisplay::StartPreview() {
  if (FPreview.File.empty() || !Audio) return;
  Audio->Play();
  FPreview.Playing = true;
}

// ---- sorting and information ----

void TSongsDisplay::SortNext(int AScreenNum, bool AReverse) {
  FFilter.Clear();
  const int Order = FCatSongs.SortOrder();
  Sort(AScreenNum, AReverse ? (Order + 5) % 6 : (Order + 1) % 6);
  RebuildSongInformation(AScreenNum);
}

// Remembers the selected entry by LoadID, or 0 when there is none, then rebuilds the list in the
// new order and selects that entry again. Music is stopped in between.
void TSongsDisplay::Sort(int AScreenNum, int ASortOrder) {
  const TSong* Entry = SelectedEntry(AScreenNum);
  const int LoadID = Entry ? Entry->Header2.LoadID : 0;
  RemoveButtons(AScreenNum);
  FCatSongs.SetSortOrder(ASortOrder);
  FCatSongs.SetUseTabs(Settings.Tabs);
  FCatSongs.Rebuild(FSongs);
  CreateButtons(AScreenNum);
  StopMusic();
  ShowSongByLoadID(AScreenNum, LoadID);
  Layout(AScreenNum);
}

std::string AppendSongMark(const std::string& AText, const std::string& AMark) {
  // No separator is added when either part is empty: ("", "Duet") gives "Duet", and ("(1999)",
  // "Duet") gives "(1999) Duet".
  if (AText.empty() || AMark.empty()) return AText + AMark;
  return AText + " " + AMark;
}

std::string SongYearText(int AYear, bool ADuet, const std::string& ADuetMark) {
  // A year of 0 gives no text, and only the duet mark can appear.
  const std::string Text = AYear != 0 ? "(" + std::to_string(AYear) + ")" : std::string();
  return ADuet ? AppendSongMark(Text, ADuetMark) : Text;
}

// Resets the information to defaults, then fills it from the selected entry; with no visible cover
// or no entry, only the not-found title is set. A category shows its place among the visible tabs
// and a song its place among the visible songs, both counted from one. The third visible song of
// 40 gives NumberText(3, 40).
void TSongsDisplay::RebuildSongInformation(int AScreenNum) {
  TSongsScreenState& S = Screen(AScreenNum);
  TSongsInfo& I = S.Info;
  I = TSongsInfo();
  const TSong* Entry = SelectedEntry(AScreenNum);
  if (VisibleCount() == 0 || !Entry) {
    I.Title = Tr("SING_SONG_NO_SONG_FOUND");
    return;
  }
  I.NoSong = false;
  I.Artist = Entry->Header.Artist;
  I.Title = Entry->Header.Title;
  I.Duet = !Entry->Main && Entry->Header.Duet;
  const std::string DuetMark = Tr("SING_DUET");
  I.Year = SongYearText(Entry->Header.Year, I.Duet, DuetMark);
  I.Instrumental = !Entry->Main && !Entry->Header.Instrumental.empty();
  I.AudioMissing = !Entry->Main && Entry->Header2.AudioMissing;
  if (I.Instrumental) I.Year = AppendSongMark(I.Year, Tr("SING_INSTRUMENTAL_MARK"));
  if (I.AudioMissing) I.Year = AppendSongMark(I.Year, Tr("SING_NO_AUDIO"));
  if (Entry->Main) {
    I.Number = NumberText(FCatSongs.GetVisibleTabIndexFromCoverIndex(S.Inter) + 1, FCatSongs.GetVisibleTabsCount());
  } else {
    I.Number = NumberText(FCatSongs.GetVisibleSongIndexFromCoverIndex(S.Inter) + 1, FCatSongs.GetVisibleSongsCount());
    I.Lyrics = Entry->Header.Lyrics;
    I.Notes = Entry->Header.Notes;
    I.HardDisk = Entry->Enabled;
    I.Video = !Entry->Header.Video.empty();
  }
}

// ---- layout ----

void TSongsDisplay::SetScreen(int AScreenNum) {
  // Any number other than 1 is stored as 0.
  FScreenNum = AScreenNum == 1 ? 1 : 0;
  Layout(FScreenNum);
}

void TSongsDisplay::Layout(int AScreenNum) {
  if (Chessboard())
    SetScrollChess(AScreenNum);
  else
    SetScrollRoulette(AScreenNum);
}

// Gives each visible entry the next ring position V, so hidden entries leave no gap in the ring.
// Hidden entries are marked invisible and are not drawn.
void TSongsDisplay::SetScrollRoulette(int AScreenNum) {
  TSongsScreenState& S = Screen(AScreenNum);
  const int N = VisibleCount();
  const float AspectW = ElementScreen().ScreenAspectW;
  int V = 0;
  for (std::size_t I = 0; I < S.Covers.size(); ++I) {
    TSongCover& C = S.Covers[I];
    const TSong* Entry = FCatSongs.Entry(static_cast<int>(I));
    if (Entry && Entry->Visible)
      C.Place = RoulettePlace(V++, S.SongCurrent, N, S.CoverTheme, AspectW);
    else
      C.Place.Visible = false;
  }
}

void TSongsDisplay::SetScrollChess(int AScreenNum) {
  TSongsScreenState& S = Screen(AScreenNum);
  // The grid works out its column count from the theme, the row count and the screen aspect. The
  // count is stored for the chessboard key steps.
  const TChessGrid Grid = ChessGrid(S.ChessTheme, ChessCountH, ElementScreen().ScreenAspectW);
  ChessCountW = Grid.CountW;
  const int Buttons = static_cast<int>(S.Covers.size());
  int J = 0;
  for (int I = 0; I < Buttons; ++I) {
    TSongCover& C = S.Covers[static_cast<std::size_t>(I)];
    const TSong* Entry = FCatSongs.Entry(I);
    if (Entry && Entry->Visible)
      C.Place = ChessPlace(Grid, J++, I, Buttons, FChessTopLine, ChessCountH, I == S.Inter, S.CoverTheme.Reflections);
    else
      C.Place.Visible = false;
  }
}

void TSongsDisplay::ChessKeepVisible(int AScreenNum) {
  // Moves the top row only as far as needed to keep the selected visible cover on the board.
  FChessTopLine = ::ChessKeepVisible(SelectedVisibleIndex(AScreenNum), ChessCountW, ChessCountH, FChessTopLine);
}

// ---- selection ----

void TSongsDisplay::ResetTimers(int AScreenNum) { Screen(AScreenNum).Timers = TSelectionTimers(); }

// Ignored for an index with no entry or no cover. Otherwise it moves the Selected flag and sets
// the scroll target to the entry's visible position. With AImmediately it snaps there; without it,
// Model eases toward it.
void TSongsDisplay::SelectSong(int AScreenNum, int ACatSongNum, bool AImmediately) {
  Log.Debug("TSongsDisplay.SelectSong (CatSongNum = " + std::to_string(ACatSongNum) + ")");
  TSongsScreenState& S = Screen(AScreenNum);
  if (!FCatSongs.Entry(ACatSongNum) || ACatSongNum >= static_cast<int>(S.Covers.size())) return;
  FScreenNum = AScreenNum;
  ResetTimers(AScreenNum);
  UnloadFullCover(AScreenNum);
  if (S.Inter >= 0 && S.Inter < static_cast<int>(S.Covers.size()))
    S.Covers[static_cast<std::size_t>(S.Inter)].Selected = false;
  S.Inter = ACatSongNum;
  S.Covers[static_cast<std::size_t>(S.Inter)].Selected = true;
  const int N = VisibleCount();
  S.SongTarget = static_cast<float>(FCatSongs.GetVisibleCoverIndexFromCoverIndex(ACatSongNum));
  // The ring turns the short way round.
  if (N > 0) {
    // With 10 visible covers, current 9 and target 1, the difference is -8, past -5, so current
    // becomes -1 and the ring moves two steps forward.
    const float Half = static_cast<float>(N) / 2.0f;
    while (S.SongTarget - S.SongCurrent > Half) S.SongCurrent += static_cast<float>(N);
    while (S.SongCurrent - S.SongTarget > Half) S.SongCurrent -= static_cast<float>(N);
  }
  if (AImmediately) S.SongCurrent = S.SongTarget;
  // While locked, the refresh is only recorded, and Unlock runs it once.
  if (FLocked)
    FNeedRefresh = true;
  else
    SelectionChanged(AScreenNum);
}

// Moves Inter to the next visible entry in the given direction, wrapping around the list. The
// scroll target moves exactly one step however many hidden entries were skipped, because the
// target counts visible positions. Returns false with no entries or no visible ones. Music and
// information are left for the caller to refresh.
bool TSongsDisplay::StepSelection(int AScreenNum, bool AReverse) {
  TSongsScreenState& S = Screen(AScreenNum);
  const int Count = std::min(FCatSongs.GetSongCount(), static_cast<int>(S.Covers.size()));
  const int N = VisibleCount();
  if (Count == 0 || N == 0) return false;
  ResetTimers(AScreenNum);
  UnloadFullCover(AScreenNum);
  const int D = AReverse ? -1 : 1;
  int Next = std::clamp(S.Inter, 0, Count - 1);
  for (int K = 0; K < Count; ++K) {
    // The double modulo keeps the result non-negative: with Count 5, Next 0 and D -1, it gives 4.
    Next = ((Next + D) % Count + Count) % Count;
    if (FCatSongs.Entry(Next)->Visible) break;
  }
  S.SongTarget += static_cast<float>(D);
  if (S.Inter >= 0 && S.Inter < Count) S.Covers[static_cast<std::size_t>(S.Inter)].Selected = false;
  S.Inter = Next;
  S.Covers[static_cast<std::size_t>(Next)].Selected = true;
  WrapScroll(S.SongTarget, S.SongCurrent, N);
  return true;
}

// With ATabOnly and tabs on, it keeps stepping until a category entry is reached. The loop is
// bounded by the list size, so it ends even when no category is reachable.
void TSongsDisplay::SelectSongNextVisible(int AScreenNum, bool AReverse, bool ATabOnly) {
  if (VisibleCount() == 0) return;
  FScreenNum = AScreenNum;
  StepSelection(AScreenNum, AReverse);
  if (ATabOnly && Settings.Tabs && FCatSongs.GetVisibleTabsCount() > 0) {
    for (int K = 0; K < FCatSongs.GetSongCount(); ++K) {
      const TSong* Entry = SelectedEntry(AScreenNum);
      if (!Entry || Entry->Main) break;
      StepSelection(AScreenNum, AReverse);
    }
  }
  if (FLocked)
    FNeedRefresh = true;
  else
    SelectionChanged(AScreenNum);
}

void TSongsDisplay::SelectSongRandom(int AScreenNum) {
  const int N = VisibleCount();
  if (N == 0) return;
  // Picks among visible positions and maps the pick back to a list index, so a hidden entry is
  // never chosen.
  std::uniform_int_distribution<int> Pick(0, N - 1);
  SelectSong(AScreenNum, FCatSongs.GetCoverIndexFromVisibleCoverIndex(Pick(FRandom)), false);
}

void TSongsDisplay::SelectionChanged(int AScreenNum) {
  // The pending flag is cleared first, so Unlock does not run the refresh a second time.
  FNeedRefresh = false;
  if (Audio) Audio->PlayChange();
  const TSong* Entry = SelectedEntry(AScreenNum);
  // A category entry or an empty list silences the preview; a song opens its music at the preview
  // position.
  if (!Entry || Entry->Main || VisibleCount() == 0)
    StopMusic();
  else
    LoadMP3(Screen(AScreenNum).Inter);
  RebuildSongInformation(AScreenNum);
  if (Chessboard()) ChessKeepVisible(AScreenNum);
  Layout(AScreenNum);
}

void TSongsDisplay::Unlock(int AScreenNum) {
  FLocked = false;
  if (FNeedRefresh) SelectionChanged(AScreenNum);
}

// Takes ACount single steps under the lock, so music, information and layout are refreshed once at
// the end instead of once per step.
void TSongsDisplay::Steps(int AScreenNum, int ACount, bool AReverse) {
  if (ACount <= 0) return;
  Lock();
  for (int K = 0; K < ACount; ++K) StepSelection(AScreenNum, AReverse);
  FNeedRefresh = true;
  Unlock(AScreenNum);
}

void TSongsDisplay::SelectChessUp(int AScreenNum) {
  if (!Chessboard() || VisibleCount() == 0) return;
  Steps(AScreenNum, ChessUpSteps(SelectedVisibleIndex(AScreenNum), ChessCountW), true);
}

void TSongsDisplay::SelectChessDown(int AScreenNum) {
  if (!Chessboard() || VisibleCount() == 0) return;
  Steps(AScreenNum, ChessDownSteps(SelectedVisibleIndex(AScreenNum), ChessCountW, VisibleCount()), false);
}

void TSongsDisplay::SelectChessPageUp(int AScreenNum) {
  if (!Chessboard() || VisibleCount() == 0) return;
  Steps(AScreenNum, ChessPageUpSteps(SelectedVisibleIndex(AScreenNum), ChessCountW, ChessCountH), true);
}

void TSongsDisplay::SelectChessPageDown(int AScreenNum) {
  if (!Chessboard() || VisibleCount() == 0) return;
  Steps(AScreenNum, ChessPageDownSteps(SelectedVisibleIndex(AScreenNum), ChessCountW, ChessCountH, VisibleCount()),
        false);
}

void TSongsDisplay::SelectChessHome(int AScreenNum) {
  const int First = VisibleEnd(FCatSongs, false);
  if (Chessboard() && First >= 0) SelectSong(AScreenNum, First, true);
}

void TSongsDisplay::SelectChessEnd(int AScreenNum) {
  const int Last = VisibleEnd(FCatSongs, true);
  if (Chessboard() && Last >= 0) SelectSong(AScreenNum, Last, true);
}

// Acts only on a category entry. Opening or closing a category can change how many visible entries
// come before the selection. The change in its visible index is added to both scroll values, so
// the ring does not swing to catch up.
void TSongsDisplay::ClickCategory(int AScreenNum) {
  TSongsScreenState& S = Screen(AScreenNum);
  const TSong* Entry = SelectedEntry(AScreenNum);
  if (!Entry || !Entry->Main) return;
  const int Before = FCatSongs.GetVisibleCoverIndexFromCoverIndex(S.Inter);
  FCatSongs.ClickCategoryButton(S.Inter);
  const int Shift = FCatSongs.GetVisibleCoverIndexFromCoverIndex(S.Inter) - Before;
  S.SongCurrent += static_cast<float>(Shift);
  S.SongTarget += static_cast<float>(Shift);
  Layout(AScreenNum);
  RebuildSongInformation(AScreenNum);
}

// Fails for a LoadID whose entry is missing, hidden or beyond the covers. On success the scroll
// snaps to the entry without easing, and the cover timer restarts.
bool TSongsDisplay::SelectByLoadID(int AScreenNum, int ALoadID) {
  TSongsScreenState& S = Screen(AScreenNum);
  const int Num = FCatSongs.GetNumByLoadID(ALoadID);
  const TSong* Entry = FCatSongs.Entry(Num);
  if (!Entry || !Entry->Visible || Num >= static_cast<int>(S.Covers.size())) return false;
  if (S.Inter >= 0 && S.Inter < static_cast<int>(S.Covers.size()))
    S.Covers[static_cast<std::size_t>(S.Inter)].Selected = false;
  S.Inter = Num;
  S.Covers[static_cast<std::size_t>(Num)].Selected = true;
  S.Timers.CoverTime = 0;
  S.SongTarget = S.SongCurrent = static_cast<float>(FCatSongs.GetVisibleCoverIndexFromCoverIndex(Num));
  return true;
}

// If the song is inside a closed category, that category is opened and the lookup is tried again.
// A beep marks a song that still cannot be shown.
void TSongsDisplay::ShowSongByLoadID(int AScreenNum, int ALoadID) {
  if (SelectByLoadID(AScreenNum, ALoadID)) return;
  const TSong* Entry = FCatSongs.Entry(FCatSongs.GetNumByLoadID(ALoadID));
  if (Entry && !Entry->Main) FCatSongs.ShowCategory(Entry->ParentCatNum);
  if (SelectByLoadID(AScreenNum, ALoadID)) return;
  if (Audio) Audio->Beep();
}

// ---- filter ----

void TSongsDisplay::AddFilterCharacter(int AScreenNum, char32_t ACharacter) {
  const std::string Text = Utf8(ACharacter);
  if (Text.empty()) return;
  FFilter.AddCharacter(Text);
  UpdateFilter(AScreenNum);
}

void TSongsDisplay::RemoveFilterCharacter(int AScreenNum) {
  if (FFilter.Empty()) return;
  FFilter.RemoveLastCharacter();
  UpdateFilter(AScreenNum);
}

void TSongsDisplay::ClearFilter(int AScreenNum) {
  FFilter.Clear();
  UpdateFilter(AScreenNum);
}

// Applies the filter text. It then keeps the selected song if it is still shown, or keeps a
// category that is still visible. Otherwise it falls back to the first visible entry and opens its
// music at the preview point. The timers are restored when the selection stays, so typing does not
// restart the cover fade or the preview. The scroll snaps to the selection, and the chessboard
// returns to the top row before being kept visible.
void TSongsDisplay::UpdateFilter(int AScreenNum) {
  TSongsScreenState& S = Screen(AScreenNum);
  const TSong* Entry = SelectedEntry(AScreenNum);
  const int LoadID = Entry ? Entry->Header2.LoadID : -1;
  const TSelectionTimers Timers = S.Timers;
  FCatSongs.Filter(FFilter.Text());
  // A category entry (LoadID 0) is found again by its place, not by the first LoadID 0.
  const bool Kept = Entry && !Entry->Main && SelectByLoadID(AScreenNum, LoadID);
  if (Kept) {
    S.Timers = Timers;
  } else if (Entry && Entry->Main && Entry->Visible) {
    S.Timers = Timers;
  } else {
    ResetTimers(AScreenNum);
    UnloadFullCover(AScreenNum);
    const int First = VisibleEnd(FCatSongs, false);
    StopMusic();
    if (First >= 0 && First < static_cast<int>(S.Covers.size())) {
      if (S.Inter >= 0 && S.Inter < static_cast<int>(S.Covers.size()))
        S.Covers[static_cast<std::size_t>(S.Inter)].Selected = false;
      S.Inter = First;
      S.Covers[static_cast<std::size_t>(First)].Selected = true;
      LoadMP3Preview(First);
    }
  }
  const int Visible = SelectedVisibleIndex(AScreenNum);
  // A selection with no visible index (-1) snaps the scroll to 0.
  S.SongCurrent = S.SongTarget = static_cast<float>(std::max(0, Visible));
  FChessTopLine = 0;
  if (Chessboard()) ChessKeepVisible(AScreenNum);
  Layout(AScreenNum);
  RebuildSongInformation(AScreenNum);
}

// ---- frame ----

void TSongsDisplay::Model(int AScreenNum, float ATimeSkip) {
  TSongsScreenState& S = Screen(AScreenNum);
  S.SongCurrent = EaseScroll(S.SongCurrent, S.SongTarget, ATimeSkip);
  Layout(AScreenNum);
  if (Chessboard()) {
    // The columns follow the rows (the keys change them), so the top row is checked after the
    // grid is known and the board laid out again when it moved.
    const int Top = FChessTopLine;
    ChessKeepVisible(AScreenNum);
    if (Top != FChessTopLine) SetScrollChess(AScreenNum);
  }
  const TTimerStep Step = AdvanceTimers(S.Timers, ATimeSkip, FullCoverTime(), SongPreviewTime);
  const bool HasSelection = S.Inter >= 0 && S.Inter < static_cast<int>(S.Covers.size()) && VisibleCount() > 0;
  if (HasSelection) {
    if (Step.LoadFullCover) LoadFullCover(AScreenNum, S.Inter);
    S.Covers[static_cast<std::size_t>(S.Inter)].FullAlpha = Step.FullCoverAlpha;
  }
  if (Step.StartPreview && HasSelection) StartPreview();
}

// Collects the covers that overlap the screen and orders them by Z. stable_sort keeps list order
// for equal depths. Each thumbnail is loaded the first time it is drawn, and the full cover is
// drawn over it while it fades in. Drawn records the rectangles in draw order for CoverAt and
// reflects only the latest Draw.
void TSongsDisplay::Draw(int AScreenNum) {
  TSongsScreenState& S = Screen(AScreenNum);
  S.Drawn.clear();
  std::vector<int>& Order = FDrawOrder;
  Order.clear();
  for (std::size_t I = 0; I < S.Covers.size(); ++I)
    if (OnScreen(S.Covers[I].Place)) Order.push_back(static_cast<int>(I));
  std::stable_sort(Order.begin(), Order.end(), [&](int A, int B) {
    return S.Covers[static_cast<std::size_t>(A)].Place.Z < S.Covers[static_cast<std::size_t>(B)].Place.Z;
  });
  IWidgetBackend& B = WidgetBackend();
  const bool Chess = Chessboard();
  for (int Index : Order) {
    TSongCover& C = S.Covers[static_cast<std::size_t>(Index)];
    if (!C.ThumbLoaded) {
      C.Thumb = B.GetDrawObject(C.Picture, "plain", true, 0, 0);
      C.ThumbLoaded = true;
    }
    auto Place = [&](TDrawObject& D, float AAlpha) {
      D.X = C.Place.X;
      D.Y = C.Place.Y;
      D.W = C.Place.W;
      D.H = C.Place.H;
      D.Z = C.Place.Z;
      // On the chessboard, covers that are not selected draw at 0.6 intensity.
      D.Int = Chess && !C.Selected ? 0.6f : 1.0f;
      D.Alpha = AAlpha;
      D.ColR = D.ColG = D.ColB = 1;
      D.Reflection = C.Place.Reflection ? 1.0f : 0.0f;
      D.ReflectionSpacing = C.Place.ReflectionSpacing;
    };
    Place(C.Thumb, 1);
    B.Draw(C.Thumb, 0, 0);
    if (C.FullLoaded && C.FullAlpha > 0) {
      Place(C.Full, C.FullAlpha);
      B.Draw(C.Full, 0, 0);
    }
    S.Drawn.push_back({Index, C.Place.X, C.Place.Y, C.Place.W, C.Place.H});
  }
}

// Draws the selected cover into the given rectangle without a reflection. The lambda takes the
// draw object by value, so the cover's own placement is left unchanged.
void TSongsDisplay::DrawSelected(int AScreenNum, float AX, float AY, float AW, float AH) {
  TSongsScreenState& S = Screen(AScreenNum);
  if (VisibleCount() == 0 || S.Inter < 0 || S.Inter >= static_cast<int>(S.Covers.size())) return;
  TSongCover& C = S.Covers[static_cast<std::size_t>(S.Inter)];
  IWidgetBackend& B = WidgetBackend();
  if (!C.ThumbLoaded) {
    C.Thumb = B.GetDrawObject(C.Picture, "plain", true, 0, 0);
    C.ThumbLoaded = true;
  }
  auto Put = [&](TDrawObject D, float AAlpha) {
    D.X = AX;
    D.Y = AY;
    D.W = AW;
    D.H = AH;
    D.Int = 1;
    D.Alpha = AAlpha;
    D.Reflection = 0;
    B.Draw(D, 0, 0);
  };
  Put(C.Thumb, 1);
  if (C.FullLoaded && C.FullAlpha > 0) Put(C.Full, C.FullAlpha);
}

// Returns the list index of the topmost cover under the point from the latest Draw, or -1 when
// none is. The rectangles are half-open.
int TSongsDisplay::CoverAt(int AScreenNum, float AX, float AY) const {
  const TSongsScreenState& S = Screen(AScreenNum);
  // Drawn deeper first, so the last hit is the one on top.
  for (auto It = S.Drawn.rbegin(); It != S.Drawn.rend(); ++It)
    if (AX >= It->X && AX < It->X + It->W && AY >= It->Y && AY < It->Y + It->H) return It->Index;
  return -1;
}

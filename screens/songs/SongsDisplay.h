#pragma once
// The song selection's covers and selection: turns the category list into cover buttons on a
// roulette or a chessboard, moves the selection, keeps the information texts, plays the preview
// after a short rest and fades the full cover in after a longer one. One instance serves the
// song screen (0) and the jukebox (1), each with its own state.
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "graphics/textures/TextureEntry.h"
#include "screens/songs/SongsAudio.h"
#include "screens/songs/SongsLayout.h"
#include "songs/library/Filter.h"

class TCatSongs;
class TSongs;
class TSong;

enum TSongDisplayMode { sdRoulette = 0, sdChessboard = 1 };

// The settings the display reads; the screens copy them from the options when shown.
struct TSongsSettings {
  int SongDisplay = sdRoulette;
  bool Tabs = false;
  int PreviewVolume = 7;  // 0 off .. 10 full
  bool Tarlo = false;     // shorter rest before the full cover
  bool Instrumental = false;  // the preview (and so the song) plays the instrumental track when there is one
};

// One cover button: the entry's thumbnail and, after the rest, its full picture.
struct TSongCover {
  std::string Picture;  // the file shown
  TDrawObject Thumb, Full;
  bool ThumbLoaded = false, FullLoaded = false;
  float FullAlpha = 0;
  TCoverPlace Place;
  bool Selected = false;
};

// What the information line shows.
struct TSongsInfo {
  std::string Artist, Title, Year, Number;
  bool HardDisk = false, Lyrics = false, Notes = false, Video = false;
  bool Duet = false;  // marked beside the year
  bool Instrumental = false;  // the song has an instrumental track (marked beside the year)
  bool AudioMissing = false;  // no music: the song cannot be sung (a notice beside the year)
  bool NoSong = true;
};

// The year line of the song information: "(1852)", and for a duet the duet mark after it.
std::string SongYearText(int AYear, bool ADuet, const std::string& ADuetMark);
// AText followed by AMark, a blank between them when both have text.
std::string AppendSongMark(const std::string& AText, const std::string& AMark);

// A cover drawn in the last frame (entry index and place).
struct TDrawnCover {
  int Index = 0;
  float X = 0, Y = 0, W = 0, H = 0;
};

struct TSongsScreenState {
  std::vector<TSongCover> Covers;  // one per entry of the category list
  int Inter = 0;                   // the selected entry
  TSelectionTimers Timers;
  float SongCurrent = 0, SongTarget = 0;
  int ButtonCoverStart = 0;
  bool Created = false;
  TSongsInfo Info;
  TCoverTheme CoverTheme;
  TChessTheme ChessTheme;
  std::vector<TDrawnCover> Drawn;
};

// The music the preview has open.
struct TPreviewState {
  std::string File;  // empty when none is open
  bool Playing = false;
  double Volume = 0;
};

class TSongsDisplay {
 public:
  TSongsDisplay(TCatSongs& ACatSongs, TSongs& ASongs);
  ~TSongsDisplay();

  TSongsSettings Settings;
  // Unset: silence.
  ISongsAudio* Audio = nullptr;
  // Told the loading progress of the cover steps (item, count); the loading screen redraws.
  std::function<void(float AProgress)> OnCoverProgress;
  int ChessCountW = 6, ChessCountH = 4;

  TSongsScreenState& Screen(int AScreenNum);
  const TSongsScreenState& Screen(int AScreenNum) const;
  bool Chessboard() const { return Settings.SongDisplay == sdChessboard; }
  float FullCoverTime() const { return Settings.Tarlo ? 0.4f : 0.8f; }
  static constexpr float SongPreviewTime = 0.3f;
  TFilter& Filter() { return FFilter; }
  const TPreviewState& Preview() const { return FPreview; }
  int ChessTopLine() const { return FChessTopLine; }
  int ScreenNum() const { return FScreenNum; }

  // The loading screen's steps: adds the missing covers to the covers cache, then asks the
  // texture manager for every thumbnail so the selection opens without waiting.
  void UpdateCoversCache();
  void PreloadCovers();

  void SetScreen(int AScreenNum);
  void CreateButtons(int AScreenNum);
  void RemoveButtons(int AScreenNum);
  void LoadFullCover(int AScreenNum, int ACatSongNum);
  void UnloadFullCover(int AScreenNum);
  // Opens the entry's music at its preview point (the first mp3 of its folder when its own
  // file is missing); it plays when the preview's rest ends. LoadMP3Preview does not search.
  void LoadMP3(int ACatSongNum);
  void LoadMP3Preview(int ACatSongNum);
  void StartPreview();
  // Closes the music.
  void StopMusic();
  // Makes sure the selected song's music is open (the sing screen plays what is open), then
  // stops it where it is.
  void EnsureMusicOpen(int AScreenNum);
  void StopMusicKeepOpen();

  void SortNext(int AScreenNum, bool AReverse);
  void Sort(int AScreenNum, int ASortOrder);
  void RebuildSongInformation(int AScreenNum);
  void SetScrollRoulette(int AScreenNum);
  void SetScrollChess(int AScreenNum);
  void Layout(int AScreenNum);

  void SelectSong(int AScreenNum, int ACatSongNum, bool AImmediately);
  void SelectSongNextVisible(int AScreenNum, bool AReverse, bool ATabOnly);
  void SelectSongRandom(int AScreenNum);
  void SelectChessUp(int AScreenNum);
  void SelectChessDown(int AScreenNum);
  void SelectChessPageUp(int AScreenNum);
  void SelectChessPageDown(int AScreenNum);
  void SelectChessHome(int AScreenNum);
  void SelectChessEnd(int AScreenNum);
  // Opens or closes the selected category entry keeping the ring where it stands.
  void ClickCategory(int AScreenNum);

  // The filter: a typed character (a Unicode code point), the last one removed, cleared.
  void AddFilterCharacter(int AScreenNum, char32_t ACharacter);
  void RemoveFilterCharacter(int AScreenNum);
  void ClearFilter(int AScreenNum);
  void UpdateFilter(int AScreenNum);

  void Model(int AScreenNum, float ATimeSkip);
  // Draws the covers of the screen that lie on it, deeper ones first, and notes them in Drawn.
  void Draw(int AScreenNum);
  // The selected cover as the chessboard's large picture.
  void DrawSelected(int AScreenNum, float AX, float AY, float AW, float AH);
  // The entry of the topmost cover drawn at (AX, AY), -1 for none.
  int CoverAt(int AScreenNum, float AX, float AY) const;

  // The selected entry, or nullptr when the list has none.
  TSong* SelectedEntry(int AScreenNum) const;
  int VisibleCount() const;
  // The entry's folder and music file as the display opens them.
  static std::string EntryFile(const TSong& AEntry, const std::string& AName);

 private:
  bool SelectByLoadID(int AScreenNum, int ALoadID);
  void ShowSongByLoadID(int AScreenNum, int ALoadID);
  void SelectionChanged(int AScreenNum);
  // One step to the nearest visible entry; false when there is none.
  bool StepSelection(int AScreenNum, bool AReverse);
  void ChessKeepVisible(int AScreenNum);
  void Lock() { FLocked = true; }
  void Unlock(int AScreenNum);
  void Steps(int AScreenNum, int ACount, bool AReverse);
  void OpenMusic(const std::string& AFile, const TSong& AEntry);
  void ResetTimers(int AScreenNum);
  void ReleaseFull(TSongCover& ACover);
  std::string CoverPicture(TSong& AEntry) const;
  int SelectedVisibleIndex(int AScreenNum) const;
  void Progress(int AIndex, int ACount);

  TCatSongs& FCatSongs;
  TSongs& FSongs;
  TFilter FFilter;
  int FScreenNum = 0;
  bool FLocked = false, FNeedRefresh = false;
  int FChessTopLine = 0;
  std::array<TSongsScreenState, 2> FScreens;
  TPreviewState FPreview;
  std::vector<int> FDrawOrder;  // kept between frames, so drawing allocates nothing
  std::mt19937 FRandom{std::random_device{}()};
};

extern std::unique_ptr<TSongsDisplay> SongsDisplay;

#pragma once
// The base of the song screen and the jukebox: their widgets from the theme, the covers of the
// shared song display, the filter keys, the arrows, the mouse and the song menu overlay.
#include <cstdint>
#include <string>
#include <vector>

#include "screens/songs/SongsDisplay.h"
#include "screens/songs/SongsHooks.h"
#include "ui/screen/Screen.h"

class TScreenSongMenu;

class TScreenCustomSongs : public TScreen {
 public:
  TScreenCustomSongs(const TThemeElement* AThemeElement, int AScreenNum, const std::string& AClassName,
                     const std::string& APrefix);

  int ScreenNum() const { return FScreenNum; }
  // The selected entry of the category list.
  int Inter() const;
  float CoverTime() const;
  float SongTime() const;
  // Builds the cover buttons on first use.
  void Reset();
  void StopParticles();
  void DumpState(nlohmann::json& AState) const override;
  // A line for the player on the console text (a song that could not start); the next start
  // attempt clears it.
  void ShowNotice(const std::string& AText) { SetConsole(AText); }
  bool Model(float ATimeSkip) override;
  void View(float AX, float AY) override;
  bool ParseMouse(int AAction, int AX, int AY) override;

  // The song list changed while the screen is shown: the categories and covers are built again,
  // the selected song stays selected while it is listed, and ANotice shows in the console.
  void SongsChanged(const std::string& ANotice);

  // Confirm on the selection: a song opens the song menu, a category opens or closes.
  void Confirm();
  // The chosen entry goes to the sing screen with these flags.
  void StartSing(const TSingRequest& ARequest);
  // Free play (the song screen) and the jukebox's play; nothing elsewhere.
  virtual void ActionPlayFreestyle() {}
  virtual void Sing() {}

  int ButtonLeft = -1, ButtonRight = -1, ButtonCover = -1;
  int StaticHardDisk = -1, StaticLyrics = -1, StaticNotes = -1, StaticVideo = -1;
  int TextArtist = -1, TextTitle = -1, TextYear = -1, TextNumber = -1, TextSorting = -1, TextFilter = -1,
      TextConsole = -1;
  int CollectionLegendChessboard = -1, CollectionInfo = -1, CollectionChessboard = -1;

 protected:
  void ShowSelf(bool AFast) override;
  void ShowSelfFinish() override;
  bool ModelSelf(float ATimeSkip) override;
  // Screen-specific widgets between the collections and the arrow buttons (the avatars).
  virtual void AddPlayerButtons() {}
  void Build();
  TScreenSongMenu* SongMenu() const;
  bool MenuVisible() const;
  // The keys both screens share; true when AKey was one of them (AResult is the answer).
  bool CommonKey(int AKey, std::uint32_t ACharCode, std::uint16_t AModifiers, bool& AResult);
  void AddFilterKey(int AKey, std::uint32_t ACharCode);
  // A song-change spark, then the next or previous visible entry.
  void StepWithEffect(bool ANext);
  void StepFromArrow(bool ANext);
  void ApplyInfo();
  void SetConsole(const std::string& AText);
  virtual void MouseWheel(bool) {}

  int FScreenNum = 0;
  std::string FClassName, FPrefix;
  bool FInitialized = false;
  // The settings generation the covers were built for; a changed song display, sorting or tabs
  // setting starts a new one, and each of the two screens rebuilds when it is next shown.
  int FBuiltGeneration = 0;
  // Theme x of the information widgets, moved right with the chessboard.
  std::vector<std::pair<TMenuText*, float>> FInfoTexts;
  std::vector<std::pair<TMenuStatic*, float>> FInfoStatics;
  std::vector<std::pair<TMenuButton*, float>> FArrows;
};

// The character a filter key adds: the whole typed character, or the key itself.
char32_t FilterCharacter(int AKey, std::uint32_t ACharCode);
// Whether the key types into the filter: blank, digits, letters, or text without a key.
bool IsFilterKey(int AKey, std::uint32_t ACharCode);

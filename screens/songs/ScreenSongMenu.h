#pragma once
// The small menu over the song screen and the jukebox once a song is confirmed: sing, free play,
// top five and a medley of the category (or play, in the jukebox).
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/textures/TextureEntry.h"
#include "screens/songs/SongMenuMedley.h"
#include "ui/screen/Screen.h"

class TScreenCustomSongs;
class TMenuText;

enum TSongMenuMode { smSong = 0, smJukebox = 11 };

class TScreenSongMenu : public TScreen {
 public:
  explicit TScreenSongMenu(const TThemeElement* AThemeElement);
  ~TScreenSongMenu() override;

  // The menu the song screens open (the last one made), or nullptr.
  static TScreenSongMenu* Instance();

  void ShowMenu(int AScreenNum, TScreenCustomSongs& AOwner);
  bool ParseKeyboard(int AKey, std::uint32_t ACharCode, bool APressedDown, std::uint16_t AModifiers) override;
  bool ParseMouse(int AAction, int AX, int AY) override;
  void InteractNext() override;
  void InteractPrev() override;
  void View(float AX, float AY) override;
  void Activate();

  static constexpr int MaxButtons = 4, MedleyButton = 3;

  int Count() const { return FCount; }
  const TSongMenuMedley& Medley() const { return FMedley; }
  int Mode() const { return FMode; }
  int Selected() const { return FSelected; }
  std::vector<std::string> ButtonTexts() const;

 protected:
  void ViewChildren(float AX, float AY) override;

 private:
  TElement* Buttons() const;
  TElement* ButtonElement(int AIndex) const;
  void Select(int AIndex);
  TMenuText* MedleyLine() const;

  int FCount = 0;
  int FMode = smSong;
  int FSelected = -1;
  TScreenCustomSongs* FOwner = nullptr;
  std::vector<TDrawObject> FPlates;
  std::vector<std::string> FTexts;  // the shown buttons' texts
  TSongMenuMedley FMedley;
};

#pragma once
// The note-lane drawing of the sing screen: reads the song being sung, the players' sung notes
// and the note modifier, builds each lane's quads and sends them, and lets sparkles flash.
#include <memory>

#include "screens/sing/LaneBuild.h"

class TEffects;

class TSingDraw {
 public:
  // What the sing screen sets every frame before the lanes are drawn.
  struct TFrameInput {
    float MusicTime = 0;
    float PausedTime = 0;
    float LineAlpha = 1;
    float TimeSkip = 0;
    int CurrentScreen = 0;  // sparkles are added on screen 0 only
  };

  TNotesFrame CreateNotesFrame(int ANotesFrameNum, int ACurrentScreen, int ATotalScreens, int ASingers,
                               int ADifficulty) const;
  int GetNotesFrameCount(int ACurrentScreen, int ATotalScreens, int ASingers) const;
  // Doubles the song's resolution for fast songs (kept by the song), then lets the note modifier
  // move the lane.
  void ManipulateNotesFrame(TNotesFrame& ANotesFrame) const;
  void DrawBlackBackground() const;
  // ATex is the sing screen's background picture; nothing when it is not loaded.
  void DrawBackgroundImage(const TTextureEntry* ATex, int AMovieSize) const;
  void DrawSentenceBG(const TNotesFrame& ANotesFrame, int APlayerNum);
  void DrawSentence(const TNotesFrame& ANotesFrame, bool AEditor);
  void DrawSentenceSang(const TNotesFrame& ANotesFrame, int APlayerNum);

  // The lane state of this frame from the beat state, the song being sung and the players.
  TLaneState State() const;

  TFrameInput Input;
  TNotesFrame FNotesFrame;  // the default lane: the sing screen sets X 20 and Width 760
  // Where sparkles go (the game's Effects when unset).
  TEffects* SparkleTarget = nullptr;

 private:
  void Send(const TLaneDrawing& ADrawing);
};

extern std::unique_ptr<TSingDraw> SingDraw;

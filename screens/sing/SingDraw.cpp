/*
 * Forwards the sing screen's note-lane requests to the free lane builders. Each Draw method takes
 * a lane and gathers this frame's TLaneState from the current song, the players, the note
 * modifier, the lyrics beats and Input. It builds the lane's quads and sparkle requests and hands
 * them to Send. The sing screen must fill Input before drawing, since both State and Send read it.
 */
#include "screens/sing/SingDraw.h"

#include <epoxy/gl.h>

#include "graphics/device/GLStateGuard.h"
#include "graphics/draw/DrawObject.h"
#include "graphics/effects/Effects.h"
#include "screens/sing/DisplayState.h"
#include "sing/GameMode.h"
#include "sing/SingBeat.h"

std::unique_ptr<TSingDraw> SingDraw;

TNotesFrame TSingDraw::CreateNotesFrame(int ANotesFrameNum, int ACurrentScreen, int ATotalScreens, int ASingers,
                                        int ADifficulty) const {
  // This is the free function of the same name, also given the draw screen's aspect width.
  return ::CreateNotesFrame(ANotesFrameNum, ACurrentScreen, ATotalScreens, ASingers, ADifficulty,
                            DrawScreen.ScreenAspectW);
}

int TSingDraw::GetNotesFrameCount(int ACurrentScreen, int ATotalScreens, int ASingers) const {
  return ::GetNotesFrameCount(ACurrentScreen, ATotalScreens, ASingers);
}

void TSingDraw::ManipulateNotesFrame(TNotesFrame& ANotesFrame) const {
  if (!CurrentSong) return;
  DoubleResolution(CurrentSong->Header);
  // This runs only with a loaded song, and DoubleResolution runs first. The modifier therefore
  // moves the lane using the header's resolution as it stands after that call.
  if (NoteMods) NoteMods->ModifyNoteFrame(ANotesFrame, LyricsState.MidBeatD, CurrentSong->Header.Resolution);
}

void TSingDraw::DrawBlackBackground() const {
  // GL_BLEND and GL_TEXTURE_2D are handed to the guard as false for this scope, so the quad is a
  // plain black fill over the 800 x 600 render area.
  const TGLCapabilities Plain({GL_BLEND, GL_TEXTURE_2D}, false);
  glColor4f(0, 0, 0, 1);
  glBegin(GL_QUADS);
  glVertex2f(0, 0);
  glVertex2f(0, 600);
  glVertex2f(800, 600);
  glVertex2f(800, 0);
  glEnd();
}

void TSingDraw::DrawBackgroundImage(const TTextureEntry* ATex, int AMovieSize) const {
  if (!ATex || !ATex->HasGraphicsTexture()) return;
  // A zero screen height falls back to 4:3 instead of dividing by zero.
  const float Aspect = DrawScreen.ScreenH > 0 ? DrawScreen.ScreenW / DrawScreen.ScreenH : 4.0f / 3;
  SendQuads(BackgroundImageQuads(*ATex, AMovieSize, DrawScreen.RenderW, DrawScreen.RenderH, Aspect));
}

TLaneState TSingDraw::State() const {
  TLaneState S;
  S.Song = CurrentSong;
  S.Players = Players.get();
  S.Mods = NoteMods.get();
  S.MidBeatD = LyricsState.MidBeatD;
  S.ActBeatD = LyricsState.ActBeatD;
  S.MusicTime = Input.MusicTime;
  S.PausedTime = Input.PausedTime;
  S.LineAlpha = Input.LineAlpha;
  S.ScreenX = DisplayScreenX();
  S.ScreenAspectW = DrawScreen.ScreenAspectW;
  S.Singers = GameMode ? GameMode->Singers() : 1;
  return S;
}

void TSingDraw::Send(const TLaneDrawing& ADrawing) {
  SendQuads(ADrawing.Quads);
  // The quads are always sent. Sparkles go to SparkleTarget when it is set, else to the game's
  // Effects. None are added without a target or on any screen but 0.
  TEffects* Target = SparkleTarget ? SparkleTarget : Effects.get();
  if (!Target || Input.CurrentScreen != 0) return;
  for (const TSparkleRequest& S : ADrawing.Sparkles) {
    // GetRandom turns the frame's time skip and the request's chance into a count of copies of
    // this sparkle. A count of zero adds nothing this frame.
    const int Count = Target->GetRandom(Input.TimeSkip, S.Chance);
    for (int I = 0; I < Count; ++I)
      Target->AddNoteEffect(S.NoteNum, S.Golden, S.X1, S.X2, S.Y1, S.Y2, S.Alpha, S.AlphaChange);
  }
}

void TSingDraw::DrawSentenceBG(const TNotesFrame& ANotesFrame, int APlayerNum) {
  Send(BuildSentenceBG(ANotesFrame, State(), GameLaneTextures(), APlayerNum));
}

void TSingDraw::DrawSentence(const TNotesFrame& ANotesFrame, bool AEditor) {
  Send(BuildSentence(ANotesFrame, State(), GameLaneTextures(), AEditor));
}

void TSingDraw::DrawSentenceSang(const TNotesFrame& ANotesFrame, int APlayerNum) {
  Send(BuildSentenceSang(ANotesFrame, State(), GameLaneTextures(), APlayerNum));
}

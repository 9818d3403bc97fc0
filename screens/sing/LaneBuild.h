#pragma once
// The quads of one lane for one frame: the glow behind the song's notes, the notes, the sung
// notes with their growth and perfect stars, and where sparkles should flash. Pure: everything
// the lane shows comes in through TLaneState.
#include <array>
#include <vector>

#include "graphics/textures/TextureEntry.h"
#include "screens/sing/LaneQuads.h"
#include "screens/sing/NotesGeometry.h"
#include "sing/NoteMods.h"
#include "sing/Players.h"
#include "songs/model/Song.h"

struct TLaneState {
  const TSong* Song = nullptr;        // with its notes
  const TPlayers* Players = nullptr;  // the sung notes; none in the editor
  const TNoteMods* Mods = nullptr;
  float MidBeatD = 0;
  int ActBeatD = 0;
  float MusicTime = 0;   // seconds
  float PausedTime = 0;  // the music position of the last pause
  float LineAlpha = 1;   // alpha of the main lyric line
  float ScreenX = 0;
  float ScreenAspectW = 1;
  int Singers = 1;  // a duet's singers take its parts in turn
};

// The textures of the lane: index 0 grey, 1..6 the players.
struct TLaneTextures {
  std::array<const TTextureEntry*, 7> Left{}, Mid{}, Right{};
  std::array<const TTextureEntry*, 7> GlowLeft{}, GlowMid{}, GlowRight{};
  const TTextureEntry* Star = nullptr;
};
// The game's loaded note-lane textures.
TLaneTextures GameLaneTextures();

// A flash of sparkles over a note's rectangle, at the emitter's chance per second.
struct TSparkleRequest {
  int NoteNum = 0;
  bool Golden = false;
  float X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
  float Alpha = 0, AlphaChange = -0.6f;
  float Chance = 0;
};

struct TLaneDrawing {
  std::vector<TLaneQuad> Quads;
  std::vector<TSparkleRequest> Sparkles;
  // Each drawn note's rectangle (left, top, right, bottom), in line order.
  std::vector<std::array<float, 4>> NoteRects;
};

// The current line of the part player APlayerNum sings, or null without one.
const TSentence* CurrentLine(const TLaneState& AState, int APlayerNum);
// Rap notes are tinted so that they read as spoken; golden rap keeps a golden hue.
inline constexpr TRGB RapNoteTint{0.55f, 0.9f, 1.0f};
inline constexpr TRGB GoldenRapNoteTint{1.0f, 0.85f, 0.35f};

// The glow behind the notes of the current line for player APlayerNum (0-based).
TLaneDrawing BuildSentenceBG(const TNotesFrame& AFrame, const TLaneState& AState, const TLaneTextures& ATex,
                             int APlayerNum);
TLaneDrawing BuildSentence(const TNotesFrame& AFrame, const TLaneState& AState, const TLaneTextures& ATex,
                           bool AEditor);
TLaneDrawing BuildSentenceSang(const TNotesFrame& AFrame, const TLaneState& AState, const TLaneTextures& ATex,
                               int APlayerNum);

// The sing screen's background picture: MovieSize 0 a band with faded edges, 1 the full render
// area cropped to the screen's aspect.
std::vector<TLaneQuad> BackgroundImageQuads(const TTextureEntry& ATex, int AMovieSize, float ARenderW, float ARenderH,
                                            float AScreenAspect);

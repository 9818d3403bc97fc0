#pragma once
// Sparkles: small star quads that flash over sung notes, burst off score bars and drift over the
// song menus. Each one moves, shrinks and fades while it walks the 16 frames of the note-star strip.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/colors/ColorTypes.h"

enum TEffectType { etNone, etMenu, etSongPrev, etSongNext, etNote, etLinePerfect };

struct TEffect {
  TEffectType Typ = etNone;
  std::int32_t ParamI1 = 0;      // tag of the creator (the note number for etNote)
  std::int32_t Screen = -1;      // -1: every screen
  float X = 0, dX = 0, X2 = -1;  // X2 -1: no target
  float Y = 0, dY = 0, Y2 = -1;
  float A = 0, dA = 0;
  float W = 0, WS = 0, dW = 0;  // half width plain and aspect-corrected, change of WS per second
  float H = 0, dH = 0;
  TRGB RGB{1, 1, 1};
  float Frame = 0, dFrame = 0;  // life fraction 0..1

  void Update(float ATimeSkip);
};

// What Draw sends for one sparkle: the quad's corners and its frame window of the strip.
struct TEffectQuad {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  float U0 = 0, U1 = 0;
  int Frame = 0;
};

// Frame of the strip a sparkle shows: 15 when new, 0 when dying; always inside the strip.
int EffectStripFrame(float ALifeFraction);
TEffectQuad EffectQuad(const TEffect& AEffect, float AScreenAspectW);

class TEffects {
 public:
  // Live sparkles are capped so a stream of emitters can never grow the list without bound.
  static constexpr int MaxEffects = 20000;
  static constexpr int MaxPerNote = 1000;

  TEffects();

  const std::vector<std::unique_ptr<TEffect>>& EffectList() const { return FEffectList; }
  int Count() const { return static_cast<int>(FEffectList.size()); }

  // False (nothing added) when the fade would never end the sparkle (AdA >= 0, AA = 0, a value
  // that is no number) or the list is full.
  bool AddEffect(TEffectType AType, int AParamI1, int AScreenNum, float AX, float AdX, float AX2, float AY, float AdY,
                 float AY2, float AA, float AdA, const TRGB& ARGB);
  void AddNoteEffect(int ANoteNum, bool AGolden, float AX1, float AX2, float AY1, float AY2, float AA, float AdA);
  // AColor is the player's "Dark" colour (the caller looks it up, so this needs no colour table).
  void AddScoreBarEffect(int AScreenNum, float AX1, float AY1, float AX2, float AY2, const TRGB& AColor);
  // Sparkles to emit in ATime seconds at AChance a second; 0 for a chance or time that is not
  // a positive number. Capped at MaxEffects.
  int GetRandom(float ATime, float AChance);
  int CountEffects(TEffectType AType, int AParamI1) const;
  void Clear() { FEffectList.clear(); }
  void RemoveEffect(int AIndex);
  // Removes every sparkle whose life has passed.
  void Optimize();
  void UpdateAnimation(float ATimeSkip);
  // Draws them with the note-star strip under the "glow" effect.
  void Draw(float AAlpha, int ACurrentScreen = 0);

  // The random source, numbers in 0..1 (tests make it repeatable).
  std::function<double()> Random;

 private:
  std::vector<std::unique_ptr<TEffect>> FEffectList;
};

extern std::unique_ptr<TEffects> Effects;

/*
 * Keeps the live sparkles in TEffects: the Add methods create them with a random size and a
 * lifetime derived from the fade, UpdateAnimation advances each one, and Draw drops dead ones
 * through Optimize before sending the rest of the current screen as one textured batch. EffectQuad
 * and EffectStripFrame turn a sparkle into corners and a frame window of the strip. Random is the
 * only source of chance, so replacing it makes sizes, positions and GetRandom repeatable.
 */
#include "graphics/effects/Effects.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "graphics/draw/DrawObject.h"
#include "graphics/textures/BasicTextures.h"

std::unique_ptr<TEffects> Effects;

namespace {

// The clamp keeps the index in 0..ACount-1 even when Random returns exactly 1: for 120 that gives
// 120, clamped to 119.
int RandomInt(const std::function<double()>& ARandom, int ACount) {
  return std::clamp(static_cast<int>(ARandom() * ACount), 0, ACount - 1);
}

}  // namespace

void TEffect::Update(float ATimeSkip) {
  Frame += dFrame * ATimeSkip;
  // Once the life fraction reaches 1 the sparkle stops moving and waits for Optimize.
  if (Frame >= 1) return;
  // A frame longer than a second would carry a sparkle past its target.
  const float Factor = std::min(ATimeSkip, 1.0f);
  // A targeted axis closes a fraction of its remaining distance each update: X 100 toward 200 with
  // ATimeSkip 0.25 moves to 125, and with 2 the factor caps at 1 and it lands on 200. An
  // untargeted axis drifts at dX per second.
  X += X2 != -1 ? Factor * (X2 - X) : ATimeSkip * dX;
  Y += Y2 != -1 ? Factor * (Y2 - Y) : ATimeSkip * dY;
  A += ATimeSkip * dA;
  WS += ATimeSkip * dW;
  H += ATimeSkip * dH;
}

int EffectStripFrame(float ALifeFraction) {
  // Rounding maps life 0 to frame 15, 1 to 0 and 0.5 to 8 (7.5 rounds to even); the clamp covers
  // fractions outside 0..1 and a NaN falls back to 0.
  const float K = std::nearbyint((1 - ALifeFraction) * 15);
  return std::isfinite(K) ? static_cast<int>(std::clamp(K, 0.0f, 15.0f)) : 0;
}

TEffectQuad EffectQuad(const TEffect& AEffect, float AScreenAspectW) {
  TEffectQuad Q;
  Q.Frame = EffectStripFrame(AEffect.Frame);
  // Each frame is a sixteenth of the strip: frame 3 spans 0.1875..0.25.
  Q.U0 = static_cast<float>(Q.Frame) * 0.0625f;
  Q.U1 = Q.U0 + 0.0625f;
  // Half width is WS aspect-corrected plus W, while the height is not corrected: WS 20 at aspect
  // 1.25 gives a half width of 16.
  const float B = AEffect.WS / AScreenAspectW + AEffect.W;
  Q.X1 = AEffect.X - B;
  Q.X2 = AEffect.X + B;
  Q.Y1 = AEffect.Y - AEffect.H;
  Q.Y2 = AEffect.Y + AEffect.H;
  return Q;
}

TEffects::TEffects() {
  // The engine sits behind a shared_ptr so every copy of Random advances one sequence instead of
  // each copy repeating it.
  auto Engine = std::make_shared<std::mt19937>(std::random_device{}());
  Random = [Engine] { return std::uniform_real_distribution<double>(0, 1)(*Engine); };
}

bool TEffects::AddEffect(TEffectType AType, int AParamI1, int AScreenNum, float AX, float AdX, float AX2, float AY,
                         float AdY, float AY2, float AA, float AdA, const TRGB& ARGB) {
  // The negated comparisons also reject NaN, since every comparison with NaN is false.
  if (!(AdA < 0) || !(AA != 0) || !std::isfinite(AA) || !std::isfinite(AdA) || Count() >= MaxEffects) return false;
  auto E = std::make_unique<TEffect>();
  E->Typ = AType;
  E->ParamI1 = AParamI1;
  E->Screen = AScreenNum;
  E->X = AX, E->dX = AdX, E->X2 = AX2;
  E->Y = AY, E->dY = AdY, E->Y2 = AY2;
  E->A = AA, E->dA = AdA;
  E->RGB = ARGB;
  // Size runs 16 to 27.9 in tenths and shrinks at 0 to 0.9 a second; H and dH copy them, so the
  // sparkle starts square before aspect correction.
  E->WS = static_cast<float>(RandomInt(Random, 120)) / 10 + 16;
  E->H = E->WS;
  E->dW = -static_cast<float>(RandomInt(Random, 10)) / 10;
  E->dH = E->dW;
  E->W = 0;
  E->Frame = 0;
  // The life fraction reaches 1 exactly when A reaches 0: A 0.8 fading at 0.8 a second lives one
  // second.
  E->dFrame = -AdA / AA;
  FEffectList.push_back(std::move(E));
  return true;
}

void TEffects::AddNoteEffect(int ANoteNum, bool AGolden, float AX1, float AX2, float AY1, float AY2, float AA,
                             float AdA) {
  // A note already at MaxPerNote sparkles gets no more; a refusal by AddEffect's own limits is
  // ignored.
  if (CountEffects(etNote, ANoteNum) >= MaxPerNote) return;
  const TRGB Color = AGolden ? TRGB{1, 1, 0.35f} : TRGB{1, 1, 1};
  // Position is uniform from AX1 up to AX2 + 1; with no target and no drift the sparkle stays put,
  // on every screen.
  const float X = AX1 + static_cast<float>(Random()) * (AX2 - AX1 + 1);
  const float Y = AY1 + static_cast<float>(Random()) * (AY2 - AY1 + 1);
  AddEffect(etNote, ANoteNum, -1, X, 0, -1, Y, 0, -1, AA, AdA, Color);
}

void TEffects::AddScoreBarEffect(int AScreenNum, float AX1, float AY1, float AX2, float AY2, const TRGB& AColor) {
  const float CX = (AX1 + AX2) / 2;
  const float X = AX1 + static_cast<float>(Random()) * (AX2 - AX1);
  const float Y = AY1 + static_cast<float>(Random()) * (AY2 - AY1);
  const float R3 = static_cast<float>(Random());
  // The X target lies three times the offset from the bar's centre further out, so sparkles burst
  // away from the middle: X 10 right of centre heads for 40 right of it. Y heads up to 200 up or
  // down, and alpha 0.8 falling 0.8 a second gives a one-second life.
  AddEffect(etNone, 0, AScreenNum, X, 0, X + 3 * (X - CX), Y, 0, Y + (R3 - 0.5f) * 400, 0.8f, -0.8f, AColor);
}

int TEffects::GetRandom(float ATime, float AChance) {
  if (!(AChance > 0) || !std::isfinite(AChance) || !(ATime > 0) || !std::isfinite(ATime)) return 0;
  int Count = 0;
  double Remaining = ATime;
  while (Count < MaxEffects) {
    // Gaps are uniform in 0..2/AChance, a mean of 1/AChance, and each gap that fits in the
    // remaining time counts one sparkle: AChance 10 over 0.5 seconds yields about 5.
    const double Gap = Random() * 2 / AChance;
    if (Gap >= Remaining) break;
    ++Count;
    Remaining -= Gap;
  }
  return Count;
}

int TEffects::CountEffects(TEffectType AType, int AParamI1) const {
  return static_cast<int>(std::count_if(FEffectList.begin(), FEffectList.end(),
                                        [&](const auto& E) { return E->Typ == AType && E->ParamI1 == AParamI1; }));
}

void TEffects::RemoveEffect(int AIndex) {
  // An index out of range is ignored.
  if (AIndex >= 0 && AIndex < Count()) FEffectList.erase(FEffectList.begin() + AIndex);
}

void TEffects::Optimize() {
  // A sparkle at exactly 1 stays in the list, frozen by Update.
  std::erase_if(FEffectList, [](const auto& E) { return E->Frame > 1; });
}

void TEffects::UpdateAnimation(float ATimeSkip) {
  for (auto& E : FEffectList) E->Update(ATimeSkip);
}

void TEffects::Draw(float AAlpha, int ACurrentScreen) {
  if (FEffectList.empty()) return;
  // Dead sparkles are dropped before drawing so they never show at a stale frame.
  Optimize();
  // The glow effect is optional; without it the sparkles still draw plainly.
  const bool Shader = StartDrawShader && StartDrawShader("glow");
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Without the note-star texture, or with a negative texture number, texture 0 is bound.
  glBindTexture(GL_TEXTURE_2D, NoteStarTex ? static_cast<GLuint>(std::max(NoteStarTex->GrTexNum, 0)) : 0);
  glBegin(GL_QUADS);
  for (const auto& E : FEffectList) {
    // Sparkles tied to another screen stay in the list but are not drawn.
    if (E->Screen != -1 && E->Screen != ACurrentScreen) continue;
    const TEffectQuad Q = EffectQuad(*E, DrawScreen.ScreenAspectW);
    // AAlpha fades all sparkles together on top of each one's own alpha.
    glColor4f(E->RGB.R, E->RGB.G, E->RGB.B, E->A * AAlpha);
    // The strip runs along the quad's vertical axis.
    glTexCoord2f(Q.U0, 0);
    glVertex2f(Q.X1, Q.Y1);
    glTexCoord2f(Q.U1, 0);
    glVertex2f(Q.X1, Q.Y2);
    glTexCoord2f(Q.U1, 1);
    glVertex2f(Q.X2, Q.Y2);
    glTexCoord2f(Q.U0, 1);
    glVertex2f(Q.X2, Q.Y1);
  }
  glEnd();
  if (Shader && StopDrawShader) StopDrawShader();
}

/*
 * Emits one frame's particles. The budget is a random fraction of the frame time, each particle
 * costs a fresh random / Chance, and emission stops when the budget no longer beats a new draw or
 * the per-frame cap is reached.
 */
#include "ui/widgets/Particles.h"

int EmitParticles(const TThemeEffect& AEffect, float ATimeSkip, const std::function<float()>& ARandom,
                  const std::function<void(const TMenuParticle&)>& AEmit) {
  if (!EffectEmits(AEffect)) return 0;
  const float Chance = AEffect.Chance;
  float Budget = ARandom() * ATimeSkip;
  float Step = ARandom() / Chance;
  int Count = 0;
  while (Count < MaxParticlesPerFrame && Budget > ARandom() / Chance) {
    const TThemeEffect& E = AEffect;
    TMenuParticle P;
    // X is spread evenly around E.X by ±XRandom/2, while the speed and colour randoms only add to
    // their base values.
    P.X = E.X - E.XRandom / 2.0f + ARandom() * E.XRandom;
    P.dX = E.dX + ARandom() * E.dXRandom;
    P.X2 = E.X2;
    P.Y = E.Y - E.YRandom / 2.0f + ARandom() * E.YRandom;
    P.dY = E.dY + ARandom() * E.dYRandom;
    P.Y2 = E.Y2;
    P.A = E.A;
    P.dA = E.dA;
    P.ColR = E.ColR + ARandom() * E.ColRRandom;
    P.ColG = E.ColG + ARandom() * E.ColGRandom;
    P.ColB = E.ColB + ARandom() * E.ColBRandom;
    AEmit(P);
    ++Count;
    Budget -= Step;
    Step = ARandom() / Chance;
  }
  return Count;
}

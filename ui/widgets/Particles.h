#pragma once
// Particle emission of a theme effect for one frame. Random numbers come from the caller.
#include <functional>

#include "ui/theme/ThemeRecords.h"

struct TMenuParticle {
  float X = 0, dX = 0, X2 = 0, Y = 0, dY = 0, Y2 = 0, A = 0, dA = 0;
  float ColR = 0, ColG = 0, ColB = 0;
};

// A long frame could ask for thousands of particles; one frame emits at most this many.
inline constexpr int MaxParticlesPerFrame = 64;

// Emits the particles of AEffect for a frame of ATimeSkip seconds; returns how many.
int EmitParticles(const TThemeEffect& AEffect, float ATimeSkip, const std::function<float()>& ARandom,
                  const std::function<void(const TMenuParticle&)>& AEmit);

#pragma once
// The element-mode widgets without a record mode: the full-screen background, the blur-behind
// effect, the particle emitter, a plain rectangle and an inert placeholder.
#include <functional>

#include "graphics/textures/TextureEntry.h"
#include "ui/element/Element.h"
#include "ui/widgets/Particles.h"

// The display's aspect figures the background fit needs (set by the display).
struct TBackgroundScreen {
  float ScreenAspect = 4.0f / 3.0f;
  float RenderW = 800, RenderH = 600;
};
TBackgroundScreen& BackgroundScreen();

class TMenuBackground : public TElement {
 public:
  void Initialize() override;
  void Recolor() override;
  TDrawObject FTexture;

 protected:
  void ViewSelf(float AX, float AY) override;
};

class TMenuEffect : public TElement {
 protected:
  void ViewSelf(float AX, float AY) override;
};

// Where menu particles go and how they are drawn (the effects system installs both; unset, the
// particles are dropped).
struct TMenuParticleHooks {
  std::function<void(const TMenuParticle&)> Add;
  std::function<void(float AAlpha)> Draw;
  std::function<const TThemeEffect*(int AIndex)> Effect;  // 1-based; nullptr outside the list
  std::function<float()> Random;
};
TMenuParticleHooks& MenuParticleHooks();

class TMenuParticles : public TElement {
 public:
  void View(float AX, float AY) override;

 protected:
  bool ModelSelf(float ATimeSkip) override;
};

class TMenuQuad : public TElement {
 protected:
  void ViewSelf(float AX, float AY) override;
};

class TMenuSamples : public TElement {
 public:
  bool Model(float) override { return true; }
  void View(float, float) override {}
  void Show(bool) override {}
  void Hide(bool) override {}
};

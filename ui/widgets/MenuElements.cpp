/*
 * Implements element-mode widgets: a background fitted to the screen, a blur-behind screen pass, a
 * particle emitter fed through replaceable hooks, and a plain coloured rectangle. BackgroundScreen
 * and MenuParticleHooks are function-local statics, created on first use and shared by every
 * instance.
 */
#include "ui/widgets/MenuElements.h"

#include <random>

#include "app/Log.h"
#include "app/Profiler.h"
#include "ui/theme/Themes.h"
#include "ui/widgets/BackgroundFit.h"
#include "ui/widgets/MenuStatic.h"
#include "ui/widgets/WidgetBackend.h"

TBackgroundScreen& BackgroundScreen() {
  static TBackgroundScreen Instance;
  return Instance;
}

void TMenuBackground::Initialize() {
  Profiler().Event3("TMenuBackground.Initialize", pMenu, ptMenu, petBegin);
  const std::string File = WidgetBackend().TextureFile(ElementData.Tex);
  if (File.empty()) Log.Error("Can't resolve texture filename for static: " + ElementData.Name);
  // The fixed 800x600 size is set before ElementDataOrig is saved, so restoring the original keeps
  // it.
  ElementData.W = 800;
  ElementData.H = 600;
  ElementData.TexType = "rgb colored";
  ElementDataOrig = ElementData;
  FTexture = WidgetBackend().GetDrawObject(File, "rgb colored", false, 0, -1);
  const TBackgroundScreen& S = BackgroundScreen();
  // The fit is done only here, so later changes to BackgroundScreen take effect only after another
  // Initialize.
  FitBackground(FTexture, S.ScreenAspect, ElementScreen().ScreenAspectW, S.RenderW, S.RenderH);
  Profiler().Event3("TMenuBackground.Initialize", pMenu, ptMenu, petEnd);
}

void TMenuBackground::ViewSelf(float AX, float AY) {
  // The texture rectangle stays as the fit made it.
  CopyElementLook(ElementData, FTexture);
  FTexture.Reflection = 0;
  FTexture.ReflectionSpacing = 0;
  WidgetBackend().Draw(FTexture, AX, AY);
}

void TMenuBackground::Recolor() {
  TElement::Recolor();
  SetDrawColour(FTexture, ElementData.ColR, ElementData.ColG, ElementData.ColB);
}

void TMenuEffect::ViewSelf(float, float) {
  if (ElementData.Shader != "blurbehind") return;
  IWidgetBackend& B = WidgetBackend();
  const int Quality = B.Quality();
  // Quality 2 uses one pass, higher quality uses separate horizontal and vertical passes, and
  // lower quality draws nothing.
  if (Quality == 2) {
    B.ScreenPass("blurbehind", ElementData.Alpha);
  } else if (Quality > 2) {
    B.ScreenPass("blurbehindx", ElementData.Alpha);
    B.ScreenPass("blurbehindy", ElementData.Alpha);
  }
}

TMenuParticleHooks& MenuParticleHooks() {
  static TMenuParticleHooks Instance = [] {
    TMenuParticleHooks H;
    H.Effect = [](int AIndex) -> const TThemeEffect* {
      // 1-based: index 1 gives Effect[0]; zero, negatives, indices past the end, or a missing
      // Themes give null.
      if (!Themes || AIndex < 1 || AIndex > static_cast<int>(Themes->Effect.size())) return nullptr;
      return &Themes->Effect[static_cast<std::size_t>(AIndex - 1)];
    };
    H.Random = [] {
      // Seeded once and shared by every call.
      static std::mt19937 Engine{std::random_device{}()};
      return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine);
    };
    return H;
  }();
  return Instance;
}

bool TMenuParticles::ModelSelf(float ATimeSkip) {
  const bool Result = TElement::ModelSelf(ATimeSkip);
  TMenuParticleHooks& H = MenuParticleHooks();
  // The base ModelSelf result is returned whether or not particles are emitted.
  if (!ElementData.Visible || !H.Effect || !H.Add || !H.Random) return Result;
  if (const TThemeEffect* Effect = H.Effect(ElementData.Effect)) EmitParticles(*Effect, ATimeSkip, H.Random, H.Add);
  return Result;
}

void TMenuParticles::View(float, float) {
  if (MenuParticleHooks().Draw) MenuParticleHooks().Draw(ElementData.Alpha);
}

void TMenuQuad::ViewSelf(float AX, float AY) {
  if (!ElementData.Visible) return;
  const TElementData& E = ElementData;
  // The rectangle's alpha comes from the element data.
  WidgetBackend().DrawRectAlpha(AX + E.X, AY + E.Y, E.W, E.H, TRGBA{E.ColR, E.ColG, E.ColB, E.Alpha});
}

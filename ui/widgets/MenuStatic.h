#pragma once
// A picture: record mode (from a theme static, drawn by its screen with ViewOld) or element mode
// (from element data, drawn inside the element tree).
#include <memory>
#include <stdexcept>

#include "graphics/textures/TextureEntry.h"
#include "ui/element/Element.h"
#include "ui/theme/ThemeRecords.h"

// A record-mode widget that cannot be built (a texture that does not resolve); the message names
// the widget.
class EWidgetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The element rectangle rule applied to a draw object, in whole numbers.
TRecS DrawObjectRect(const TDrawObject& AObject);
// The element data a widget draws with: place, size, depth, alignment, slice, colour, alpha,
// shader and shadow (ScaleRes 1).
void CopyElementLook(const TElementData& AData, TDrawObject& AObject);

// The placement a theme static or button gives its draw object: place, size, depth, alignment,
// slice, alpha, texture window and reflection.
template <typename TRecord>
void CopyRecordPlace(const TRecord& T, TDrawObject& D) {
  D.X = T.X;
  D.XS = T.XS;
  D.Y = T.Y;
  D.W = T.W;
  D.WS = T.WS;
  D.H = T.H;
  D.Z = T.Z;
  D.Align = T.Align;
  D.Slice = T.Slice;
  D.Alpha = T.Alpha;
  D.TexX1 = T.TexX1;
  D.TexY1 = T.TexY1;
  D.TexX2 = T.TexX2;
  D.TexY2 = T.TexY2;
  D.Reflection = T.Reflection;
  D.ReflectionSpacing = T.ReflectionSpacing;
}

inline void SetDrawColour(TDrawObject& D, float AR, float AG, float AB) {
  D.ColR = AR;
  D.ColG = AG;
  D.ColB = AB;
}

class TMenuStatic : public TElement {
 public:
  TMenuStatic();
  explicit TMenuStatic(const TDrawObject& ADrawObject);
  // Throws EWidgetError without a texture name or when the skin cannot resolve it.
  explicit TMenuStatic(const TThemeStatic& AThemeStatic);

  void Initialize() override;
  void Recolor() override;
  void ViewOld(float AX, float AY);
  void RecolorOld();
  void RecolorReload();
  TRecS DisplayRectOld() const;

  TDrawObject FDrawObject;
  TThemeStatic FThemeStatic;
  // A picture from outside the skin (a profile's avatar) drawn in place of the named texture.
  std::shared_ptr<const TTextureEntry> Picture;

 protected:
  void ViewSelf(float AX, float AY) override;

 private:
  void Draw(float AX, float AY);
};
